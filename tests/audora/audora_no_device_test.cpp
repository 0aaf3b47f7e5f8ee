// audora.dll under Wine with no sound output at all (an ALSA set-up without
// a default device): the library says so and the caller goes on.
#include "dll_harness.h"

using namespace audora_test;

namespace {

TEST(AudoraWithoutDevice, ShowsTheBoxAndTheCallerGoesOn) {
    ASSERT_NE(Audora().MP3_sound, nullptr) << AUDORA_DLL_PATH;
    ASSERT_EQ(waveOutGetNumDevs(), 0u) << "this test needs a session without an output device";
    NotifyWindow w;
    const std::string path = SoundPath("layer3-stereo44.mp3");
    BoxAnswerer answerer;
    // The file is fine: the decoding thread starts, finds no device, says so
    // in a box owned by the window and ends without a word to the window.
    EXPECT_EQ(Audora().MP3_sound(w.window, w.trackbar, path.c_str()), 1);
    ASSERT_TRUE(PumpUntil([&] { return answerer.Count() > 0; }, 20000)) << "no box";
    Pump(1500);
    answerer.Stop();
    const auto boxes = answerer.Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Audio playback error");
    EXPECT_EQ(boxes[0].text, "Could not open wave device.");
    EXPECT_EQ(boxes[0].owner, w.window);
    EXPECT_TRUE(boxes[0].icon);
    EXPECT_EQ(w.Ends(), 0);

    // Nothing is left running: ending the playback does not wait.
    EXPECT_LT(TimedClear(0), 500u);
    EXPECT_TRUE(FileIsFree(path));
    EXPECT_LT(TimedClear(0), 50u);
}

TEST(AudoraWithoutDevice, TurningOffWhileTheBoxShows) {
    ASSERT_NE(Audora().MP3_sound, nullptr);
    NotifyWindow w;
    const std::string path = SoundPath("short.mp3");
    BoxAnswerer* answerer = nullptr;
    EXPECT_EQ(Audora().MP3_sound(w.window, w.trackbar, path.c_str()), 1);
    Pump(500);  // the box is up and nobody answers it yet
    // The caller's thread handles what the box sends it while it waits.
    const DWORD start = GetTickCount();
    answerer = new BoxAnswerer;
    Audora().clear_sound(0);
    const DWORD took = GetTickCount() - start;
    delete answerer;
    EXPECT_LT(took, 5000u + 1000u);
    Pump(300);
    EXPECT_EQ(w.Ends(), 0);
    EXPECT_TRUE(FileIsFree(path));
}

}  // namespace
