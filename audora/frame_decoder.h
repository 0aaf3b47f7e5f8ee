// Decodes the frames that the scanner finds, one at a time, into 16-bit
// signed little-endian PCM (channels interleaved, left first) at the stream's
// sampling frequency. The decoding itself is libmpg123's (layers I to III,
// MPEG-1 and the MPEG-2 low sampling frequencies); a Xing/LAME information
// frame at the start gives no samples, and the encoder's delay and padding
// that such a frame announces are left out, as Debian's mpg123 does.
#ifndef AUDORA_FRAME_DECODER_H
#define AUDORA_FRAME_DECODER_H

#include <stddef.h>
#include <stdint.h>

#include "mpeg_header.h"

struct mpg123_handle_struct;

namespace audora {

// Takes the samples; returning false stops the frame's output.
class PcmSink {
public:
    virtual ~PcmSink() = default;
    virtual bool Write(const uint8_t* pcm, size_t bytes) = 0;
};

class FrameDecoder {
public:
    FrameDecoder() = default;
    ~FrameDecoder();
    FrameDecoder(const FrameDecoder&) = delete;
    FrameDecoder& operator=(const FrameDecoder&) = delete;

    // Set up for the stream whose first header is `first`.
    bool Open(const FrameHeader& first);
    // Decodes one whole frame (header and body) and hands its samples on.
    // False when the sink refused samples.
    bool Decode(const uint8_t* frame, size_t size, PcmSink* sink);
    void Close();

private:
    mpg123_handle_struct* handle_ = nullptr;
};

}  // namespace audora

#endif
