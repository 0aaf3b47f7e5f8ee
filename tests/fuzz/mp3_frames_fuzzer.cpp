// libFuzzer target: the frame search over any bytes finds only good headers
// of the first frame's stream, reads whole frames of their stated length and
// always reaches the end of the data.
#include <vector>

#include "frame_scanner.h"
#include "fuzz_input.h"
#include "mpeg_header.h"

using namespace audora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    size_t tag = Id3v2TagLength(bytes.data(), bytes.size());
    (void)tag;
    MemorySource source(bytes.data(), bytes.size());
    FrameScanner scanner(&source);
    if (scanner.FindFirst() != FirstHeader::kFound) return 0;
    const FrameHeader& first = scanner.first();
    FUZZ_CHECK(first.check() == HeaderCheck::kGood && first.frameLength() >= 4);
    FUZZ_CHECK(first.sampleRate() > 0 && first.bitrate() > 0 && first.samplesPerFrame() > 0);
    FUZZ_CHECK(OutputBufferBytes(first) > 0);
    (void)EstimatedFrameCount(size, first);
    uint64_t lastOffset = 0;
    bool firstFrame = true;
    while (scanner.ReadBody()) {
        const FrameHeader& h = scanner.header();
        FUZZ_CHECK(h.check() == HeaderCheck::kGood && h.SameStreamAs(first));
        FUZZ_CHECK(scanner.frameSize() == (size_t)h.frameLength());
        FUZZ_CHECK(scanner.headerOffset() + scanner.frameSize() <= size);
        FUZZ_CHECK(firstFrame || scanner.headerOffset() > lastOffset);
        for (int i = 0; i < 4; i++)
            FUZZ_CHECK(scanner.frame()[i] == bytes[scanner.headerOffset() + i] &&
                       scanner.frame()[scanner.frameSize() - 1] == bytes[scanner.headerOffset() + scanner.frameSize() - 1]);
        lastOffset = scanner.headerOffset();
        firstFrame = false;
        if (!scanner.FindNext()) break;
    }
    return 0;
}
