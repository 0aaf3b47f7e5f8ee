#include "sound_length.h"

#include <stdio.h>

#include "frame_scanner.h"

namespace {

uint32_t BigEndian32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

const uint32_t kXingHasFrames = 1;  // the flag before the frame count
const size_t kHeaderBytes = 4, kCrcBytes = 2, kTagBytes = 4, kFlagBytes = 4, kCountBytes = 4;

// The side information that stands between a layer III header and the
// Xing tag, in bytes.
size_t SideInformationBytes(const audora::FrameHeader& header) {
    if (header.version() == 1) return header.singleChannel() ? 17 : 32;
    return header.singleChannel() ? 9 : 17;
}

// The frames after the first one, as its Xing or Info header counts them;
// 0 when it has none.
uint32_t TaggedFrameCount(const audora::FrameScanner& frames) {
    const audora::FrameHeader& first = frames.first();
    if (first.layer() != 3) return 0;
    const size_t at = kHeaderBytes + (first.protectedByCrc() ? kCrcBytes : 0) + SideInformationBytes(first);
    if (frames.frameSize() < at + kTagBytes + kFlagBytes + kCountBytes) return 0;
    const uint8_t* tag = frames.frame() + at;
    const bool tagged = (tag[0] == 'X' && tag[1] == 'i' && tag[2] == 'n' && tag[3] == 'g') ||
                        (tag[0] == 'I' && tag[1] == 'n' && tag[2] == 'f' && tag[3] == 'o');
    if (!tagged || !(BigEndian32(tag + kTagBytes) & kXingHasFrames)) return 0;
    return BigEndian32(tag + kTagBytes + kFlagBytes);
}

uint64_t FileSize(FILE* file) {
    if (fseek(file, 0, SEEK_END) != 0) return 0;
    const long size = ftell(file);
    rewind(file);
    return size > 0 ? static_cast<uint64_t>(size) : 0;
}

}  // namespace

uint32_t SoundFileLengthMs(const char* path) {
    FILE* file = fopen(path, "rb");
    if (file == nullptr) return 0;
    const uint64_t size = FileSize(file);
    audora::FileSource source(file);
    audora::FrameScanner frames(&source);
    uint64_t ms = 0;
    if (frames.FindFirst() == audora::FirstHeader::kFound && frames.ReadBody()) {
        const audora::FrameHeader& first = frames.first();
        const uint32_t tagged = TaggedFrameCount(frames);
        if (tagged > 0 && first.sampleRate() > 0) {
            ms = static_cast<uint64_t>(tagged) * static_cast<uint64_t>(first.samplesPerFrame()) * 1000 /
                 static_cast<uint64_t>(first.sampleRate());
        } else if (first.bitrate() > 0 && size > frames.headerOffset()) {
            ms = (size - frames.headerOffset()) * 8 * 1000 / static_cast<uint64_t>(first.bitrate());
        }
    }
    fclose(file);
    return ms > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(ms);
}
