#include "frame_scanner.h"

#include <string.h>

namespace audora {

namespace {
const size_t kBufferSize = 64 * 1024;  // far more than the longest frame (1729 bytes)
}

size_t FileSource::Read(uint8_t* buffer, size_t size) { return fread(buffer, 1, size, file_); }

size_t MemorySource::Read(uint8_t* buffer, size_t size) {
    const size_t count = size < size_ - offset_ ? size : size_ - offset_;
    if (count > 0) memcpy(buffer, data_ + offset_, count);
    offset_ += count;
    return count;
}

FrameScanner::FrameScanner(ByteSource* source) : source_(source), buffer_(kBufferSize), frame_(4096) {}

bool FrameScanner::Ensure(size_t count) {
    if (count > buffer_.size()) return false;
    if (end_ - begin_ >= count) return true;
    if (begin_ > 0) {
        memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        bufferStart_ += begin_;
        end_ -= begin_;
        begin_ = 0;
    }
    while (!atEnd_ && end_ < count) {
        const size_t got = source_->Read(buffer_.data() + end_, buffer_.size() - end_);
        if (got == 0) atEnd_ = true;
        end_ += got;
    }
    return end_ - begin_ >= count;
}

bool FrameScanner::Skip(uint64_t count) {
    while (count > 0) {
        if (!Ensure(1)) return false;
        const size_t available = end_ - begin_;
        const size_t step = count < available ? static_cast<size_t>(count) : available;
        begin_ += step;
        count -= step;
    }
    return true;
}

uint32_t FrameScanner::Peek32() const { return FrameHeader::FromBytes(buffer_.data() + begin_).bits(); }

bool FrameScanner::Confirmed(const FrameHeader& candidate) {
    // A sync pattern inside junk (or inside MPEG 2.5 data, which is not
    // played) is rarely followed, one frame length on, by another header of
    // the same stream. The real first frame is, unless the data ends there or
    // an ID3v1 tag follows it.
    const size_t length = static_cast<size_t>(candidate.frameLength());
    if (!Ensure(length + 4)) return end_ - begin_ >= length && end_ - begin_ < length + 4;
    const uint8_t* next = buffer_.data() + begin_ + length;
    if (next[0] == 'T' && next[1] == 'A' && next[2] == 'G') return true;
    const FrameHeader following = FrameHeader::FromBytes(next);
    return following.check() == HeaderCheck::kGood && following.SameStreamAs(candidate);
}

FirstHeader FrameScanner::FindFirst() {
    if (Ensure(10)) {
        const size_t tag = Id3v2TagLength(buffer_.data() + begin_, end_ - begin_);
        if (tag > 0 && !Skip(tag)) return FirstHeader::kNotFound;
    }
    while (Ensure(4)) {
        const uint32_t bits = Peek32();
        switch (FrameHeader::Check(bits)) {
        case HeaderCheck::kGood:
            if (!Confirmed(FrameHeader(bits))) {
                ++begin_;
                break;
            }
            first_ = header_ = FrameHeader(bits);
            headerOffset_ = bufferStart_ + begin_;
            begin_ += 4;
            return FirstHeader::kFound;
        case HeaderCheck::kReservedRate:
            return FirstHeader::kReservedRate;
        default:
            ++begin_;
            break;
        }
    }
    return FirstHeader::kNotFound;
}

bool FrameScanner::ReadBody() {
    const size_t length = static_cast<size_t>(header_.frameLength());
    if (length < 4 || !Ensure(length - 4)) return false;
    if (frame_.size() < length) frame_.resize(length);
    const uint32_t bits = header_.bits();
    frame_[0] = static_cast<uint8_t>(bits >> 24);
    frame_[1] = static_cast<uint8_t>(bits >> 16);
    frame_[2] = static_cast<uint8_t>(bits >> 8);
    frame_[3] = static_cast<uint8_t>(bits);
    memcpy(frame_.data() + 4, buffer_.data() + begin_, length - 4);
    begin_ += length - 4;
    frameSize_ = length;
    return true;
}

bool FrameScanner::FindNext() {
    frameSize_ = 0;
    while (Ensure(4)) {
        const FrameHeader candidate(Peek32());
        if (candidate.check() == HeaderCheck::kGood && candidate.SameStreamAs(first_)) {
            header_ = candidate;
            headerOffset_ = bufferStart_ + begin_;
            begin_ += 4;
            return true;
        }
        ++begin_;
    }
    return false;
}

}  // namespace audora
