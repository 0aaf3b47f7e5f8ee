// How long a recitation file plays, from its frame headers: files of frames
// written here, with and without the Xing or Info header of the first frame.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "scratch_folder.h"
#include "sound_length.h"

namespace {

// MPEG-1 layer III at 128 kbit/s and 44.1 kHz, no CRC, no padding: 417 bytes a
// frame, 1152 samples.
const unsigned char kStereoHeader[4] = {0xFF, 0xFB, 0x90, 0x00};
const unsigned char kMonoHeader[4] = {0xFF, 0xFB, 0x90, 0xC0};
const size_t kFrameBytes = 417;
const size_t kStereoTagAt = 4 + 32, kMonoTagAt = 4 + 17;  // after the side information

std::string Frame(const unsigned char header[4]) {
    std::string frame(kFrameBytes, '\0');
    frame.replace(0, 4, reinterpret_cast<const char*>(header), 4);
    return frame;
}

// A first frame that carries a tag ("Xing" or "Info") with its flags and count.
std::string TaggedFrame(const unsigned char header[4], size_t at, const char* tag, unsigned flags, unsigned frames) {
    std::string frame = Frame(header);
    frame.replace(at, 4, tag, 4);
    for (int k = 0; k < 4; k++) {
        frame[at + 4 + k] = static_cast<char>(flags >> (24 - 8 * k));
        frame[at + 8 + k] = static_cast<char>(frames >> (24 - 8 * k));
    }
    return frame;
}

std::string Frames(const unsigned char header[4], int count) {
    std::string frames;
    for (int k = 0; k < count; k++) frames += Frame(header);
    return frames;
}

// An ID3v2 tag of `body` bytes, longer than a first read of the file.
std::string Id3Tag(size_t body) {
    std::string tag = "ID3";
    tag += '\x03';
    tag += '\0';
    tag += '\0';
    for (int shift = 21; shift >= 0; shift -= 7) tag += static_cast<char>((body >> shift) & 0x7F);
    return tag + std::string(body, '\0');
}

TEST(SoundLength, FromTheTaggedFrameCountElseFromTheSize) {
    const uint32_t kHundredFramesMs = 100 * kFrameBytes * 8 * 1000 / 128000;  // 2606
    const uint32_t kThousandFramesMs = 1000 * 1152 * 1000 / 44100;          // 26122
    const struct {
        const char* name;
        std::string bytes;
        uint32_t ms;
    } kCases[] = {
        {"constant bitrate", Frames(kStereoHeader, 100), kHundredFramesMs},
        {"after a long ID3v2 tag", Id3Tag(10000) + Frames(kStereoHeader, 100), kHundredFramesMs},
        {"Xing count", TaggedFrame(kStereoHeader, kStereoTagAt, "Xing", 0xF, 1000) + Frames(kStereoHeader, 3),
         kThousandFramesMs},
        {"Info count", TaggedFrame(kStereoHeader, kStereoTagAt, "Info", 0x1, 1000) + Frames(kStereoHeader, 3),
         kThousandFramesMs},
        {"single channel Xing", TaggedFrame(kMonoHeader, kMonoTagAt, "Xing", 0x1, 1000) + Frames(kMonoHeader, 3),
         kThousandFramesMs},
        {"Xing without a count", TaggedFrame(kStereoHeader, kStereoTagAt, "Xing", 0x6, 1000) + Frames(kStereoHeader, 99),
         kHundredFramesMs},
        {"a tag where the other mode has it", TaggedFrame(kMonoHeader, kStereoTagAt, "Xing", 0x1, 1000) +
                                                  Frames(kMonoHeader, 99),
         kHundredFramesMs},
        {"no frame", std::string(5000, 'x'), 0},
        {"empty", std::string(), 0},
    };
    ScratchFolder folder;
    for (const auto& c : kCases) {
        const std::string path = (folder.path() / "sound.mp3").string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(SoundFileLengthMs(path.c_str()), c.ms) << c.name;
    }
    EXPECT_EQ(SoundFileLengthMs((folder.path() / "none.mp3").string().c_str()), 0u) << "a missing file";
}

// The shipped recitation of chapter 1 is longer than the start of its last
// verse, as its timing file gives it.
TEST(SoundLength, TheShippedRecitationOutlastsItsLastVerseStart) {
    std::ifstream timing(std::string(VELLORA_SOUND_DIR) + "/fatiha.vtm");
    int verse = 0, start = 0, last = 0;
    while (timing >> verse >> start) last = start;
    ASSERT_GT(last, 0);
    const uint32_t ms = SoundFileLengthMs((std::string(VELLORA_SOUND_DIR) + "/fatiha.mp3").c_str());
    EXPECT_GT(ms, static_cast<uint32_t>(last));
    EXPECT_LT(ms, static_cast<uint32_t>(last) + 60000);
}

}  // namespace
