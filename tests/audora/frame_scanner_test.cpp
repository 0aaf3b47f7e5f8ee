// The frame search around the decoder: the first header, junk, ID3v2 tags,
// later headers that do not belong to the stream, and the end of the stream.
#include <gtest/gtest.h>
#include <string.h>

#include "frame_scanner.h"
#include "test_frames.h"

using audora::FirstHeader;
using audora::FrameScanner;
using audora::test::AppendBits;
using audora::test::AppendFrame;
using audora::test::AppendId3v2;
using audora::test::AppendText;
using audora::test::HeaderBits;
using audora::test::HeaderFields;

namespace {

const HeaderFields kStereo128 = {1, 3, 9, 0, 0, audora::kJointStereo};  // 417 bytes
const HeaderFields kStereo128Padded = {1, 3, 9, 0, 1, audora::kJointStereo};
const HeaderFields kStereo320 = {1, 3, 14, 0, 0, audora::kStereo};  // 1044 bytes
const HeaderFields kMono22 = {2, 3, 4, 0, 0, audora::kSingleChannel};  // 104 bytes
const HeaderFields kLayer2 = {1, 2, 10, 0, 0, audora::kStereo};  // 626 bytes
const HeaderFields kStereo48 = {1, 3, 9, 1, 0, audora::kJointStereo};
const HeaderFields kMono44 = {1, 3, 9, 0, 0, audora::kSingleChannel};

// Hands out at most `chunk` bytes a read, as a file might.
class ChunkedSource : public audora::ByteSource {
public:
    ChunkedSource(const std::vector<uint8_t>& data, size_t chunk) : data_(data), chunk_(chunk) {}
    size_t Read(uint8_t* buffer, size_t size) override {
        size_t count = size < chunk_ ? size : chunk_;
        if (count > data_.size() - offset_) count = data_.size() - offset_;
        if (count > 0) memcpy(buffer, data_.data() + offset_, count);
        offset_ += count;
        return count;
    }

private:
    const std::vector<uint8_t>& data_;
    size_t chunk_;
    size_t offset_ = 0;
};

struct Scan {
    FirstHeader first = FirstHeader::kNotFound;
    std::vector<uint64_t> offsets;  // of the frames read whole
    std::vector<uint32_t> headers;
    std::vector<size_t> sizes;
    bool lastBodyShort = false;
};

// Reads the stream the way the decoding thread does.
Scan ScanAll(const std::vector<uint8_t>& data, size_t chunk = 1 << 20) {
    ChunkedSource source(data, chunk);
    FrameScanner scanner(&source);
    Scan scan;
    scan.first = scanner.FindFirst();
    if (scan.first != FirstHeader::kFound) return scan;
    do {
        const uint64_t offset = scanner.headerOffset();
        if (!scanner.ReadBody()) {
            scan.lastBodyShort = true;
            break;
        }
        scan.offsets.push_back(offset);
        scan.headers.push_back(scanner.header().bits());
        scan.sizes.push_back(scanner.frameSize());
        EXPECT_EQ(audora::FrameHeader::FromBytes(scanner.frame()).bits(), scanner.header().bits());
    } while (scanner.FindNext());
    return scan;
}

std::vector<uint8_t> Frames(const HeaderFields& fields, int count) {
    std::vector<uint8_t> data;
    for (int i = 0; i < count; ++i) AppendFrame(data, fields);
    return data;
}

TEST(FrameScannerTest, FindsEveryFrameOfACleanStream) {
    const std::vector<uint8_t> data = Frames(kStereo128, 5);
    for (size_t chunk : {size_t(1), size_t(3), size_t(417), size_t(4096), size_t(1) << 20}) {
        const Scan scan = ScanAll(data, chunk);
        ASSERT_EQ(scan.first, FirstHeader::kFound) << "chunk " << chunk;
        ASSERT_EQ(scan.offsets.size(), 5u) << "chunk " << chunk;
        for (size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(scan.offsets[i], i * 417);
            EXPECT_EQ(scan.sizes[i], 417u);
        }
        EXPECT_FALSE(scan.lastBodyShort);
    }
}

TEST(FrameScannerTest, PaddedFramesAreOneByteLonger) {
    std::vector<uint8_t> data;
    AppendFrame(data, kStereo128);
    AppendFrame(data, kStereo128Padded);
    AppendFrame(data, kStereo128);
    AppendFrame(data, kStereo128Padded);
    const Scan scan = ScanAll(data);
    ASSERT_EQ(scan.offsets.size(), 4u);
    EXPECT_EQ(scan.offsets[1], 417u);
    EXPECT_EQ(scan.offsets[2], 417u + 418u);
    EXPECT_EQ(scan.offsets[3], 417u + 418u + 417u);
    EXPECT_EQ(scan.sizes[1], 418u);
}

TEST(FrameScannerTest, NothingIsNoHeader) {
    EXPECT_EQ(ScanAll({}).first, FirstHeader::kNotFound);
    EXPECT_EQ(ScanAll({0xFF}).first, FirstHeader::kNotFound);
    EXPECT_EQ(ScanAll({0xFF, 0xFB, 0x90}).first, FirstHeader::kNotFound);
}

TEST(FrameScannerTest, TextIsNoHeader) {
    std::vector<uint8_t> data;
    for (int i = 0; i < 200; ++i) AppendText(data, "This is not MPEG audio.\n");
    EXPECT_EQ(ScanAll(data).first, FirstHeader::kNotFound);
}

TEST(FrameScannerTest, StartsAtTheFirstFrameAfterJunk) {
    std::vector<uint8_t> data;
    for (int i = 0; i < 20; ++i) AppendText(data, "JUNK BEFORE THE FIRST FRAME ");
    const size_t junk = data.size();
    const std::vector<uint8_t> frames = Frames(kStereo128, 3);
    data.insert(data.end(), frames.begin(), frames.end());
    for (size_t chunk : {size_t(1), size_t(7), size_t(1) << 20}) {
        const Scan scan = ScanAll(data, chunk);
        ASSERT_EQ(scan.first, FirstHeader::kFound);
        ASSERT_EQ(scan.offsets.size(), 3u);
        EXPECT_EQ(scan.offsets[0], junk);
    }
}

TEST(FrameScannerTest, ASyncPatternInJunkNeedsASecondHeader) {
    // A lone header in junk, then 0xFF bytes, then the stream.
    std::vector<uint8_t> data;
    AppendText(data, "junk");
    AppendBits(data, HeaderBits(kStereo128));
    data.insert(data.end(), 300, 'j');
    data.insert(data.end(), 5, 0xFF);
    const size_t start = data.size();
    const std::vector<uint8_t> frames = Frames(kStereo128, 3);
    data.insert(data.end(), frames.begin(), frames.end());
    const Scan scan = ScanAll(data);
    ASSERT_EQ(scan.first, FirstHeader::kFound);
    ASSERT_EQ(scan.offsets.size(), 3u);
    EXPECT_EQ(scan.offsets[0], start);
}

TEST(FrameScannerTest, ASingleFrameFile) {
    EXPECT_EQ(ScanAll(Frames(kStereo128, 1)).offsets.size(), 1u);
    // Followed by fewer bytes than a header, or by an ID3v1 tag.
    std::vector<uint8_t> data = Frames(kStereo128, 1);
    data.insert(data.end(), 3, 0);
    EXPECT_EQ(ScanAll(data).offsets.size(), 1u);
    data = Frames(kStereo128, 1);
    AppendText(data, "TAG");
    data.insert(data.end(), 125, ' ');
    EXPECT_EQ(ScanAll(data).offsets.size(), 1u);
}

TEST(FrameScannerTest, SkipsAnId3v2TagThatStartsTheFile) {
    // Inside the tag: frames of a stream of its own, which must not be
    // taken for the start of the audio.
    std::vector<uint8_t> tagBody;
    for (int i = 0; i < 4; ++i) AppendFrame(tagBody, kMono22, 0x11);
    std::vector<uint8_t> data;
    AppendId3v2(data, tagBody);
    const size_t start = data.size();
    const std::vector<uint8_t> frames = Frames(kStereo128, 4);
    data.insert(data.end(), frames.begin(), frames.end());

    const Scan scan = ScanAll(data);
    ASSERT_EQ(scan.first, FirstHeader::kFound);
    ASSERT_EQ(scan.offsets.size(), 4u);
    EXPECT_EQ(scan.offsets[0], start);
    EXPECT_EQ(scan.headers[0], HeaderBits(kStereo128));
}

TEST(FrameScannerTest, SkipsATagLargerThanTheReadBuffer) {
    std::vector<uint8_t> data;
    AppendId3v2(data, 200000, 0xFF);  // all sync bits, for 200 kB
    const size_t start = data.size();
    const std::vector<uint8_t> frames = Frames(kLayer2, 3);
    data.insert(data.end(), frames.begin(), frames.end());
    for (size_t chunk : {size_t(4093), size_t(1) << 20}) {
        const Scan scan = ScanAll(data, chunk);
        ASSERT_EQ(scan.first, FirstHeader::kFound);
        ASSERT_EQ(scan.offsets.size(), 3u);
        EXPECT_EQ(scan.offsets[0], start);
    }
}

TEST(FrameScannerTest, ATagLongerThanTheFileLeavesNoHeader) {
    std::vector<uint8_t> data;
    AppendId3v2(data, 100, 0);
    data.resize(60);
    EXPECT_EQ(ScanAll(data).first, FirstHeader::kNotFound);
}

TEST(FrameScannerTest, TheReservedSamplingFrequencyIsReported) {
    std::vector<uint8_t> data;
    AppendText(data, "junk");
    AppendBits(data, 0xFFFB9C44u);
    data.insert(data.end(), 2000, 0);
    EXPECT_EQ(ScanAll(data).first, FirstHeader::kReservedRate);
}

TEST(FrameScannerTest, Mpeg25IsNotFound) {
    // 8 kHz MPEG 2.5 frames: 11 sync bits and version bits 00.
    std::vector<uint8_t> data;
    for (int i = 0; i < 10; ++i) {
        AppendBits(data, 0xFFE32CC4u);
        data.insert(data.end(), 140, 0x55);
    }
    EXPECT_EQ(ScanAll(data).first, FirstHeader::kNotFound);
}

TEST(FrameScannerTest, LaterHeadersOfAnotherStreamAreSkipped) {
    // The sampling frequency, the version and being single channel must stay;
    // the search slides over such a frame byte by byte.
    for (const HeaderFields& other : {kStereo48, kMono22, kMono44}) {
        std::vector<uint8_t> data = Frames(kStereo128, 2);
        AppendFrame(data, other);
        const size_t after = data.size();
        AppendFrame(data, kStereo128);
        const Scan scan = ScanAll(data);
        ASSERT_EQ(scan.offsets.size(), 3u);
        EXPECT_EQ(scan.offsets[2], after);
    }
}

TEST(FrameScannerTest, LaterHeadersMayChangeBitrateAndLayer) {
    std::vector<uint8_t> data = Frames(kStereo128, 2);
    AppendFrame(data, kStereo320);
    AppendFrame(data, kLayer2);
    AppendFrame(data, kStereo128);
    const Scan scan = ScanAll(data);
    ASSERT_EQ(scan.offsets.size(), 5u);
    EXPECT_EQ(scan.sizes[2], 1044u);
    EXPECT_EQ(scan.sizes[3], 626u);
}

TEST(FrameScannerTest, DamagedBytesBetweenFramesAreSkipped) {
    std::vector<uint8_t> data = Frames(kStereo128, 2);
    const uint8_t damage[] = {0x00, 0xFF, 0x00, 0x12, 0xFF, 0xFB, 0x00};
    data.insert(data.end(), damage, damage + sizeof damage);
    const size_t after = data.size();
    AppendFrame(data, kStereo128);
    // A header with a forbidden bit rate is no header either.
    AppendBits(data, HeaderBits({1, 3, 15, 0, 0, audora::kJointStereo}));
    const size_t last = data.size();
    AppendFrame(data, kStereo128);
    const Scan scan = ScanAll(data);
    ASSERT_EQ(scan.offsets.size(), 4u);
    EXPECT_EQ(scan.offsets[2], after);
    EXPECT_EQ(scan.offsets[3], last);
}

TEST(FrameScannerTest, AFrameCutShortEndsTheStream) {
    std::vector<uint8_t> data = Frames(kStereo128, 3);
    data.resize(data.size() - 1);
    const Scan scan = ScanAll(data);
    EXPECT_EQ(scan.offsets.size(), 2u);
    EXPECT_TRUE(scan.lastBodyShort);
}

TEST(FrameScannerTest, AnId3v1TagAtTheEndEndsTheStream) {
    std::vector<uint8_t> data = Frames(kStereo128, 3);
    AppendText(data, "TAG");
    data.insert(data.end(), 124, ' ');
    data.push_back(0xFF);  // genre: none
    const Scan scan = ScanAll(data);
    EXPECT_EQ(scan.offsets.size(), 3u);
    EXPECT_FALSE(scan.lastBodyShort);
}

TEST(FrameScannerTest, TheFirstHeaderIsKept) {
    std::vector<uint8_t> data = Frames(kStereo128, 1);
    AppendFrame(data, kStereo320);
    audora::MemorySource source(data.data(), data.size());
    FrameScanner scanner(&source);
    ASSERT_EQ(scanner.FindFirst(), FirstHeader::kFound);
    ASSERT_TRUE(scanner.ReadBody());
    ASSERT_TRUE(scanner.FindNext());
    EXPECT_EQ(scanner.header().bitrate(), 320000);
    EXPECT_EQ(scanner.first().bitrate(), 128000);
    ASSERT_TRUE(scanner.ReadBody());
    EXPECT_FALSE(scanner.FindNext());
    EXPECT_FALSE(scanner.FindNext());
}

}  // namespace
