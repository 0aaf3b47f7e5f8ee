// Made-up MPEG audio frames for the frame search tests.
#ifndef AUDORA_TEST_FRAMES_H
#define AUDORA_TEST_FRAMES_H

#include <stdint.h>

#include <string>
#include <vector>

#include "mpeg_header.h"

namespace audora {
namespace test {

struct HeaderFields {
    int version;  // 1 or 2
    int layer;    // 1..3
    int bitrateIndex;
    int rateIndex;
    int padding;
    int mode;
};

// Without CRC protection.
inline uint32_t HeaderBits(const HeaderFields& f) {
    return 0xFFE00000u | static_cast<uint32_t>(f.version == 1 ? 3 : 2) << 19 |
           static_cast<uint32_t>(4 - f.layer) << 17 | 1u << 16 | static_cast<uint32_t>(f.bitrateIndex) << 12 |
           static_cast<uint32_t>(f.rateIndex) << 10 | static_cast<uint32_t>(f.padding) << 9 |
           static_cast<uint32_t>(f.mode) << 6;
}

inline void AppendBits(std::vector<uint8_t>& out, uint32_t bits) {
    out.push_back(static_cast<uint8_t>(bits >> 24));
    out.push_back(static_cast<uint8_t>(bits >> 16));
    out.push_back(static_cast<uint8_t>(bits >> 8));
    out.push_back(static_cast<uint8_t>(bits));
}

// A whole frame: the header, then a body of `fill` bytes (never a sync).
inline void AppendFrame(std::vector<uint8_t>& out, const HeaderFields& f, uint8_t fill = 0x55) {
    const FrameHeader header(HeaderBits(f));
    AppendBits(out, header.bits());
    out.insert(out.end(), static_cast<size_t>(header.frameLength()) - 4, fill);
}

inline void AppendText(std::vector<uint8_t>& out, const std::string& text) {
    for (char c : text) out.push_back(static_cast<uint8_t>(c));
}

// An ID3v2.3 tag around `body`.
inline void AppendId3v2(std::vector<uint8_t>& out, const std::vector<uint8_t>& body) {
    const uint8_t head[6] = {'I', 'D', '3', 3, 0, 0};
    out.insert(out.end(), head, head + 6);
    for (int shift = 21; shift >= 0; shift -= 7) out.push_back(static_cast<uint8_t>((body.size() >> shift) & 0x7F));
    out.insert(out.end(), body.begin(), body.end());
}

// An ID3v2.3 tag with a body of `bodySize` bytes of `fill`.
inline void AppendId3v2(std::vector<uint8_t>& out, size_t bodySize, uint8_t fill) {
    AppendId3v2(out, std::vector<uint8_t>(bodySize, fill));
}

}  // namespace test
}  // namespace audora

#endif
