// Frame header fields and frame arithmetic of the playback library.
#include <gtest/gtest.h>

#include "mpeg_header.h"
#include "test_frames.h"

using audora::FrameHeader;
using audora::HeaderCheck;
using audora::test::HeaderBits;
using audora::test::HeaderFields;

namespace {

struct LengthCase {
    HeaderFields fields;
    int bitrate;      // bit/s
    int sampleRate;   // Hz
    int samples;      // per frame
    int length;       // bytes, padding included
    int lengthWithoutPadding;
};

// version, layer, bit-rate index, sampling-frequency index, padding, mode.
const LengthCase kLengths[] = {
    // MPEG-1 layer III
    {{1, 3, 9, 0, 0, audora::kJointStereo}, 128000, 44100, 1152, 417, 417},
    {{1, 3, 9, 0, 1, audora::kJointStereo}, 128000, 44100, 1152, 418, 417},
    {{1, 3, 14, 1, 0, audora::kStereo}, 320000, 48000, 1152, 960, 960},
    {{1, 3, 1, 2, 0, audora::kSingleChannel}, 32000, 32000, 1152, 144, 144},
    {{1, 3, 1, 0, 1, audora::kSingleChannel}, 32000, 44100, 1152, 105, 104},
    {{1, 3, 5, 1, 1, audora::kDualChannel}, 64000, 48000, 1152, 193, 192},
    // MPEG-1 layer II
    {{1, 2, 10, 0, 0, audora::kStereo}, 192000, 44100, 1152, 626, 626},
    {{1, 2, 10, 0, 1, audora::kStereo}, 192000, 44100, 1152, 627, 626},
    {{1, 2, 14, 2, 1, audora::kStereo}, 384000, 32000, 1152, 1729, 1728},
    {{1, 2, 1, 1, 0, audora::kSingleChannel}, 32000, 48000, 1152, 96, 96},
    // MPEG-1 layer I: slots of four bytes
    {{1, 1, 14, 2, 0, audora::kStereo}, 448000, 32000, 384, 672, 672},
    {{1, 1, 14, 2, 1, audora::kStereo}, 448000, 32000, 384, 676, 672},
    {{1, 1, 1, 0, 0, audora::kStereo}, 32000, 44100, 384, 32, 32},
    {{1, 1, 1, 0, 1, audora::kStereo}, 32000, 44100, 384, 36, 32},
    {{1, 1, 12, 1, 0, audora::kJointStereo}, 384000, 48000, 384, 384, 384},
    // MPEG-2 layer III: 576 samples, half the bytes
    {{2, 3, 4, 0, 0, audora::kSingleChannel}, 32000, 22050, 576, 104, 104},
    {{2, 3, 4, 0, 1, audora::kSingleChannel}, 32000, 22050, 576, 105, 104},
    {{2, 3, 1, 2, 0, audora::kStereo}, 8000, 16000, 576, 36, 36},
    {{2, 3, 14, 1, 0, audora::kJointStereo}, 160000, 24000, 576, 480, 480},
    // MPEG-2 layer II keeps 1152 samples and the MPEG-1 formula
    {{2, 2, 8, 0, 0, audora::kStereo}, 64000, 22050, 1152, 417, 417},
    {{2, 2, 8, 0, 1, audora::kStereo}, 64000, 22050, 1152, 418, 417},
    {{2, 2, 14, 2, 0, audora::kSingleChannel}, 160000, 16000, 1152, 1440, 1440},
    // MPEG-2 layer I
    {{2, 1, 14, 1, 0, audora::kStereo}, 256000, 24000, 384, 512, 512},
    {{2, 1, 14, 1, 1, audora::kStereo}, 256000, 24000, 384, 516, 512},
    {{2, 1, 1, 2, 0, audora::kStereo}, 32000, 16000, 384, 96, 96},
};

class FrameLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(FrameLength, FollowsTheStandards) {
    const LengthCase& c = GetParam();
    const FrameHeader header(HeaderBits(c.fields));
    EXPECT_EQ(header.check(), HeaderCheck::kGood);
    EXPECT_EQ(header.version(), c.fields.version);
    EXPECT_EQ(header.layer(), c.fields.layer);
    EXPECT_EQ(header.bitrate(), c.bitrate);
    EXPECT_EQ(header.sampleRate(), c.sampleRate);
    EXPECT_EQ(header.samplesPerFrame(), c.samples);
    EXPECT_EQ(header.padding(), c.fields.padding);
    EXPECT_EQ(header.frameLength(), c.length);
    EXPECT_EQ(header.frameLengthWithoutPadding(), c.lengthWithoutPadding);
    EXPECT_EQ(header.channels(), c.fields.mode == audora::kSingleChannel ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Headers, FrameLength, ::testing::ValuesIn(kLengths));

TEST(FrameHeaderTest, ReadsTheFieldsOfARealHeader) {
    const uint8_t bytes[4] = {0xFF, 0xFB, 0x90, 0x44};  // LAME's 128 kbit/s, 44.1 kHz, joint stereo
    const FrameHeader header = FrameHeader::FromBytes(bytes);
    EXPECT_EQ(header.bits(), 0xFFFB9044u);
    EXPECT_EQ(header.version(), 1);
    EXPECT_EQ(header.layer(), 3);
    EXPECT_FALSE(header.protectedByCrc());
    EXPECT_EQ(header.bitrate(), 128000);
    EXPECT_EQ(header.sampleRate(), 44100);
    EXPECT_EQ(header.mode(), audora::kJointStereo);
    EXPECT_EQ(header.frameLength(), 417);

    const uint8_t crc[4] = {0xFF, 0xFA, 0x90, 0x44};
    EXPECT_TRUE(FrameHeader::FromBytes(crc).protectedByCrc());
}

TEST(FrameHeaderTest, EveryBitrateOfEveryTable) {
    const int mpeg1[3][14] = {
        {32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
        {32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
        {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    };
    const int mpeg2[3][14] = {
        {32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
        {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
        {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
    };
    for (int layer = 1; layer <= 3; ++layer) {
        for (int index = 1; index <= 14; ++index) {
            const FrameHeader one(HeaderBits({1, layer, index, 0, 0, audora::kStereo}));
            const FrameHeader two(HeaderBits({2, layer, index, 0, 0, audora::kStereo}));
            EXPECT_EQ(one.bitrate(), mpeg1[layer - 1][index - 1] * 1000) << "layer " << layer << " index " << index;
            EXPECT_EQ(two.bitrate(), mpeg2[layer - 1][index - 1] * 1000) << "layer " << layer << " index " << index;
        }
    }
}

TEST(FrameHeaderTest, SamplingFrequencies) {
    const int mpeg1[3] = {44100, 48000, 32000};
    const int mpeg2[3] = {22050, 24000, 16000};
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(FrameHeader(HeaderBits({1, 3, 9, index, 0, 0})).sampleRate(), mpeg1[index]);
        EXPECT_EQ(FrameHeader(HeaderBits({2, 3, 9, index, 0, 0})).sampleRate(), mpeg2[index]);
    }
    EXPECT_EQ(FrameHeader(HeaderBits({1, 3, 9, 3, 0, 0})).sampleRate(), 0);
}

struct CheckCase {
    uint32_t bits;
    HeaderCheck expected;
    const char* what;
};

const CheckCase kChecks[] = {
    {0xFFFB9044u, HeaderCheck::kGood, "MPEG-1 layer III"},
    {0xFFF340C4u, HeaderCheck::kGood, "MPEG-2 layer III"},
    {0xFFE340C4u, HeaderCheck::kNoSync, "MPEG 2.5: only 11 sync bits"},
    {0xFFEB9044u, HeaderCheck::kNoSync, "reserved version bits 01"},
    {0x7FFB9044u, HeaderCheck::kNoSync, "first sync bit clear"},
    {0xFEFB9044u, HeaderCheck::kNoSync, "eighth sync bit clear"},
    {0x00000000u, HeaderCheck::kNoSync, "zeros"},
    {0x49443303u, HeaderCheck::kNoSync, "ID3"},
    {0xFFF99044u, HeaderCheck::kBadLayer, "layer bits 00"},
    {0xFFFB0044u, HeaderCheck::kBadBitrate, "free format"},
    {0xFFFBF044u, HeaderCheck::kBadBitrate, "bit-rate index 15"},
    {0xFFFB9C44u, HeaderCheck::kReservedRate, "sampling-frequency index 3"},
    {0xFFFFFFFFu, HeaderCheck::kBadBitrate, "all ones"},
};

class HeaderChecks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(HeaderChecks, Classify) {
    const CheckCase& c = GetParam();
    EXPECT_EQ(FrameHeader::Check(c.bits), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Headers, HeaderChecks, ::testing::ValuesIn(kChecks));

TEST(FrameHeaderTest, BadHeadersHaveNoLength) {
    EXPECT_EQ(FrameHeader(0xFFFB0044u).frameLength(), 0);
    EXPECT_EQ(FrameHeader(0xFFFB9C44u).frameLength(), 0);
    EXPECT_EQ(FrameHeader(0xFFF99044u).frameLength(), 0);
    EXPECT_EQ(FrameHeader(0x12345678u).frameLength(), 0);
}

TEST(FrameHeaderTest, LaterHeadersOfTheSameStream) {
    const FrameHeader first(HeaderBits({1, 3, 9, 0, 0, audora::kJointStereo}));
    // Bit rate, padding, protection, layer and the kind of stereo may change.
    EXPECT_TRUE(FrameHeader(HeaderBits({1, 3, 14, 0, 1, audora::kStereo})).SameStreamAs(first));
    EXPECT_TRUE(FrameHeader(HeaderBits({1, 3, 9, 0, 0, audora::kDualChannel})).SameStreamAs(first));
    EXPECT_TRUE(FrameHeader(HeaderBits({1, 2, 9, 0, 0, audora::kJointStereo})).SameStreamAs(first));
    EXPECT_TRUE(FrameHeader(HeaderBits({1, 3, 9, 0, 0, audora::kJointStereo}) & ~0x00010000u).SameStreamAs(first));
    // The version, the sampling frequency and being single channel may not.
    EXPECT_FALSE(FrameHeader(HeaderBits({2, 3, 9, 0, 0, audora::kJointStereo})).SameStreamAs(first));
    EXPECT_FALSE(FrameHeader(HeaderBits({1, 3, 9, 1, 0, audora::kJointStereo})).SameStreamAs(first));
    EXPECT_FALSE(FrameHeader(HeaderBits({1, 3, 9, 0, 0, audora::kSingleChannel})).SameStreamAs(first));

    const FrameHeader mono(HeaderBits({2, 3, 4, 0, 0, audora::kSingleChannel}));
    EXPECT_TRUE(FrameHeader(HeaderBits({2, 3, 8, 0, 1, audora::kSingleChannel})).SameStreamAs(mono));
    EXPECT_FALSE(FrameHeader(HeaderBits({2, 3, 4, 0, 0, audora::kStereo})).SameStreamAs(mono));
}

struct CountCase {
    uint64_t fileSize;
    HeaderFields first;
    uint32_t frames;
};

const CountCase kCounts[] = {
    // 128 kbit/s at 44.1 kHz: 417 bytes without padding, so 418 a frame.
    {96965, {1, 3, 9, 0, 0, audora::kJointStereo}, 231},
    {96965, {1, 3, 9, 0, 1, audora::kJointStereo}, 231},  // the padding byte never counts
    {418, {1, 3, 9, 0, 0, audora::kJointStereo}, 1},
    {417, {1, 3, 9, 0, 0, audora::kJointStereo}, 0},
    {0, {1, 3, 9, 0, 0, audora::kJointStereo}, 0},
    // 32 kbit/s at 22.05 kHz, MPEG-2 layer III: 104 + 1.
    {16300, {2, 3, 4, 0, 0, audora::kSingleChannel}, 155},
    // Layer I at 448 kbit/s, 32 kHz: 672 + 1.
    {673 * 1000, {1, 1, 14, 2, 0, audora::kStereo}, 1000},
    // 180 minutes at 320 kbit/s.
    {432000000ull, {1, 3, 14, 0, 0, audora::kStereo}, 432000000u / 1045},
};

class FrameCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(FrameCount, IsTheFileSizeOverOneMoreThanTheUnpaddedFrame) {
    const CountCase& c = GetParam();
    EXPECT_EQ(audora::EstimatedFrameCount(c.fileSize, FrameHeader(HeaderBits(c.first))), c.frames);
}

INSTANTIATE_TEST_SUITE_P(Files, FrameCount, ::testing::ValuesIn(kCounts));

TEST(OutputBufferTest, HoldsThirtyTwoFrames) {
    // 44.1 kHz stereo layer III: 147,456 bytes, about 0.84 s.
    EXPECT_EQ(audora::OutputBufferBytes(FrameHeader(HeaderBits({1, 3, 9, 0, 0, audora::kJointStereo}))), 147456u);
    EXPECT_EQ(audora::OutputBufferBytes(FrameHeader(HeaderBits({1, 2, 10, 0, 0, audora::kStereo}))), 147456u);
    EXPECT_EQ(audora::OutputBufferBytes(FrameHeader(HeaderBits({1, 1, 10, 0, 0, audora::kStereo}))), 49152u);
    EXPECT_EQ(audora::OutputBufferBytes(FrameHeader(HeaderBits({1, 3, 9, 0, 0, audora::kSingleChannel}))), 73728u);
    EXPECT_EQ(audora::OutputBufferBytes(FrameHeader(HeaderBits({2, 3, 4, 0, 0, audora::kSingleChannel}))), 36864u);
    EXPECT_EQ(audora::OutputBufferBytes(FrameHeader(HeaderBits({2, 3, 4, 0, 0, audora::kDualChannel}))), 73728u);
    EXPECT_EQ(audora::OutputBufferBytes(FrameHeader(HeaderBits({2, 2, 8, 0, 0, audora::kStereo}))), 147456u);
}

struct TagCase {
    std::vector<uint8_t> start;
    size_t length;
    const char* what;
};

class Id3v2Tags : public ::testing::TestWithParam<TagCase> {};

TEST_P(Id3v2Tags, Length) {
    const TagCase& c = GetParam();
    EXPECT_EQ(audora::Id3v2TagLength(c.start.data(), c.start.size()), c.length) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, Id3v2Tags,
    ::testing::Values(TagCase{{'I', 'D', '3', 3, 0, 0, 0, 0, 2, 1}, 10 + 257, "version 2.3"},
                      TagCase{{'I', 'D', '3', 4, 0, 0x10, 0, 0, 0, 100}, 10 + 100 + 10, "with a footer"},
                      TagCase{{'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F}, 10 + 0x0FFFFFFF, "largest"},
                      TagCase{{'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0}, 10, "empty"},
                      TagCase{{'I', 'D', '3', 3, 0, 0, 0, 0, 0x80, 0}, 0, "size not synchsafe"},
                      TagCase{{'I', 'D', '3', 0xFF, 0, 0, 0, 0, 0, 0}, 0, "bad version"},
                      TagCase{{'I', 'D', '3', 3, 0, 0, 0, 0, 2}, 0, "too short"},
                      TagCase{{'T', 'A', 'G', 3, 0, 0, 0, 0, 2, 1}, 0, "an ID3v1 tag"},
                      TagCase{{0xFF, 0xFB, 0x90, 0x44, 0, 0, 0, 0, 0, 0}, 0, "a frame"}));

}  // namespace
