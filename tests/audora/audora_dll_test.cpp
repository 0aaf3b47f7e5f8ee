// audora.dll under Wine: files played through MP3_sound into an ALSA device
// that writes what it plays to a file; the window messages, pausing and
// stopping, and the message boxes for files it cannot play.
#include <string.h>

#include <algorithm>

#include "dll_harness.h"
#include <tlhelp32.h>
#include "frame_scanner.h"
#include "mpeg_header.h"

using namespace audora_test;

namespace {

const DWORD kStopBound = 5000;  // clear_sound(0) waits at most this long for the thread

// What the library should make of a playable file.
struct Expected {
    std::vector<uint8_t> pcm;       // Debian's mpg123 -s
    std::vector<WPARAM> positions;  // 0, 16, 32, ... and the last frame's index
    uint32_t estimatedFrames = 0;
    size_t bufferBytes = 0;
    size_t playedBytes = 0;  // whole buffers: the last one filled up with silence
    size_t frameBytes = 0;   // of one sample of every channel
    // What goes to the device: the samples, then the silence that completes
    // the last buffer.
    std::vector<uint8_t> Stream() const {
        std::vector<uint8_t> stream = pcm;
        stream.resize(playedBytes, 0);
        return stream;
    }
};

Expected Expect(const std::string& name) {
    Expected e;
    std::vector<uint8_t> file;
    EXPECT_TRUE(ReadWholeFile(SoundPath(name), &file)) << name;
    const std::string base = name.substr(0, name.rfind('.'));
    EXPECT_TRUE(ReadWholeFile(SoundPath(base + ".pcm"), &e.pcm)) << base;
    audora::MemorySource source(file.data(), file.size());
    audora::FrameScanner frames(&source);
    if (frames.FindFirst() != audora::FirstHeader::kFound) {
        ADD_FAILURE() << "no frames in " << name;
        return e;
    }
    WPARAM count = 0;
    do {
        if (!frames.ReadBody()) break;
        if (count % 16 == 0) e.positions.push_back(count);
        ++count;
    } while (frames.FindNext());
    e.positions.push_back(count - 1);
    e.estimatedFrames = audora::EstimatedFrameCount(file.size(), frames.first());
    e.bufferBytes = audora::OutputBufferBytes(frames.first());
    e.playedBytes = (e.pcm.size() + e.bufferBytes - 1) / e.bufferBytes * e.bufferBytes;
    e.frameBytes = static_cast<size_t>(frames.first().channels()) * 2;
    return e;
}

std::string Capture() { return AUDORA_CAPTURE_FILE; }

void ForgetCapture() {
    CreateDirectoryA(AUDORA_CAPTURE_DIR, nullptr);
    DeleteFileA(Capture().c_str());
    ForgetWrittenBytes();
}

// The device's output read against the stream the library gave it. When
// the feeding thread of Wine's mixer misses a period (this device takes
// whatever it is given at once, so a busy machine makes that happen), Wine
// plays a period of silence before the next samples: whole frames of
// silence may stand between the stream's frames.
struct DeviceMatch {
    size_t matched = 0;           // bytes of the stream found, in order
    size_t silenceInserted = 0;   // bytes of silence the device put between them
    size_t end = 0;               // where in the output the matching ended
};

DeviceMatch MatchDeviceOutput(const std::vector<uint8_t>& played, size_t length, const std::vector<uint8_t>& stream,
                              size_t frameBytes) {
    DeviceMatch m;
    while (m.end + frameBytes <= length && m.matched + frameBytes <= stream.size()) {
        const uint8_t* out = &played[m.end];
        if (memcmp(out, &stream[m.matched], frameBytes) == 0) {
            m.matched += frameBytes;
        } else if (std::all_of(out, out + frameBytes, [](uint8_t b) { return b == 0; })) {
            m.silenceInserted += frameBytes;
        } else {
            break;
        }
        m.end += frameBytes;
    }
    return m;
}

size_t LoudBytes(const std::vector<uint8_t>& played, size_t from) {
    size_t loud = 0;
    for (size_t i = from; i < played.size(); ++i) loud += played[i] != 0;
    return loud;
}

// The library gave the device the samples of the reference from the start:
// `whole` asks for all of them, followed by silence up to the end of the
// last buffer; a playback that was stopped gave a part from the start. The
// device played them in that order, with silence only between and after.
void ExpectPlayed(const Expected& e, bool whole) {
    const std::vector<uint8_t> stream = e.Stream();
    const std::vector<uint8_t> written = WrittenBytes();
    std::vector<uint8_t> played;
    ASSERT_TRUE(ReadWholeFile(Capture(), &played));
    const DeviceMatch m = MatchDeviceOutput(played, played.size(), stream, e.frameBytes);
    ::testing::Test::RecordProperty("device_silence_bytes", static_cast<int>(m.silenceInserted));
    if (!whole) {
        ASSERT_LE(written.size(), stream.size());
        EXPECT_TRUE(std::equal(written.begin(), written.end(), stream.begin())) << "the library gave the file's samples";
        EXPECT_GT(m.matched, 0u) << "nothing of the file was played";
        EXPECT_EQ(LoudBytes(played, m.end), 0u) << "after byte " << m.end << " of " << played.size()
                                                << " the device played something other than the file and silence";
        return;
    }
    EXPECT_TRUE(written == stream) << "the library gave " << written.size() << " bytes, not the " << stream.size()
                                   << " of the samples and the last buffer's silence";
    EXPECT_EQ(m.matched, stream.size()) << "played samples differ from mpg123's at byte " << m.end << " of the output";
    EXPECT_EQ(LoudBytes(played, m.end), 0u) << "only silence after the last buffer";
}

class AudoraPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Audora().module, nullptr) << AUDORA_DLL_PATH;
        ASSERT_NE(Audora().MP3_sound, nullptr);
        ASSERT_NE(Audora().clear_sound, nullptr);
        ASSERT_GT(waveOutGetNumDevs(), 0u) << "no output device: is ALSA_CONFIG_PATH set for the test?";
        ForgetCapture();
    }
    void TearDown() override { Audora().clear_sound(0); }

    // Plays a file to its end and checks everything about it.
    void PlayToEnd(const std::string& name) {
        const Expected e = Expect(name);
        NotifyWindow w;
        const std::string path = SoundPath(name);
        ASSERT_EQ(Audora().MP3_sound(w.window, w.trackbar, path.c_str()), 1);

        // The trackbar is set up before MP3_sound returns, in this order.
        const LPARAM n = static_cast<LPARAM>(e.estimatedFrames);
        const std::vector<NotifyWindow::TrackbarMessage> told = {
            {TBM_CLEARTICS, 0, 0},           {TBM_SETRANGEMIN, 0, 0},
            {TBM_SETRANGEMAX, 0, n},         {TBM_SETPOS, 1, 0},
            {TBM_SETTICFREQ, WPARAM(n / 16), 1}, {TBM_SETLINESIZE, 0, n / 8},
        };
        EXPECT_TRUE(w.trackbarMessages == told);
        EXPECT_EQ(SendMessageA(w.trackbar, TBM_GETRANGEMIN, 0, 0), 0);
        EXPECT_EQ(SendMessageA(w.trackbar, TBM_GETRANGEMAX, 0, 0), n);
        EXPECT_EQ(SendMessageA(w.trackbar, TBM_GETPOS, 0, 0), 0);
        EXPECT_EQ(SendMessageA(w.trackbar, TBM_GETLINESIZE, 0, 0), n / 8);

        ASSERT_TRUE(PumpUntil([&] { return w.Ended(); }, 120000)) << name << " did not end";
        Pump(300);  // nothing more may come
        EXPECT_EQ(w.Ends(), 1);
        EXPECT_EQ(w.events.back().message, static_cast<UINT>(WM_MP3_END));
        EXPECT_EQ(w.Positions(), e.positions);
        // The end comes after the last sample has left for the device.
        ExpectPlayed(e, true);
        std::vector<uint8_t> played;
        ASSERT_TRUE(ReadWholeFile(Capture(), &played));
        const long long atTheEnd = w.events.back().captured;
        ASSERT_GE(atTheEnd, 0);
        ASSERT_LE(static_cast<size_t>(atTheEnd), played.size());
        EXPECT_EQ(MatchDeviceOutput(played, static_cast<size_t>(atTheEnd), e.Stream(), e.frameBytes).matched,
                  e.playedBytes) << "the device had " << atTheEnd << " bytes when the end came";

        // After the end, clear_sound(0) only releases.
        EXPECT_LT(TimedClear(0), 1000u);
        EXPECT_TRUE(FileIsFree(path));
    }
};

