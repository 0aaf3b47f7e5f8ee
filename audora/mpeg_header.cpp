#include "mpeg_header.h"

namespace audora {

namespace {

// Bit rates in kbit/s by [MPEG-2][layer - 1][index]; index 0 is free format,
// index 15 forbidden.
const int kBitrates[2][3][16] = {
    {
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    },
    {
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
    },
};

const int kSampleRates[2][4] = {
    {44100, 48000, 32000, 0},
    {22050, 24000, 16000, 0},
};

}  // namespace

FrameHeader FrameHeader::FromBytes(const uint8_t bytes[4]) {
    return FrameHeader(static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
                       static_cast<uint32_t>(bytes[2]) << 8 | static_cast<uint32_t>(bytes[3]));
}

HeaderCheck FrameHeader::Check(uint32_t bits) {
    FrameHeader h(bits);
    if (!h.HasSync()) return HeaderCheck::kNoSync;
    if (h.layer() == 4) return HeaderCheck::kBadLayer;
    if (h.bitrateIndex() == 0 || h.bitrateIndex() == 15) return HeaderCheck::kBadBitrate;
    if (h.sampleRateIndex() == 3) return HeaderCheck::kReservedRate;
    return HeaderCheck::kGood;
}

int FrameHeader::bitrate() const {
    if (!HasSync() || layer() == 4) return 0;
    return kBitrates[lsf() ? 1 : 0][layer() - 1][bitrateIndex()] * 1000;
}

int FrameHeader::sampleRate() const {
    return HasSync() ? kSampleRates[lsf() ? 1 : 0][sampleRateIndex()] : 0;
}

int FrameHeader::samplesPerFrame() const {
    switch (layer()) {
    case 1: return 384;
    case 2: return 1152;
    case 3: return lsf() ? 576 : 1152;
    default: return 0;
    }
}

int FrameHeader::LengthFor(int paddingSlots) const {
    if (check() != HeaderCheck::kGood) return 0;
    const int rate = bitrate();
    const int frequency = sampleRate();
    if (layer() == 1) return (12 * rate / frequency + paddingSlots) * 4;
    // Layer III of MPEG-2 has half as many samples per frame as MPEG-1 and
    // so half the bytes; layer II keeps 1152 samples in both.
    const int factor = (layer() == 3 && lsf()) ? 72 : 144;
    return factor * rate / frequency + paddingSlots;
}

int FrameHeader::frameLength() const { return LengthFor(padding()); }

int FrameHeader::frameLengthWithoutPadding() const { return LengthFor(0); }

bool FrameHeader::SameStreamAs(const FrameHeader& first) const {
    const uint32_t kStreamBits = 0xFFF80C00u;  // sync, version, sampling frequency
    return (bits_ & kStreamBits) == (first.bits_ & kStreamBits) && singleChannel() == first.singleChannel();
}

uint32_t EstimatedFrameCount(uint64_t fileSize, const FrameHeader& first) {
    const uint64_t perFrame = static_cast<uint64_t>(first.frameLengthWithoutPadding()) + 1;
    const uint64_t count = fileSize / perFrame;
    return count > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(count);
}

size_t OutputBufferBytes(const FrameHeader& first) {
    return static_cast<size_t>(kFramesPerBuffer) * static_cast<size_t>(first.samplesPerFrame()) *
           static_cast<size_t>(first.channels()) * 2;
}

size_t Id3v2TagLength(const uint8_t* data, size_t size) {
    if (size < 10 || data[0] != 'I' || data[1] != 'D' || data[2] != '3') return 0;
    if (data[3] == 0xFF || data[4] == 0xFF) return 0;  // version bytes are never 0xFF
    size_t body = 0;
    for (int i = 6; i < 10; ++i) {
        if (data[i] & 0x80) return 0;  // sizes are "synchsafe": 7 bits a byte
        body = body << 7 | data[i];
    }
    const bool footer = (data[5] & 0x10) != 0;
    return 10 + body + (footer ? 10 : 0);
}

}  // namespace audora
