#include "frame_decoder.h"

#include <mpg123.h>

namespace audora {

FrameDecoder::~FrameDecoder() { Close(); }

bool FrameDecoder::Open(const FrameHeader& first) {
    Close();
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (handle == nullptr) return false;
    // The frames come already checked and in whole, so no look-ahead for the
    // first one; nothing is printed.
    bool ok = mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_NO_READAHEAD | MPG123_GAPLESS, 0) ==
                  MPG123_OK &&
              mpg123_format_none(handle) == MPG123_OK &&
              mpg123_format(handle, first.sampleRate(), first.channels() == 1 ? MPG123_MONO : MPG123_STEREO,
                            MPG123_ENC_SIGNED_16) == MPG123_OK &&
              mpg123_open_feed(handle) == MPG123_OK;
    if (!ok) {
        mpg123_delete(handle);
        return false;
    }
    handle_ = handle;
    return true;
}

bool FrameDecoder::Decode(const uint8_t* frame, size_t size, PcmSink* sink) {
    if (handle_ == nullptr) return true;
    if (mpg123_feed(handle_, frame, size) != MPG123_OK) return true;
    for (;;) {
        off_t number = 0;
        unsigned char* audio = nullptr;
        size_t bytes = 0;
        const int result = mpg123_decode_frame(handle_, &number, &audio, &bytes);
        if (bytes > 0 && audio != nullptr && !sink->Write(audio, bytes)) return false;
        // A new format is announced once, at the start; everything else but
        // a decoded frame means that this frame has given all it has.
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) return true;
    }
}

void FrameDecoder::Close() {
    if (handle_ == nullptr) return;
    mpg123_close(handle_);
    mpg123_delete(handle_);
    handle_ = nullptr;
}

}  // namespace audora