TEST_F(AudoraPlayback, ExportsTheTwoFunctions) {
    EXPECT_NE(GetProcAddress(Audora().module, "MP3_sound"), nullptr);
    EXPECT_NE(GetProcAddress(Audora().module, "clear_sound"), nullptr);
}

TEST_F(AudoraPlayback, Layer3Stereo44kHz) { PlayToEnd("layer3-stereo44.mp3"); }

TEST_F(AudoraPlayback, Layer3SingleChannel22kHz) { PlayToEnd("layer3-mono22.mp3"); }

TEST_F(AudoraPlayback, Layer2Stereo44kHz) { PlayToEnd("layer2-stereo44.mp2"); }

TEST_F(AudoraPlayback, Layer2Stereo22kHz) { PlayToEnd("layer2-stereo22.mp2"); }

TEST_F(AudoraPlayback, JunkBeforeTheFirstFrame) { PlayToEnd("junk-before.mp3"); }

TEST_F(AudoraPlayback, Id3v2TagBeforeTheFirstFrame) { PlayToEnd("id3v2-tag.mp3"); }

TEST_F(AudoraPlayback, ShorterThan32Frames) {
    // One buffer, partly filled, completed with silence and played at the end.
    const Expected e = Expect("short.mp3");
    ASSERT_LT(e.pcm.size(), e.bufferBytes);
    ASSERT_EQ(e.playedBytes, e.bufferBytes);
    PlayToEnd("short.mp3");
}

