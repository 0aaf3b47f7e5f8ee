// The waveform-audio output of a playback: three buffers of 32 frames each,
// used in turn, written to the device through the wave mapper; a counting
// semaphore tells when the device has given a buffer back.
#ifndef AUDORA_WAVE_OUTPUT_H
#define AUDORA_WAVE_OUTPUT_H

#include <windows.h>
#include <mmsystem.h>

#include "frame_decoder.h"

namespace audora {

// The open device as the caller's thread sees it (to pause, restart or reset
// it). Held only for a moment at a time, never while waiting.
struct DeviceSlot {
    CRITICAL_SECTION guard;
    HWAVEOUT device;
};

// Told about every kWaitSlice ms while the output waits for the device: for a
// free buffer, or for the last buffers to play. The device then plays on while
// nothing is decoded, and the playback can say how far it has been heard.
class WaitListener {
public:
    virtual void WhileWaiting() = 0;

protected:
    ~WaitListener() = default;
};

class WaveOutput : public PcmSink {
public:
    static const int kBufferCount = 3;
    static const DWORD kWaitSlice = 50;  // ms

    // `stop` is set when the playback is being ended; `run` is reset while the
    // playback is paused. Both are manual-reset events.
    void Init(DeviceSlot* slot, HANDLE stop, HANDLE run);

    // Opens the device (16-bit PCM at `rate` with `channels`) and allocates
    // the buffers. False when the device cannot be opened.
    bool Open(int rate, int channels, size_t bufferBytes);
    // Appends samples. False when the playback is being ended while waiting
    // for a free buffer: the samples are not taken.
    bool Write(const uint8_t* pcm, size_t bytes) override;
    // End of the stream: writes what is left (the last buffer completed with
    // silence, or as it stands when padLast is false), waits until everything
    // has been played, closes.
    void PlayOut(bool padLast = true);
    // Bytes taken by Write that the device has not played yet: those in the
    // buffers still queued or still filling.
    uint64_t UnheardBytes() const;
    void SetWaitListener(WaitListener* listener) { listener_ = listener; }
    // A stop: drops the queued audio and closes.
    void Drop();
    // After the decoding thread has been ended by force: resets and closes
    // the device; the buffers are not touched again.
    void Abandon();

private:
    struct Buffer {
        WAVEHDR header;
        uint8_t* data;
        size_t fill;
        bool pending;  // written, and its "done" signal not yet taken
    };
    enum class Wait { kDone, kStop, kTimeout };

    Wait WaitForDone(bool honourStop);
    bool TakeFreeBuffer(Buffer& buffer);
    void Submit(Buffer& buffer);
    void CompleteCurrent();
    void Release(bool reset);
    void Reset();

    DeviceSlot* slot_ = nullptr;
    HANDLE stop_ = nullptr;
    HANDLE run_ = nullptr;
    HWAVEOUT device_ = nullptr;
    HANDLE done_ = nullptr;  // semaphore: one signal for each buffer given back
    Buffer buffers_[kBufferCount] = {};
    size_t bufferBytes_ = 0;
    int current_ = 0;
    int completed_ = 0;  // buffers completed so far (the first one waits for the second)
    uint64_t taken_ = 0;  // bytes taken by Write since the device last started from nothing
    int bytesPerSecond_ = 0;
    int bytesPerSample_ = 0;
    WaitListener* listener_ = nullptr;
};

}  // namespace audora

#endif
