// libFuzzer target: any panim.dat is read into frames whose pixels match
// their size, and every step of every prayer copies its sprites inside the
// frame bitmap.
#include <string.h>

#include <vector>

#include "fuzz_input.h"
#include "prayer_animation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    static PrayerFrames frames;
    frames = PrayerFrames();
    ReadPrayerFrames(bytes.data(), bytes.size(), &frames);
    FUZZ_CHECK(frames.loaded >= 0 && frames.loaded <= kPrayerFrameCount && frames.wrongSize <= frames.loaded + 1);
    for (const PrayerFrame& f : frames.frame)
        if (f.Loaded()) FUZZ_CHECK(f.stride == PrayerFrameStride(f.width) && f.pixels.size() == f.stride * f.height);
    // The bitmap with a guard on each side, so that ASan sees a copy outside.
    std::vector<uint8_t> bitmap(kFrameBitmapBytes);
    for (int index = -1; index <= kPrayerFrameCount; index++) {
        CopyPrayerSprite(frames, index, kMainSpriteX, bitmap.data());
        CopyPrayerSprite(frames, index, kFrameBitmapWidth - 1, bitmap.data());
    }
    PrayerAnimation state;
    state.Step = size ? data[0] % kPrayerCount : 0;
    RestartAnimation(state);
    for (int tick = 0; tick < 2000 && state.Phase != kPhaseFinished; tick++) {
        AdvanceAnimation(state);
        CopyPrayerSprites(frames, state, bitmap.data());
    }
    return 0;
}
