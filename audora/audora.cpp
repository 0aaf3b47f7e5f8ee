// audora.dll: plays one MPEG audio file at a time on a decoding thread of its
// own, through the waveform-audio output.
#include "audora.h"

#include <commctrl.h>
#include <string.h>

#include <new>
#include <string>

#include "frame_decoder.h"
#include "frame_scanner.h"
#include "mpeg_header.h"
#include "wave_output.h"

using audora::DeviceSlot;
using audora::FirstHeader;
using audora::FrameDecoder;
using audora::FrameHeader;
using audora::FrameScanner;
using audora::WaveOutput;

namespace {

// The open MP3 file.
class FileReader : public audora::ByteSource {
public:
    explicit FileReader(HANDLE file) : file_(file) {}
    ~FileReader() override {
        if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    }
    size_t Read(uint8_t* buffer, size_t size) override {
        if (file_ == INVALID_HANDLE_VALUE) return 0;
        DWORD got = 0;
        const DWORD ask = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
        return ReadFile(file_, buffer, ask, &got, nullptr) ? got : 0;
    }
    uint64_t Size() const {
        LARGE_INTEGER size;
        if (file_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(file_, &size)) return 0;
        return static_cast<uint64_t>(size.QuadPart);
    }

private:
    HANDLE file_;
};

// The one playback.
struct PlaybackState {
    HANDLE lock;                    // guards stopRequest and finished
    volatile uint8_t stopRequest;   // set by clear_sound(0)
    volatile uint8_t finished;      // set by the decoding thread at its end
    HWND notifyWindow;
    FileReader* input;
    FrameScanner* header;           // reads the frames; holds the current header
    DeviceSlot outputDevice;
};

PlaybackState Playback;
HANDLE DecodingThread;
int Paused;
uint32_t FrameCount;
uint32_t FrameCountEighth;

// Beside the record: the decoder and the output of the playback, and two
// events that the decoding thread waits on only where it owns no lock:
// StopEvent is set as soon as clear_sound(0) begins, RunEvent is reset while
// the playback is paused.
FrameDecoder* Decoder;
WaveOutput* Output;
HANDLE StopEvent;
HANDLE RunEvent;

const DWORD kStopWait = 5000;

// The part of the file that MP3_sound_part plays, in samples of one channel
// from the first decoded one; none for MP3_sound.
struct PlayedPart {
    bool timed;
    uint32_t startMs, endMs, silenceMs;
};
PlayedPart Part;

bool Signalled(HANDLE event) { return WaitForSingleObject(event, 0) == WAIT_OBJECT_0; }

// Hands on only the samples of the part, counting where the stream is.
class PartSink : public audora::PcmSink {
public:
    PartSink(audora::PcmSink* output, const PlayedPart& part, int rate, int channels)
        : output_(output), frameBytes_(2 * static_cast<uint64_t>(channels)), rate_(rate),
          start_(Samples(part.startMs)), end_(part.endMs ? Samples(part.endMs) : UINT64_MAX) {}
    bool Write(const uint8_t* pcm, size_t bytes) override {
        const uint64_t count = bytes / frameBytes_;
        const uint64_t first = position_, last = position_ + count;  // [first, last)
        const uint64_t from = first > start_ ? first : start_;
        const uint64_t to = last < end_ ? last : end_;
        if (from < to) {
            if (!output_->Write(pcm + (from - first) * frameBytes_, static_cast<size_t>((to - from) * frameBytes_)))
                return false;
            handedOn_ += to - from;
        }
        position_ = last;
        if (position_ >= end_) ended_ = true;
        return true;
    }
    // Silence handed on before the part.
    bool WriteSilence(uint32_t ms) {
        static const uint8_t kZeros[4096] = {};
        uint64_t left = Samples(ms) * frameBytes_;
        while (left > 0) {
            const size_t now = left < sizeof kZeros ? static_cast<size_t>(left) : sizeof kZeros;
            if (!output_->Write(kZeros, now)) return false;
            left -= now;
        }
        return true;
    }
    bool ended() const { return ended_; }
    // The time in the file of the part's last sample heard, in ms, given what
    // the output holds unheard: the latest samples handed on (and, before the
    // part has begun to sound, its silence).
    uint32_t HeardMs(uint64_t unheardBytes) const {
        const uint64_t unheard = unheardBytes / frameBytes_;
        const uint64_t heard = handedOn_ > unheard ? handedOn_ - unheard : 0;
        return static_cast<uint32_t>((start_ + heard) * 1000 / static_cast<uint64_t>(rate_));
    }

private:
    uint64_t Samples(uint32_t ms) const { return (static_cast<uint64_t>(ms) * rate_ + 999) / 1000; }
    audora::PcmSink* output_;
    uint64_t frameBytes_;
    int rate_;
    uint64_t start_, end_;
    uint64_t position_ = 0;
    uint64_t handedOn_ = 0;  // samples of the part handed on
    bool ended_ = false;
};

// Tells the caller how far a part has been heard (WM_MP3_TIME): after each
// frame decoded, and while the output waits for the device, which plays on
// meanwhile. The output holds up to three buffers ahead of the listener; the
// time is that of the sound, not of the decoding.
class HeardTimeReporter : public audora::WaitListener {
public:
    HeardTimeReporter(HWND window, const PartSink& part, const WaveOutput& output, HANDLE stop)
        : window_(window), part_(part), output_(output), stop_(stop) {}
    void WhileWaiting() override { Report(); }
    void Report() {
        const uint32_t ms = part_.HeardMs(output_.UnheardBytes());
        // Never back: while a frame is being handed on, the output has taken
        // part of it before the part counts it.
        if (reported_ && ms <= last_) return;
        // Once clear_sound(0) has begun, the caller hears nothing more.
        if (Signalled(stop_)) return;
        PostMessageA(window_, WM_MP3_TIME, ms, 0);
        last_ = ms;
        reported_ = true;
    }

private:
    HWND window_;
    const PartSink& part_;
    const WaveOutput& output_;
    HANDLE stop_;
    uint32_t last_ = 0;
    bool reported_ = false;
};

// The output's wait listener for as long as the decoding thread runs.
class ListeningWhileWaiting {
public:
    ListeningWhileWaiting(WaveOutput* output, audora::WaitListener* listener) : output_(output) {
        output_->SetWaitListener(listener);
    }
    ~ListeningWhileWaiting() { output_->SetWaitListener(nullptr); }

private:
    WaveOutput* output_;
};

void Lock(PlaybackState* state) { WaitForSingleObject(state->lock, INFINITE); }
void Unlock(PlaybackState* state) { ReleaseMutex(state->lock); }

bool StopAsked(PlaybackState* state) { return state->stopRequest || Signalled(StopEvent); }

// Holds the decoding thread while the playback is paused. It owns nothing
// here: neither the lock nor anything of the output or the decoder.
void WaitWhilePaused() {
    if (Signalled(RunEvent)) return;
    HANDLE handles[2] = {RunEvent, StopEvent};
    WaitForMultipleObjects(2, handles, FALSE, INFINITE);
}

DWORD WINAPI DecodeFile(LPVOID parameter) {
    PlaybackState* state = static_cast<PlaybackState*>(parameter);
    FrameScanner* frames = state->header;
    const FrameHeader first = frames->first();

    if (!Decoder->Open(first) ||
        !Output->Open(first.sampleRate(), first.channels(), audora::OutputBufferBytes(first))) {
        // Without an output nothing plays; the caller goes on (and ends the
        // playback with clear_sound(0) as usual).
        if (!Signalled(StopEvent))
            MessageBoxA(state->notifyWindow, "Could not open wave device.", "Audio playback error",
                        MB_OK | MB_ICONERROR);
        Decoder->Close();
        Lock(state);
        state->finished = 1;
        Unlock(state);
        return 1;
    }

    PartSink part(Output, Part, first.sampleRate(), first.channels());
    audora::PcmSink* sink = Part.timed ? static_cast<audora::PcmSink*>(&part) : Output;
    HeardTimeReporter heard(state->notifyWindow, part, *Output, StopEvent);
    ListeningWhileWaiting listening(Output, Part.timed ? &heard : nullptr);
    bool silenceWritten = !Part.timed || Part.silenceMs == 0;

    uint32_t index = 0;  // of the frame about to be decoded
    for (;;) {
        WaitWhilePaused();
        Lock(state);
        if (StopAsked(state)) {
            Output->Drop();
            Decoder->Close();
            Unlock(state);
            return 0;
        }
        if (index % 16 == 0) PostMessageA(state->notifyWindow, WM_MP3_POSITION, index, 0);
        Unlock(state);

        if (!silenceWritten) {
            // False: a stop came while waiting for a free buffer.
            silenceWritten = part.WriteSilence(Part.silenceMs);
            continue;
        }
        if (!frames->ReadBody()) break;
        // False: a stop came while waiting for a free buffer.
        if (!Decoder->Decode(frames->frame(), frames->frameSize(), sink)) continue;
        ++index;
        if (Part.timed) {
            heard.Report();
            if (part.ended()) break;
        }
        if (!frames->FindNext()) break;
    }

    Lock(state);
    const bool stopping = StopAsked(state);
    if (!stopping) PostMessageA(state->notifyWindow, WM_MP3_POSITION, index > 0 ? index - 1 : 0, 0);
    if (stopping)
        Output->Drop();
    else
        Output->PlayOut(!Part.timed);  // a part ends on its last sample: the next one follows it
    Decoder->Close();
    state->finished = 1;
    // Once clear_sound(0) has begun, the caller has turned this playback off
    // and must not hear of its end.
    if (!StopAsked(state)) PostMessageA(state->notifyWindow, WM_MP3_END, 0, 0);
    Unlock(state);
    return 0;
}

void CloseHandleOnce(HANDLE& handle) {
    if (handle != nullptr) CloseHandle(handle);
    handle = nullptr;
}

// Releases what MP3_sound set up, once no decoding thread uses it.
void ReleasePlayback(bool threadEndedByForce) {
    delete Playback.header;
    Playback.header = nullptr;
    delete Playback.input;  // closes the file
    Playback.input = nullptr;
    if (!threadEndedByForce) {
        delete Decoder;
        delete Output;
    }
    // Else they are left as they are: the thread may have died inside them.
    Decoder = nullptr;
    Output = nullptr;
    CloseHandleOnce(Playback.lock);
    CloseHandleOnce(StopEvent);
    CloseHandleOnce(RunEvent);
}

void WithDevice(MMRESULT(WINAPI* action)(HWAVEOUT)) {
    EnterCriticalSection(&Playback.outputDevice.guard);
    if (Playback.outputDevice.device != nullptr) action(Playback.outputDevice.device);
    LeaveCriticalSection(&Playback.outputDevice.guard);
}

void TogglePause() {
    if (!Paused) {
        ResetEvent(RunEvent);  // the thread stops before its next frame
        WithDevice(waveOutPause);
        Paused = 1;
    } else {
        WithDevice(waveOutRestart);
        SetEvent(RunEvent);
        Paused = 0;
    }
}

// Waits for the decoding thread to end. Meanwhile the caller's thread takes
// the messages that other threads send it: a box that the decoding thread
// shows, owned by the caller's window, sends some when it opens and closes.
bool WaitForThreadEnd(DWORD timeout) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD spent = GetTickCount() - start;
        const DWORD left = spent < timeout ? timeout - spent : 0;
        const DWORD result = MsgWaitForMultipleObjects(1, &DecodingThread, FALSE, left, QS_SENDMESSAGE);
        if (result == WAIT_OBJECT_0) return true;
        if (result != WAIT_OBJECT_0 + 1 || left == 0)
            return WaitForSingleObject(DecodingThread, 0) == WAIT_OBJECT_0;
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void EndPlayback() {
    SetThreadPriority(DecodingThread, THREAD_PRIORITY_HIGHEST);
    SetEvent(StopEvent);
    if (Paused) {
        WithDevice(waveOutReset);
        WithDevice(waveOutRestart);
        SetEvent(RunEvent);
        Paused = 0;
    }
    Lock(&Playback);
    if (!Playback.finished) Playback.stopRequest = 1;
    Unlock(&Playback);
    const bool ended = WaitForThreadEnd(kStopWait);
    if (!ended) {
        TerminateThread(DecodingThread, 2);
        WaitForSingleObject(DecodingThread, kStopWait);
        Output->Abandon();
    }
    CloseHandle(DecodingThread);
    DecodingThread = nullptr;
    ReleasePlayback(!ended);
}

}  // namespace