TEST_F(AudoraPlayback, StopWhilePlaying) {
    const Expected e = Expect("long.mp3");
    NotifyWindow w;
    const std::string path = SoundPath("long.mp3");
    ASSERT_EQ(Audora().MP3_sound(w.window, w.trackbar, path.c_str()), 1);
    ASSERT_TRUE(PumpUntil([&] { return w.HighestPosition() >= 160 && FileSize(Capture()) > 0; }, 30000));
    ASSERT_FALSE(w.Ended());

    const DWORD took = TimedClear(0);
    const DWORD stopped = GetTickCount();
    RecordProperty("clear_sound_ms", static_cast<int>(took));
    EXPECT_LT(took, kStopBound);
    const long long played = FileSize(Capture());
    Pump(1500);
    EXPECT_EQ(w.Ends(), 0);
    EXPECT_EQ(w.PostedAfter(stopped), 0);
    EXPECT_EQ(FileSize(Capture()), played) << "nothing plays after the stop";
    EXPECT_LT(static_cast<size_t>(played), e.pcm.size());
    ExpectPlayed(e, false);
    EXPECT_TRUE(FileIsFree(path));
    EXPECT_LT(TimedClear(0), 100u) << "nothing left to end";

    // The library plays the next file as usual.
    ForgetCapture();
    PlayToEnd("short.mp3");
}

TEST_F(AudoraPlayback, PauseHoldsThePlaybackAndResumeGoesOn) {
    const Expected e = Expect("long.mp3");
    NotifyWindow w;
    const std::string path = SoundPath("long.mp3");
    ASSERT_EQ(Audora().MP3_sound(w.window, w.trackbar, path.c_str()), 1);
    ASSERT_TRUE(PumpUntil([&] { return w.HighestPosition() >= 128 && FileSize(Capture()) > 0; }, 30000));

    EXPECT_LT(TimedClear(1), 1000u);
    const DWORD paused = GetTickCount();
    Pump(400);  // what the device had taken before the pause
    const long long held = FileSize(Capture());
    const size_t events = w.events.size();
    Pump(1500);
    EXPECT_EQ(FileSize(Capture()), held) << "the device plays nothing while paused";
    EXPECT_EQ(w.events.size(), events) << "the decoding thread decodes nothing while paused";
    EXPECT_LE(w.PostedAfter(paused), 1) << "at most the frame under way when the pause came";
    EXPECT_FALSE(w.Ended());

    EXPECT_LT(TimedClear(1), 1000u);  // resume
    ASSERT_TRUE(PumpUntil([&] { return w.Ended(); }, 120000));
    Pump(300);
    EXPECT_EQ(w.Ends(), 1);
    EXPECT_EQ(w.Positions(), e.positions);
    // Nothing lost, nothing played twice.
    ExpectPlayed(e, true);
    EXPECT_LT(TimedClear(0), 1000u);
    EXPECT_TRUE(FileIsFree(path));
}

