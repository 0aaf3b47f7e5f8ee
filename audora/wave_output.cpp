#include "wave_output.h"

#include <string.h>

#include <new>

namespace audora {

namespace {

const DWORD kBufferWait = 10000;  // ms of playing (not of pause) to wait for a buffer
const DWORD kCloseRetry = 256;
const int kCloseTries = 40;  // about ten seconds of "still playing" before dropping the rest

// Runs on a thread of the audio system: only counts the buffers given back.
// (Calling waveOut functions from here is not allowed; the decoding thread
// unprepares each buffer before it fills it again.)
void CALLBACK WaveCallback(HWAVEOUT, UINT message, DWORD_PTR instance, DWORD_PTR, DWORD_PTR) {
    if (message == WOM_DONE) ReleaseSemaphore(reinterpret_cast<HANDLE>(instance), 1, nullptr);
}

bool Signalled(HANDLE event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

}  // namespace

void WaveOutput::Init(DeviceSlot* slot, HANDLE stop, HANDLE run) {
    slot_ = slot;
    stop_ = stop;
    run_ = run;
}

bool WaveOutput::Open(int rate, int channels, size_t bufferBytes) {
    device_ = nullptr;
    current_ = 0;
    completed_ = 0;
    taken_ = 0;
    bytesPerSample_ = channels * 2;
    bytesPerSecond_ = rate * bytesPerSample_;
    bufferBytes_ = bufferBytes;
    for (Buffer& buffer : buffers_) buffer = Buffer();

    done_ = CreateSemaphoreA(nullptr, 0, 1024, nullptr);
    if (done_ == nullptr) return false;
    WAVEFORMATEX format = {};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = static_cast<WORD>(channels);
    format.nSamplesPerSec = static_cast<DWORD>(rate);
    format.wBitsPerSample = 16;
    format.nBlockAlign = static_cast<WORD>(channels * 2);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    HWAVEOUT device = nullptr;
    if (waveOutOpen(&device, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(WaveCallback),
                    reinterpret_cast<DWORD_PTR>(done_), CALLBACK_FUNCTION | WAVE_ALLOWSYNC) != MMSYSERR_NOERROR) {
        CloseHandle(done_);
        done_ = nullptr;
        return false;
    }
    device_ = device;
    for (Buffer& buffer : buffers_) {
        buffer.data = new (std::nothrow) uint8_t[bufferBytes];
        if (buffer.data == nullptr) {
            Release(false);
            return false;
        }
    }
    EnterCriticalSection(&slot_->guard);
    slot_->device = device_;
    LeaveCriticalSection(&slot_->guard);
    return true;
}

WaveOutput::Wait WaveOutput::WaitForDone(bool honourStop) {
    // While the playback is paused the device gives nothing back; that time
    // does not count.
    DWORD waited = 0;
    for (;;) {
        HANDLE handles[2] = {done_, stop_};
        const DWORD result = WaitForMultipleObjects(honourStop ? 2 : 1, handles, FALSE, kWaitSlice);
        if (result == WAIT_OBJECT_0) return Wait::kDone;
        if (honourStop && result == WAIT_OBJECT_0 + 1) return Wait::kStop;
        if (result != WAIT_TIMEOUT) return Wait::kTimeout;
        if (listener_ != nullptr) listener_->WhileWaiting();
        if (Signalled(run_)) {
            waited += kWaitSlice;
            if (waited >= kBufferWait) return Wait::kTimeout;
        }
    }
}

bool WaveOutput::TakeFreeBuffer(Buffer& buffer) {
    for (;;) {
        const Wait result = WaitForDone(true);
        if (result == Wait::kStop) return false;
        if (result == Wait::kDone) break;
        // The device has stalled: it gives all its buffers back at once, and
        // this one can be filled again without being played over.
        Reset();
    }
    buffer.pending = false;
    waveOutUnprepareHeader(device_, &buffer.header, sizeof buffer.header);
    return true;
}

void WaveOutput::Submit(Buffer& buffer) {
    if (buffer.header.dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device_, &buffer.header, sizeof buffer.header);
    buffer.header = WAVEHDR();
    buffer.header.lpData = reinterpret_cast<LPSTR>(buffer.data);
    buffer.header.dwBufferLength = static_cast<DWORD>(buffer.fill);
    buffer.fill = 0;
    if (waveOutPrepareHeader(device_, &buffer.header, sizeof buffer.header) != MMSYSERR_NOERROR) return;
    buffer.pending = waveOutWrite(device_, &buffer.header, sizeof buffer.header) == MMSYSERR_NOERROR;
    if (!buffer.pending) waveOutUnprepareHeader(device_, &buffer.header, sizeof buffer.header);
}

void WaveOutput::CompleteCurrent() {
    ++completed_;
    // Playing starts with two buffers decoded; from then on each buffer goes
    // to the device as soon as it is full.
    if (completed_ == 2) {
        Submit(buffers_[0]);
        Submit(buffers_[1]);
    } else if (completed_ > 2) {
        Submit(buffers_[current_]);
    }
    current_ = (current_ + 1) % kBufferCount;
}

bool WaveOutput::Write(const uint8_t* pcm, size_t bytes) {
    if (device_ == nullptr) return true;
    while (bytes > 0) {
        Buffer& buffer = buffers_[current_];
        if (buffer.pending && !TakeFreeBuffer(buffer)) return false;
        const size_t room = bufferBytes_ - buffer.fill;
        const size_t count = bytes < room ? bytes : room;
        memcpy(buffer.data + buffer.fill, pcm, count);
        buffer.fill += count;
        taken_ += count;
        pcm += count;
        bytes -= count;
        if (buffer.fill == bufferBytes_) CompleteCurrent();
    }
    return true;
}

void WaveOutput::PlayOut(bool padLast) {
    if (device_ == nullptr) return;
    if (completed_ == 1) Submit(buffers_[0]);  // kept for a second buffer that never came
    Buffer& last = buffers_[current_];
    if (last.fill > 0) {
        if (padLast) {
            memset(last.data + last.fill, 0, bufferBytes_ - last.fill);
            last.fill = bufferBytes_;
        }
        Submit(last);
    }
    bool stalled = false;
    for (Buffer& buffer : buffers_) {
        if (!buffer.pending) continue;
        if (WaitForDone(false) != Wait::kDone) {
            stalled = true;
            break;
        }
        buffer.pending = false;
    }
    Release(stalled);
}

uint64_t WaveOutput::UnheardBytes() const {
    if (device_ == nullptr) return 0;
    MMTIME time = {};
    time.wType = TIME_BYTES;
    if (waveOutGetPosition(device_, &time, sizeof time) != MMSYSERR_NOERROR) return 0;
    // The device may answer in another unit than the one asked for.
    uint64_t played;
    switch (time.wType) {
        case TIME_BYTES: played = time.u.cb; break;
        case TIME_SAMPLES: played = static_cast<uint64_t>(time.u.sample) * bytesPerSample_; break;
        case TIME_MS: played = static_cast<uint64_t>(time.u.ms) * bytesPerSecond_ / 1000; break;
        default: return 0;
    }
    // The device counts in 32 bits: the difference holds across a wrap. A
    // count past what was taken (a position rounded up) leaves nothing unheard.
    const int32_t unheard = static_cast<int32_t>(static_cast<uint32_t>(taken_) - static_cast<uint32_t>(played));
    if (unheard <= 0) return 0;
    return static_cast<uint64_t>(unheard) < taken_ ? static_cast<uint64_t>(unheard) : taken_;
}

void WaveOutput::Drop() { Release(true); }

void WaveOutput::Reset() {
    EnterCriticalSection(&slot_->guard);
    waveOutReset(device_);
    LeaveCriticalSection(&slot_->guard);
    // The device has dropped what it held and counts from nothing again.
    taken_ = 0;
}

void WaveOutput::Release(bool reset) {
    if (device_ == nullptr) return;
    EnterCriticalSection(&slot_->guard);
    slot_->device = nullptr;
    LeaveCriticalSection(&slot_->guard);
    if (reset) waveOutReset(device_);
    for (Buffer& buffer : buffers_) {
        if (!(buffer.header.dwFlags & WHDR_PREPARED)) continue;
        if (waveOutUnprepareHeader(device_, &buffer.header, sizeof buffer.header) == WAVERR_STILLPLAYING) {
            waveOutReset(device_);
            waveOutUnprepareHeader(device_, &buffer.header, sizeof buffer.header);
        }
    }
    for (int tries = 0; waveOutClose(device_) == WAVERR_STILLPLAYING; ++tries) {
        if (tries == kCloseTries) waveOutReset(device_);
        Sleep(kCloseRetry);
    }
    device_ = nullptr;
    for (Buffer& buffer : buffers_) {
        delete[] buffer.data;
        buffer = Buffer();
    }
    CloseHandle(done_);
    done_ = nullptr;
}

void WaveOutput::Abandon() {
    // The decoding thread may have been ended anywhere, even inside the
    // guard: then the device is left as it is rather than waited for.
    HWAVEOUT device = nullptr;
    if (TryEnterCriticalSection(&slot_->guard)) {
        device = slot_->device;
        slot_->device = nullptr;
        LeaveCriticalSection(&slot_->guard);
    }
    if (device != nullptr) {
        waveOutReset(device);
        for (int tries = 0; tries < 4 && waveOutClose(device) == WAVERR_STILLPLAYING; ++tries) Sleep(kCloseRetry);
    }
    // The buffers and the semaphore stay allocated: the thread that owned
    // them may have died holding the heap's lock.
    device_ = nullptr;
    done_ = nullptr;
    for (Buffer& buffer : buffers_) buffer = Buffer();
}

}  // namespace audora