namespace {

int StartPlayback(HWND notifyWindow, HWND trackbar, const char* path, const PlayedPart& part) {
    if (DecodingThread != nullptr) EndPlayback();
    Part = part;
    if (path == nullptr) path = "";

    Playback.notifyWindow = notifyWindow;
    Playback.lock = CreateMutexA(nullptr, FALSE, nullptr);
    Playback.stopRequest = 0;
    Playback.finished = 0;
    Paused = 0;

    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const std::string text = std::string("Error opening file: ") + path;
        MessageBoxA(nullptr, text.c_str(), "Invalid handle", MB_OK);
    }
    Playback.input = new FileReader(file);
    Playback.header = new FrameScanner(Playback.input);

    const FirstHeader found = Playback.header->FindFirst();
    if (found == FirstHeader::kReservedRate)
        MessageBoxA(nullptr, "Unknown sample frequency in header", "Stream not supported", MB_OK | MB_ICONERROR);
    if (found != FirstHeader::kFound) {
        MessageBoxA(notifyWindow, "No header found!", "File format error", MB_OK | MB_ICONERROR);
        ReleasePlayback(false);
        return 0;
    }

    FrameCount = audora::EstimatedFrameCount(Playback.input->Size(), Playback.header->first());
    FrameCountEighth = FrameCount / 8;