TEST_F(AudoraPlayback, StopWhilePaused) {
    const Expected e = Expect("long.mp3");
    NotifyWindow w;
    const std::string path = SoundPath("long.mp3");
    ASSERT_EQ(Audora().MP3_sound(w.window, w.trackbar, path.c_str()), 1);
    ASSERT_TRUE(PumpUntil([&] { return w.HighestPosition() >= 128 && FileSize(Capture()) > 0; }, 30000));
    Audora().clear_sound(1);
    Pump(500);

    const DWORD took = TimedClear(0);
    const DWORD stopped = GetTickCount();
    RecordProperty("clear_sound_ms", static_cast<int>(took));
    EXPECT_LT(took, kStopBound);
    Pump(1500);
    EXPECT_EQ(w.Ends(), 0);
    EXPECT_EQ(w.PostedAfter(stopped), 0);
    ExpectPlayed(e, false);
    EXPECT_TRUE(FileIsFree(path));

    // Pausing without a playback does nothing; a new file plays.
    EXPECT_LT(TimedClear(1), 100u);
    ForgetCapture();
    PlayToEnd("short.mp3");
}

TEST_F(AudoraPlayback, StopWhileTheLastBuffersPlay) {
    // With the stream decoded, the thread plays out the queued audio holding
    // the lock: clear_sound(0) waits for that audio, and the caller, having
    // turned the playback off, hears of no end.
    const Expected e = Expect("short.mp3");
    NotifyWindow w;
    const std::string path = SoundPath("short.mp3");
    ASSERT_EQ(Audora().MP3_sound(w.window, w.trackbar, path.c_str()), 1);
    const WPARAM last = e.positions.back();
    ASSERT_TRUE(PumpUntil([&] { return w.Positions().size() == e.positions.size() || w.Ended(); }, 30000));
    ASSERT_EQ(w.Positions().back(), last);
    if (w.Ended()) GTEST_SKIP() << "the device played the last buffer before the stop came";

    const DWORD start = GetTickCount();
    const DWORD took = TimedClear(0);
    EXPECT_LT(took, kStopBound);
    ExpectPlayed(e, true);
    Pump(500);
    EXPECT_EQ(w.PostedAfter(start), 0) << "no end once clear_sound(0) has begun";
    EXPECT_TRUE(FileIsFree(path));
}

// A part's time (WM_MP3_TIME) is that of the sound the device has played, not
// of the decoding, which runs up to three buffers (2.5 s here) ahead; it goes
// on being told after the decoding has ended, while the last buffers play.
TEST_F(AudoraPlayback, APartsTimeFollowsTheSoundToItsEnd) {
    const DWORD kStartMs = 5000, kEndMs = 15000;
    const double kBytesPerMs = 44100 * 4 / 1000.0;  // long.mp3: 44.1 kHz, stereo
    // What Wine's mixer may hold beyond what the device has written: well
    // under the decoding's 2.5 s lead.
    const double kDeviceBufferingMs = 1000;
    // The last time told is within a position step of the part's end.
    const DWORD kEndSlackMs = 100;
    ASSERT_NE(Audora().MP3_sound_part, nullptr);
    NotifyWindow w;
    ASSERT_EQ(Audora().MP3_sound_part(w.window, w.trackbar, SoundPath("long.mp3").c_str(), kStartMs, kEndMs, 0), 1);
    ASSERT_TRUE(PumpUntil([&] { return w.Ended(); }, 60000)) << "the part did not end";

    std::vector<NotifyWindow::Event> times;
    size_t toldAfterDecoding = 0;  // after the last position, which ends the decoding
    for (const auto& e : w.events) {
        if (e.message == WM_MP3_POSITION) toldAfterDecoding = 0;
        if (e.message != WM_MP3_TIME) continue;
        times.push_back(e);
        ++toldAfterDecoding;
    }
    ASSERT_GE(times.size(), 20u);
    for (size_t k = 0; k < times.size(); ++k) {
        SCOPED_TRACE("time " + std::to_string(k) + ": " + std::to_string(times[k].wParam) + " ms");
        EXPECT_GE(times[k].wParam, kStartMs);
        EXPECT_LE(times[k].wParam, kEndMs);
        if (k > 0) {
            EXPECT_GT(times[k].wParam, times[k - 1].wParam) << "each time told is later";
        }
        // Not ahead of what the device has been given by more than its own
        // buffering: the decoding alone runs 2.5 s ahead.
        const double deviceMs = times[k].captured / kBytesPerMs;
        EXPECT_LE(static_cast<double>(times[k].wParam - kStartMs), deviceMs + kDeviceBufferingMs)
            << "the device had " << deviceMs << " ms";
    }
    EXPECT_GE(times.back().wParam, kEndMs - kEndSlackMs) << "the time reaches the part's end";
    EXPECT_GE(toldAfterDecoding, 3u) << "told while the last buffers play";
}

