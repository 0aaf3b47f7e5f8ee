// Finds the frames of an MPEG audio stream in a byte stream: the first header
// (after an ID3v2 tag that starts the file, and after any junk; it must be
// followed by a second header of the same stream), then each frame body and
// the next header of the same stream. The search moves one byte at a time
// over whatever is not a header.
#ifndef AUDORA_FRAME_SCANNER_H
#define AUDORA_FRAME_SCANNER_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <vector>

#include "mpeg_header.h"

namespace audora {

// Where the bytes come from: the file, or memory in the tests.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes; fewer only at the end; 0 at the end or on an error.
    virtual size_t Read(uint8_t* buffer, size_t size) = 0;
};

// An open file read with the C library (the benchmark, the reader's length
// of a recording); the caller opens and closes it.
class FileSource : public ByteSource {
public:
    explicit FileSource(FILE* file) : file_(file) {}
    size_t Read(uint8_t* buffer, size_t size) override;

private:
    FILE* file_;
};

class MemorySource : public ByteSource {
public:
    MemorySource(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    size_t Read(uint8_t* buffer, size_t size) override;

private:
    const uint8_t* data_;
    size_t size_;
    size_t offset_ = 0;
};

enum class FirstHeader {
    kFound,
    kNotFound,
    kReservedRate,  // the first sync pattern has the reserved sampling frequency
};

class FrameScanner {
public:
    explicit FrameScanner(ByteSource* source);

    // Looks for the first frame header. Call once.
    FirstHeader FindFirst();
    // Reads the body of the current frame; false when it cannot be read
    // whole, which ends the stream.
    bool ReadBody();
    // Looks for the next header of the stream; false at the end.
    bool FindNext();

    const FrameHeader& first() const { return first_; }
    const FrameHeader& header() const { return header_; }
    // The current frame, header included, after ReadBody.
    const uint8_t* frame() const { return frame_.data(); }
    size_t frameSize() const { return frameSize_; }
    // Offset in the stream of the current header.
    uint64_t headerOffset() const { return headerOffset_; }

private:
    bool Ensure(size_t count);
    bool Confirmed(const FrameHeader& candidate);
    bool Skip(uint64_t count);
    uint32_t Peek32() const;

    ByteSource* source_;
    std::vector<uint8_t> buffer_;
    size_t begin_ = 0;       // next unread byte in buffer_
    size_t end_ = 0;         // end of the bytes read into buffer_
    uint64_t bufferStart_ = 0;  // stream offset of buffer_[0]
    bool atEnd_ = false;
    FrameHeader first_;
    FrameHeader header_;
    uint64_t headerOffset_ = 0;
    std::vector<uint8_t> frame_;
    size_t frameSize_ = 0;
};

}  // namespace audora

#endif
