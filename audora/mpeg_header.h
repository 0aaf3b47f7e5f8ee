// MPEG audio frame headers (ISO/IEC 11172-3 and the low sampling frequencies
// of ISO/IEC 13818-3): the fields of the 32-bit header, frame lengths, the
// frame count estimate and the size of an output buffer. MPEG 2.5 is not
// recognised: a header starts with all 12 sync bits set.
#ifndef AUDORA_MPEG_HEADER_H
#define AUDORA_MPEG_HEADER_H

#include <stddef.h>
#include <stdint.h>

namespace audora {

// What a 32-bit word says as a frame header.
enum class HeaderCheck {
    kGood,          // a usable header
    kNoSync,        // the 12 sync bits are not all set
    kBadLayer,      // layer bits 00 (reserved)
    kBadBitrate,    // bit-rate index 15 (forbidden) or 0 (free format, not played)
    kReservedRate,  // sampling-frequency index 3 (reserved)
};

enum Mode { kStereo = 0, kJointStereo = 1, kDualChannel = 2, kSingleChannel = 3 };

class FrameHeader {
public:
    FrameHeader() = default;
    explicit FrameHeader(uint32_t bits) : bits_(bits) {}

    // The header read big-endian from four bytes.
    static FrameHeader FromBytes(const uint8_t bytes[4]);
    static HeaderCheck Check(uint32_t bits);

    uint32_t bits() const { return bits_; }
    HeaderCheck check() const { return Check(bits_); }
    bool HasSync() const { return (bits_ & 0xFFF00000u) == 0xFFF00000u; }

    // 1 for MPEG-1, 2 for MPEG-2 with the low sampling frequencies.
    int version() const { return (bits_ & 0x00080000u) ? 1 : 2; }
    bool lsf() const { return version() == 2; }
    int layer() const { return 4 - static_cast<int>((bits_ >> 17) & 3); }  // 1..3; 4 for reserved bits
    bool protectedByCrc() const { return (bits_ & 0x00010000u) == 0; }
    int bitrateIndex() const { return static_cast<int>((bits_ >> 12) & 15); }
    int sampleRateIndex() const { return static_cast<int>((bits_ >> 10) & 3); }
    int padding() const { return static_cast<int>((bits_ >> 9) & 1); }
    int mode() const { return static_cast<int>((bits_ >> 6) & 3); }
    bool singleChannel() const { return mode() == kSingleChannel; }

    // Bit rate in bits per second; 0 for free format and the forbidden index.
    int bitrate() const;
    // Sampling frequency in Hz; 0 for the reserved index.
    int sampleRate() const;
    // Output channels: 1 for a single channel stream, else 2.
    int channels() const { return singleChannel() ? 1 : 2; }
    // 384 for layer I, 1152 for layer II and MPEG-1 layer III, 576 for
    // MPEG-2 layer III.
    int samplesPerFrame() const;

    // Whole frame length in bytes, header included; 0 when the header is
    // not a good one.
    int frameLength() const;
    // The same without the padding byte (or slot).
    int frameLengthWithoutPadding() const;

    // A later header belongs to the stream of `first` when it has the same
    // sync, version and sampling-frequency bits and is single channel exactly
    // when the first is.
    bool SameStreamAs(const FrameHeader& first) const;

private:
    int LengthFor(int paddingSlots) const;

    uint32_t bits_ = 0;
};

// The trackbar's estimate of the frame count: the file size over (the first
// frame's length without padding + 1), in unsigned integer division.
uint32_t EstimatedFrameCount(uint64_t fileSize, const FrameHeader& first);

// Bytes of one output buffer: the 16-bit samples of 32 frames.
size_t OutputBufferBytes(const FrameHeader& first);

// Frames per output buffer.
constexpr int kFramesPerBuffer = 32;

// Length of an ID3v2 tag (header, body and footer) that starts the data, or
// 0 when `data` does not start with one. Needs the first 10 bytes.
size_t Id3v2TagLength(const uint8_t* data, size_t size);

}  // namespace audora

#endif