    SendMessageA(trackbar, TBM_CLEARTICS, 0, 0);
    SendMessageA(trackbar, TBM_SETRANGEMIN, 0, 0);
    SendMessageA(trackbar, TBM_SETRANGEMAX, 0, static_cast<LPARAM>(FrameCount));
    SendMessageA(trackbar, TBM_SETPOS, 1, 0);
    SendMessageA(trackbar, TBM_SETTICFREQ, FrameCount / 16, 1);
    SendMessageA(trackbar, TBM_SETLINESIZE, 0, static_cast<LPARAM>(FrameCountEighth));

    StopEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    RunEvent = CreateEventA(nullptr, TRUE, TRUE, nullptr);
    Decoder = new (std::nothrow) FrameDecoder;
    Output = new (std::nothrow) WaveOutput;
    if (Playback.lock == nullptr || StopEvent == nullptr || RunEvent == nullptr || Decoder == nullptr ||
        Output == nullptr) {
        ReleasePlayback(false);
        return 0;
    }
    Output->Init(&Playback.outputDevice, StopEvent, RunEvent);

    DecodingThread = CreateThread(nullptr, 0, DecodeFile, &Playback, 0, nullptr);
    if (DecodingThread == nullptr) {
        ReleasePlayback(false);
        return 0;
    }
    // The thread plays whatever the priority turns out to be.
    SetThreadPriority(DecodingThread, THREAD_PRIORITY_ABOVE_NORMAL);
    return 1;
}

}  // namespace

extern "C" int WINAPI MP3_sound(HWND notifyWindow, HWND trackbar, const char* path) {
    return StartPlayback(notifyWindow, trackbar, path, PlayedPart{false, 0, 0, 0});
}

extern "C" int WINAPI MP3_sound_part(HWND notifyWindow, HWND trackbar, const char* path, DWORD startMs, DWORD endMs,
                                     DWORD silenceMs) {
    return StartPlayback(notifyWindow, trackbar, path, PlayedPart{true, startMs, endMs, silenceMs});
}

extern "C" void WINAPI clear_sound(int mode) {
    if (DecodingThread == nullptr) return;
    if (mode == 1)
        TogglePause();
    else
        EndPlayback();
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) InitializeCriticalSection(&Playback.outputDevice.guard);
    return TRUE;
}