// Threads of this process at the given priority.
int ThreadsAt(int priority) {
    int count = 0;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry = {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID != GetCurrentProcessId()) continue;
        HANDLE thread = OpenThread(THREAD_QUERY_INFORMATION, FALSE, entry.th32ThreadID);
        if (thread == nullptr) continue;
        count += GetThreadPriority(thread) == priority;
        CloseHandle(thread);
    }
    CloseHandle(snapshot);
    return count;
}

TEST_F(AudoraPlayback, TheDecodingThreadRunsAboveNormal) {
    NotifyWindow w;
    const int before = ThreadsAt(THREAD_PRIORITY_ABOVE_NORMAL);
    ASSERT_EQ(Audora().MP3_sound(w.window, w.trackbar, SoundPath("long.mp3").c_str()), 1);
    EXPECT_EQ(ThreadsAt(THREAD_PRIORITY_ABOVE_NORMAL), before + 1);
    ASSERT_TRUE(PumpUntil([&] { return w.HighestPosition() >= 64; }, 30000));
    EXPECT_EQ(ThreadsAt(THREAD_PRIORITY_ABOVE_NORMAL), before + 1);
    Audora().clear_sound(0);
    EXPECT_EQ(ThreadsAt(THREAD_PRIORITY_ABOVE_NORMAL), before);
}

TEST_F(AudoraPlayback, ClearWithoutPlaybackReturnsAtOnce) {
    EXPECT_LT(TimedClear(0), 50u);
    EXPECT_LT(TimedClear(1), 50u);
    EXPECT_LT(TimedClear(7), 50u);
}

// Files that do not play: the boxes, their texts and owners.
class AudoraRefusal : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(Audora().MP3_sound, nullptr); }

    std::vector<BoxAnswerer::Box> Refuse(const std::string& path, NotifyWindow& w) {
        BoxAnswerer answerer;
        EXPECT_EQ(Audora().MP3_sound(w.window, w.trackbar, path.c_str()), 0);
        answerer.Stop();
        EXPECT_LT(TimedClear(0), 50u) << "no thread was started";
        Pump(200);
        EXPECT_TRUE(w.events.empty());
        return answerer.Boxes();
    }

    static void ExpectNoHeaderBox(const BoxAnswerer::Box& box, HWND owner) {
        EXPECT_EQ(box.caption, "File format error");
        EXPECT_EQ(box.text, "No header found!");
        EXPECT_EQ(box.owner, owner);
        EXPECT_TRUE(box.icon);
    }
};

TEST_F(AudoraRefusal, EmptyFile) {
    NotifyWindow w;
    const std::string path = SoundPath("empty.mp3");
    const auto boxes = Refuse(path, w);
    ASSERT_EQ(boxes.size(), 1u);
    ExpectNoHeaderBox(boxes[0], w.window);
    EXPECT_TRUE(FileIsFree(path));
}

TEST_F(AudoraRefusal, FileWithoutSyncPattern) {
    NotifyWindow w;
    const std::string path = SoundPath("no-sync.mp3");
    const auto boxes = Refuse(path, w);
    ASSERT_EQ(boxes.size(), 1u);
    ExpectNoHeaderBox(boxes[0], w.window);
    EXPECT_TRUE(FileIsFree(path));
}

TEST_F(AudoraRefusal, MissingFile) {
    NotifyWindow w;
    const std::string path = SoundPath("not-there.mp3");
    const auto boxes = Refuse(path, w);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Invalid handle");
    EXPECT_EQ(boxes[0].text, "Error opening file: " + path);
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_FALSE(boxes[0].icon);
    ExpectNoHeaderBox(boxes[1], w.window);
}

TEST_F(AudoraRefusal, ReservedSamplingFrequency) {
    NotifyWindow w;
    const std::string path = SoundPath("reserved-rate.mp3");
    const auto boxes = Refuse(path, w);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "Stream not supported");
    EXPECT_EQ(boxes[0].text, "Unknown sample frequency in header");
    EXPECT_EQ(boxes[0].owner, nullptr);
    EXPECT_TRUE(boxes[0].icon);
    ExpectNoHeaderBox(boxes[1], w.window);
    EXPECT_TRUE(FileIsFree(path));
}

TEST_F(AudoraRefusal, Mpeg25IsNotPlayed) {
    NotifyWindow w;
    const std::string path = SoundPath("mpeg25.mp3");
    const auto boxes = Refuse(path, w);
    ASSERT_FALSE(boxes.empty());
    ExpectNoHeaderBox(boxes.back(), w.window);
    EXPECT_TRUE(FileIsFree(path));
}

}  // namespace
