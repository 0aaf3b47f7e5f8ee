// audora_bench FILE.mp3
// 1. Decodes FILE through the frame search and decoder of audora.dll (no
//    output device) and prints the CPU time this took.
// 2. Plays FILE with MP3_sound and prints how long clear_sound(0) takes
//    while it plays (needs an output device).
#include <windows.h>
#include <mmsystem.h>
#include <stdio.h>

#include "audora.h"
#include "frame_decoder.h"
#include "frame_scanner.h"

namespace {

class CountingSink : public audora::PcmSink {
public:
    bool Write(const uint8_t* pcm, size_t bytes) override {
        bytes_ += bytes;
        check_ += pcm[0];  // touches the samples, as a device would
        return true;
    }
    unsigned long long bytes() const { return bytes_; }

private:
    unsigned long long bytes_ = 0;
    unsigned check_ = 0;
};

double ThreadCpuSeconds() {
    FILETIME created, exited, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user);
    const auto ticks = [](const FILETIME& t) {
        return static_cast<unsigned long long>(t.dwHighDateTime) << 32 | t.dwLowDateTime;
    };
    return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

int Decode(const char* path) {
    FILE* file = fopen(path, "rb");
    if (file == nullptr) {
        printf("cannot open %s\n", path);
        return 1;
    }
    audora::FileSource source(file);
    audora::FrameScanner frames(&source);
    if (frames.FindFirst() != audora::FirstHeader::kFound) {
        printf("no MPEG audio header in %s\n", path);
        fclose(file);
        return 1;
    }
    audora::FrameDecoder decoder;
    decoder.Open(frames.first());
    CountingSink sink;
    unsigned long frameCount = 0;
    const double cpuStart = ThreadCpuSeconds();
    LARGE_INTEGER wallStart, wallEnd;
    QueryPerformanceCounter(&wallStart);
    do {
        if (!frames.ReadBody()) break;
        decoder.Decode(frames.frame(), frames.frameSize(), &sink);
        ++frameCount;
    } while (frames.FindNext());
    QueryPerformanceCounter(&wallEnd);
    const double cpu = ThreadCpuSeconds() - cpuStart;
    fclose(file);
    const audora::FrameHeader& first = frames.first();
    const double audio = static_cast<double>(sink.bytes()) / (first.sampleRate() * first.channels() * 2.0);
    printf("audora decode: %.3f s CPU, %.3f s wall, %lu frames, %.1f s of audio (%.0fx real time)\n", cpu,
           Seconds(wallStart, wallEnd), frameCount, audio, cpu > 0 ? audio / cpu : 0.0);
    return 0;
}

// Plays for a while, then measures clear_sound(0).
int StopLatency(const char* path) {
    if (waveOutGetNumDevs() == 0) {
        printf("clear_sound(0) while playing: not measured (no output device)\n");
        return 0;
    }
    HWND window = CreateWindowA("STATIC", "audora bench", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    double worst = 0, total = 0;
    const int kRounds = 5;
    for (int round = 0; round < kRounds; ++round) {
        if (MP3_sound(window, nullptr, path) != 1) {
            printf("MP3_sound failed\n");
            return 1;
        }
        // Let it play a few buffers' worth, answering the posted messages.
        const DWORD until = GetTickCount() + 1500;
        while (GetTickCount() < until) {
            MSG message;
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
            Sleep(10);
        }
        LARGE_INTEGER start, end;
        QueryPerformanceCounter(&start);
        clear_sound(0);
        QueryPerformanceCounter(&end);
        const double took = Seconds(start, end) * 1000;
        total += took;
        if (took > worst) worst = took;
    }
    printf("clear_sound(0) while playing: %.2f ms on average, %.2f ms at most (%d rounds)\n", total / kRounds,
           worst, kRounds);
    DestroyWindow(window);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        printf("usage: audora_bench FILE.mp3\n");
        return 2;
    }
    int result = Decode(argv[1]);
    if (result == 0) result = StopLatency(argv[1]);
    return result;
}
