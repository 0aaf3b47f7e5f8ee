// Reciting verse by verse in the reader: chapter 1 with its timing file
// followed on the page as the sound device receives it, a start at a verse,
// a repetition with its pauses, the book turning with the reciter, a
// reciter's folder of verse files, the verse's context menu and what a
// damaged timing file or a missing verse file does.
//
// The sound device writes what it receives through a pipe into a file; the
// pipe's reader takes it at the pace of real playing (88,200 bytes a second
// for the recitations' 44.1 kHz mono), so the device plays in real time and
// the page can be looked at while a verse sounds.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "book_on_screen.h"
#include "reader_session.h"
#include "played_samples.h"
#include "window_driver.h"

namespace {

enum { kSoundBarShown = 1543, kChapterList = 401, kPlay = 402, kPause = 403, kEndMode = 404, kOption = 405,
       kTurnOff = 406, kTrackbar = 407, kVerseField = 408, kReciteVerse = 409 };
// The sound-list and repeat dialogs' controls (reader/resources/resource_ids.h).
enum { kRepeatVersesButton = 112, kRepeatFrom = 160, kRepeatTo = 161, kRepeatCount = 162, kRepeatEndless = 163,
       kRepeatPause = 164 };
const int kSoundEntry = 260;
const int kRate = 44100;           // the recitations' sampling frequency, one channel
const int kBytesPerMs = 2 * kRate / 1000;
// How far the verse mark may run ahead of the samples the device has received:
// the device's own buffering (about 0.7 s under Wine here). The decoding runs
// a further 2.5 s ahead, which the mark must not follow.
const int kMarkLeadMs = 1500;

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsRecitationGreen(unsigned c) {   // the recitation's colour, RGB(0, 120, 40)
    PixelColour p(c);
    return p.g > 80 && p.r < 70 && p.b < 100 && p.g > p.r + 40 && p.g > p.b + 20;
}

int GreenOnPage(HWND main, bool rightPage) {
    int count = 0;
    for (unsigned c : ScreenArea(PageTextArea(main, rightPage))) count += IsRecitationGreen(c) ? 1 : 0;
    return count;
}

// The first screen row of the page's text area that holds the colour.
int FirstGreenRow(HWND main, bool rightPage) {
    RECT area = PageTextArea(main, rightPage);
    std::vector<unsigned> pixels = ScreenArea(area);
    const int width = area.right - area.left;
    for (size_t k = 0; k < pixels.size(); k++)
        if (IsRecitationGreen(pixels[k])) return area.top + (int)(k / width);
    return -1;
}

std::string Captured() { return ReadAll(WindowsPathOfUnix(UnixOutput("verse-played.raw"))); }

std::string Decoded(const std::string& unixMp3) {
    const std::string out = UnixOutput("verse-reference.pcm");
    if (RunUnixCommand("/usr/bin/mpg123 -q -s '" + unixMp3 + "' > '" + out + "'", 120000) != 0) return std::string();
    return ReadAll(WindowsPathOfUnix(out));
}

// Where played holds wanted from byte `at` on, with silence the device may
// have put between late buffers; the byte after the match, or npos.
size_t MatchWithDeviceSilence(const std::string& played, size_t at, const std::string& wanted, size_t* gaps) {
    PlayedMatch match = FollowThroughDeviceSilence(played, at, wanted);
    if (gaps) *gaps += match.gaps;
    return match.wantedMatched == wanted.size() ? match.playedEnd : std::string::npos;
}

size_t ZerosFrom(const std::string& bytes, size_t at) {
    size_t end = bytes.find_first_not_of('\0', at);
    return (end == std::string::npos ? bytes.size() : end) - at;
}

// A sound list whose chapters name the reciter's folder of verse files.
std::string ListWithVerseFolder(const std::string& shipped, std::initializer_list<int> chapters,
                                const std::string& folder) {
    std::string list = shipped;
    for (int chapter : chapters) {
        std::string entry = "VERSES|" + folder + ",";
        entry.resize(kSoundEntry, '\0');
        list.replace((chapter - 1) * kSoundEntry, kSoundEntry, entry);
    }
    return list;
}

std::string VerseFileUnix(int chapter, int verse) {
    char name[16];
    snprintf(name, sizeof name, "/%03d%03d.mp3", chapter, verse);
    return std::string(VELLORA_VERSE_FOLDER_UNIX) + name;
}

// The verse starts of fatiha.vtm, in ms.
std::vector<int> TimingStarts(const std::string& text) {
    std::vector<int> starts;
    size_t at = 0;
    while (at < text.size()) {
        int verse = 0, start = 0;
        if (sscanf(text.c_str() + at, "%d %d", &verse, &start) == 2) starts.push_back(start);
        at = text.find('\n', at);
        if (at == std::string::npos) break;
        at++;
    }
    return starts;
}

class VerseRecitation : public ReaderSession {
protected:
    void SetUp() override { DeleteFileA(WindowsPathOfUnix(UnixOutput("verse-played.raw")).c_str()); }

    HWND Start(ReaderFolder& folder, int page = 4, bool showBar = true) {
        PrepareQuietStart(folder, page);
        folder.SetSettingsInt(kSoundBarShown, showBar ? 1 : 0);
        if (!ReaderSession::Start(folder)) return 0;
        if (!showBar) return main;
        bar = WaitForDialog("Vellora - Sound bar", "Sound");
        if (!bar) return 0;
        WaitUntil([&] { return SendMessageA(GetDlgItem(bar, kChapterList), CB_GETCOUNT, 0, 0) >= 115; }, 5000);
        // Below the book, where it hides no verse.
        SetWindowPos(bar, 0, 0, 520, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return main;
    }
    void Choose(int item) {
        HWND list = GetDlgItem(bar, kChapterList);
        SendMessageA(list, CB_SETCURSEL, item, 0);
        SendMessageA(bar, WM_COMMAND, MAKEWPARAM(kChapterList, CBN_SELENDOK), (LPARAM)list);
    }
    void StopEnd() {
        for (int i = 0; i < 3 && ControlText(bar, kEndMode) != "Stop-End"; i++) SendMessageA(bar, WM_COMMAND, kEndMode, 0);
    }
    bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(bar, id)) != 0; }
    std::string Verse() { return ControlText(bar, kVerseField); }
    void ReciteFrom(const std::string& verse) {
        SetControlText(bar, kVerseField, verse);
        SendMessageA(bar, WM_COMMAND, kReciteVerse, 0);
    }

    // What the book shows while a verse sounds.
    struct Seen {
        std::string verse;
        size_t capturedBytes;
        int greenRight, greenLeft, firstRowRight;
        int page;   // the top of the book's page number band, as a sign of the spread
    };
    // Watches the verse field until the recitation ends (Play enabled again).
    std::vector<Seen> Follow(int limitMs, const char* screenshotAt = nullptr) {
        std::vector<Seen> seen;
        std::string last;
        WaitUntil(
            [&] {
                const std::string verse = Verse();
                if (!verse.empty() && verse != last) {
                    last = verse;
                    const size_t bytes = Captured().size();
                    // The mark is drawn right after the field changes.
                    WaitUntil([&] { return GreenOnPage(main, true) + GreenOnPage(main, false) > 0; }, 300, 20);
                    seen.push_back({verse, bytes, GreenOnPage(main, true), GreenOnPage(main, false),
                                    FirstGreenRow(main, true), 0});
                    if (screenshotAt && verse == screenshotAt) SaveXScreenshot(UnixOutput("verse-marked.png"));
                }
                return Enabled(kPlay);
            },
            limitMs, 20);
        return seen;
    }
    // The sound bar's Option opens the sound lists, whose Repeat opens the
    // repeat dialog; null when either does not open.
    HWND OpenRepeatDialog() {
        PostMessageA(bar, WM_COMMAND, kOption, 0);
        HWND lists = WaitForDialog("Vellora - sound files");
        if (!lists) return 0;
        PostMessageA(lists, WM_COMMAND, kRepeatVersesButton, 0);
        return WaitForDialog("Vellora - Repeat verses");
    }
    HWND bar = 0;
};

// The test reciter's verse folder for the last three chapters.
void UseTestVerseFolder(const ReaderFolder& folder) {
    folder.Write("sound\\default.qsd",
                 ListWithVerseFolder(folder.Read("sound\\default.qsd"), {112, 113, 114}, VELLORA_VERSE_FOLDER));
}

TEST_F(VerseRecitation, Chapter1WithItsTimingFileMarksEachVerseAsItSounds) {
    ReaderFolder folder("vellora-verse-follow");
    ASSERT_NE(Start(folder), nullptr);
    const std::vector<int> starts = TimingStarts(folder.Read("sound\\fatiha.vtm"));
    ASSERT_EQ(starts.size(), 7u);
    Choose(1);
    StopEnd();
    SendMessageA(bar, WM_COMMAND, kPlay, 0);
    std::vector<Seen> seen = Follow(120000, "1:4");
    ASSERT_TRUE(Enabled(kPlay)) << "the recitation ended";

    ASSERT_EQ(seen.size(), 7u);
    for (size_t k = 0; k < seen.size(); k++) {
        SCOPED_TRACE("verse 1:" + std::to_string(k + 1));
        EXPECT_EQ(seen[k].verse, "1:" + std::to_string(k + 1));
        // Both pages: the English on the right, the Arabic on the left.
        EXPECT_GT(seen[k].greenRight, 30);
        EXPECT_GT(seen[k].greenLeft, 30);
        if (k > 0) {
            EXPECT_GT(seen[k].firstRowRight, seen[k - 1].firstRowRight) << "the mark moves down the page";
        }
        // Marked when the device receives the verse: not before the verse
        // before it was heard, not after the next one began.
        if (k + 1 < starts.size()) {
            EXPECT_LT(seen[k].capturedBytes, (size_t)starts[k + 1] * kBytesPerMs);
        }
        if (k > 0) {
            EXPECT_GE(seen[k].capturedBytes + kMarkLeadMs * kBytesPerMs, (size_t)starts[k] * kBytesPerMs)
                << "not seconds ahead of the sound";
        }
    }
    // What the device received is the whole chapter, sample for sample.
    const std::string decoded = Decoded(std::string(VELLORA_PROGRAM_DIR_UNIX) + "/sound/fatiha.mp3");
    ASSERT_GT(decoded.size(), 1000000u);
    std::string played;
    WaitUntil([&] { return (played = Captured()).size() >= decoded.size(); }, 10000);
    size_t gaps = 0;
    const size_t end = MatchWithDeviceSilence(played, 0, decoded, &gaps);
    EXPECT_NE(end, std::string::npos) << "the played samples are the chapter's";
    // The end: no mark, no verse.
    WaitUntil([&] { return GreenOnPage(main, true) + GreenOnPage(main, false) == 0; }, 5000);
    EXPECT_EQ(GreenOnPage(main, true) + GreenOnPage(main, false), 0);
    EXPECT_EQ(Verse(), "");
}

TEST_F(VerseRecitation, RecitingFromVerse5SendsExactlyTheSamplesFromItsStart) {
    ReaderFolder folder("vellora-verse-from");
    ASSERT_NE(Start(folder), nullptr);
    const std::vector<int> starts = TimingStarts(folder.Read("sound\\fatiha.vtm"));
    ASSERT_EQ(starts.size(), 7u);
    StopEnd();
    ReciteFrom("1:5");
    std::vector<Seen> seen = Follow(120000);
    ASSERT_TRUE(Enabled(kPlay));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].verse, "1:5");
    EXPECT_EQ(seen[1].verse, "1:6");
    EXPECT_EQ(seen[2].verse, "1:7");

    const std::string decoded = Decoded(std::string(VELLORA_PROGRAM_DIR_UNIX) + "/sound/fatiha.mp3");
    // The first sample at or after the verse's start.
    const size_t from = ((size_t)starts[4] * kRate + 999) / 1000 * 2;
    const std::string wanted = decoded.substr(from);
    std::string played;
    WaitUntil([&] { return (played = Captured()).size() >= wanted.size(); }, 10000);
    ASSERT_GE(played.size(), 1000u);
    EXPECT_EQ(played.compare(0, 4096, wanted, 0, 4096), 0) << "the very first samples are verse 5's";
    const size_t end = MatchWithDeviceSilence(played, 0, wanted, nullptr);
    ASSERT_NE(end, std::string::npos) << "the samples from verse 5's start to the end, nothing before";
    EXPECT_EQ(ZerosFrom(played, end), played.size() - end) << "and nothing after";
}

TEST_F(VerseRecitation, Repeating113Verses1To2ThreeTimesWithASecondBetween) {
    ReaderFolder folder("vellora-verse-repeat");
    UseTestVerseFolder(folder);
    folder.Write("recitation.ini", "repeatcount=3\r\nrepeatpausems=1000\r\nrepeatfrom=113:1\r\nrepeatto=113:2\r\n");
    ASSERT_NE(Start(folder), nullptr);
    HWND dialog = OpenRepeatDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ControlText(dialog, kRepeatFrom), "113:1") << "kept in recitation.ini";
    EXPECT_EQ(ControlText(dialog, kRepeatTo), "113:2");
    EXPECT_EQ(ControlText(dialog, kRepeatCount), "3");
    EXPECT_EQ(ControlText(dialog, kRepeatPause), "1.0");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitForWindowGone(dialog, 10000));

    std::vector<Seen> seen = Follow(120000, "113:2");
    ASSERT_TRUE(Enabled(kPlay));
    std::vector<std::string> verses;
    for (const Seen& s : seen) verses.push_back(s.verse);
    EXPECT_EQ(verses, (std::vector<std::string>{"113:1", "113:2", "113:1", "113:2", "113:1", "113:2"}));
    for (const Seen& s : seen) EXPECT_GT(s.greenRight + s.greenLeft, 30) << s.verse << " the range marked";

    const std::string one = Decoded(VerseFileUnix(113, 1)), two = Decoded(VerseFileUnix(113, 2));
    ASSERT_GT(one.size(), 10000u);
    std::string played;
    WaitUntil([&] { return (played = Captured()).size() >= 3 * (one.size() + two.size()) + 2 * 2 * kRate; }, 10000);
    size_t at = 0;
    for (int round = 0; round < 3; round++) {
        SCOPED_TRACE("repetition " + std::to_string(round + 1));
        if (round > 0) {
            // A second of silence (and what the device adds when its buffers
            // come late) before the repetition.
            const size_t silence = ZerosFrom(played, at);
            EXPECT_GE(silence, (size_t)2 * kRate);
            EXPECT_LT(silence, (size_t)3 * kRate) << "a second and the next verse's own lead-in";
            // The verse may begin with zero samples of its own.
            at += std::min(silence, (size_t)2 * kRate);
        }
        at = MatchWithDeviceSilence(played, at, one, nullptr);
        ASSERT_NE(at, std::string::npos) << "113:1";
        at = MatchWithDeviceSilence(played, at, two, nullptr);
        ASSERT_NE(at, std::string::npos) << "113:2";
    }
    EXPECT_EQ(ZerosFrom(played, at), played.size() - at) << "three times, then nothing";
    SaveXScreenshot(UnixOutput("verse-repeat-end.png"));
}

// Where recitation.ini cannot be written (a folder holds its name), OK in
// the repeat dialog says so in the house's box, and the repetition plays all
// the same.
TEST_F(VerseRecitation, ARepeatThatCannotBeKeptIsSaidAndPlaysAllTheSame) {
    ReaderFolder folder("vellora-verse-repeat-unsaved");
    UseTestVerseFolder(folder);
    std::filesystem::create_directories(folder.File("recitation.ini"));
    ASSERT_NE(Start(folder), nullptr);
    HWND dialog = OpenRepeatDialog();
    ASSERT_NE(dialog, nullptr);
    SetControlText(dialog, kRepeatFrom, "113:1");
    SetControlText(dialog, kRepeatTo, "113:1");
    SetControlText(dialog, kRepeatCount, "2");
    SetControlText(dialog, kRepeatPause, "0");
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr) << "the failed save is said";
    EXPECT_EQ(MessageBoxText(box), "Unable to open a file:\n " + folder.File("recitation.ini"));
    AnswerBox(box);
    ASSERT_TRUE(WaitUntil([&] { return !Enabled(kPlay); }, 10000)) << "the repetition starts after the box";
    std::vector<Seen> seen = Follow(60000);
    ASSERT_TRUE(Enabled(kPlay)) << "and ends";
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().verse, "113:1");
    const std::string one = Decoded(VerseFileUnix(113, 1));
    ASSERT_GT(one.size(), 10000u);
    std::string played;
    WaitUntil([&] { return (played = Captured()).size() >= 2 * one.size(); }, 10000);
    size_t at = MatchWithDeviceSilence(played, 0, one, nullptr);
    ASSERT_NE(at, std::string::npos) << "the first time";
    at = MatchWithDeviceSilence(played, at, one, nullptr);
    ASSERT_NE(at, std::string::npos) << "the second time";
    EXPECT_EQ(ZerosFrom(played, at), played.size() - at) << "twice, then nothing";
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("recitation.ini"))) << "nothing written in its place";
}

TEST_F(VerseRecitation, VerseFilesOf114PlayInOrderAndTheBookTurnsToThem) {
    ReaderFolder folder("vellora-verse-files");
    UseTestVerseFolder(folder);
    ASSERT_NE(Start(folder), nullptr);
    const std::vector<unsigned> before = ScreenArea(BookArea(main));
    StopEnd();
    ReciteFrom("114:1");
    std::vector<Seen> seen = Follow(180000, "114:3");
    ASSERT_TRUE(Enabled(kPlay));
    ASSERT_EQ(seen.size(), 6u);
    for (size_t k = 0; k < seen.size(); k++) {
        EXPECT_EQ(seen[k].verse, "114:" + std::to_string(k + 1));
        EXPECT_GT(seen[k].greenRight + seen[k].greenLeft, 30) << seen[k].verse;
    }
    EXPECT_NE(ScreenArea(BookArea(main)), before) << "the book turned from chapter 1 to chapter 114";
    std::string wanted;
    for (int verse = 1; verse <= 6; verse++) wanted += Decoded(VerseFileUnix(114, verse));
    std::string played;
    WaitUntil([&] { return (played = Captured()).size() >= wanted.size(); }, 10000);
    const size_t end = MatchWithDeviceSilence(played, 0, wanted, nullptr);
    EXPECT_NE(end, std::string::npos) << "the six verse files one after the other";
}

TEST_F(VerseRecitation, FollowingAcrossAPageEndTurnsThePage) {
    ReaderFolder folder("vellora-verse-turn");
    // Chapter 2 recited by a file whose timing puts verses 20 to 40 (more than
    // a spread holds) 1.2 s apart; verse 20, during which the book turns to
    // chapter 2, lasts 4 s. The verses before it pass in a moment.
    std::string list = folder.Read("sound\\default.qsd");
    std::string entry = "baqara,";
    entry.resize(kSoundEntry, '\0');
    list.replace(kSoundEntry, kSoundEntry, entry);
    folder.Write("sound\\default.qsd", list);
    ASSERT_TRUE(CopyFileA(folder.File("sound\\fatiha.mp3").c_str(), folder.File("sound\\baqara.mp3").c_str(), FALSE));
    std::string timing;
    for (int verse = 1; verse <= 40; verse++) {
        const int start = verse < 20 ? (verse - 1) * 100 : verse == 20 ? 4000 : 8000 + (verse - 21) * 1200;
        timing += std::to_string(verse) + " " + std::to_string(start) + "\r\n";
    }
    folder.Write("sound\\baqara.vtm", timing);
    ASSERT_NE(Start(folder), nullptr);
    StopEnd();
    ReciteFrom("2:20");
    std::vector<Seen> seen = Follow(120000, "2:30");
    ASSERT_TRUE(Enabled(kPlay));
    std::string shown;
    for (const Seen& s : seen) shown += s.verse + " at row " + std::to_string(s.firstRowRight) + ", ";
    ASSERT_EQ(seen.size(), 21u) << shown;
    // A turn: the mark stands higher than the verse before it stood (a row
    // of -1: looked at while the page turned).
    int turns = 0, marked = 0, lastRow = -1;
    for (size_t k = 0; k < seen.size(); k++) {
        EXPECT_EQ(seen[k].verse, "2:" + std::to_string(k + 20));
        marked += seen[k].greenRight + seen[k].greenLeft > 30 ? 1 : 0;
        if (seen[k].firstRowRight < 0) continue;
        if (lastRow >= 0 && seen[k].firstRowRight < lastRow) turns++;
        lastRow = seen[k].firstRowRight;
    }
    EXPECT_GE(turns, 1) << "the mark went back to the top of a new spread: " << shown;
    // Seen on the spread but while a page turns (the mark is drawn once the turn ends).
    EXPECT_GE(marked, (int)seen.size() - 2 * turns);
}

TEST_F(VerseRecitation, PauseAndTurnOffWhileFollowing) {
    ReaderFolder folder("vellora-verse-pause");
    ASSERT_NE(Start(folder), nullptr);
    Choose(1);
    SendMessageA(bar, WM_COMMAND, kPlay, 0);
    ASSERT_TRUE(WaitUntil([&] { return Verse() == "1:2"; }, 60000));
    SendMessageA(bar, WM_COMMAND, kPause, 0);
    EXPECT_TRUE(Enabled(kPlay));
    EXPECT_FALSE(Enabled(kPause));
    const size_t held = Captured().size();
    // Paused: the mark stays, the device gets nothing more.
    WaitUntil([&] { return false; }, 1500);
    EXPECT_EQ(Verse(), "1:2");
    EXPECT_GT(GreenOnPage(main, true), 30);
    EXPECT_LE(Captured().size(), held + 3 * 36864 * 2) << "at most what was queued";
    SendMessageA(bar, WM_COMMAND, kPlay, 0);   // resumes
    EXPECT_FALSE(Enabled(kPlay));
    ASSERT_TRUE(WaitUntil([&] { return Verse() == "1:3"; }, 60000));
    SendMessageA(bar, WM_COMMAND, kTurnOff, 0);
    EXPECT_TRUE(Enabled(kPlay));
    EXPECT_EQ(Verse(), "");
    EXPECT_TRUE(WaitUntil([&] { return GreenOnPage(main, true) + GreenOnPage(main, false) == 0; }, 5000))
        << "Turn Off takes the mark away";
    EXPECT_EQ(Close(), 0);
}

TEST_F(VerseRecitation, DamagedTimingFileIsSaidAndTheChapterPlaysAsBefore) {
    ReaderFolder folder("vellora-verse-damaged");
    folder.Write("sound\\fatiha.vtm", "1 400\r\n3 8000\r\n2 4000\r\n");
    ASSERT_NE(Start(folder), nullptr);
    Choose(1);
    StopEnd();
    PostMessageA(bar, WM_COMMAND, kPlay, 0);
    HWND box = WaitForBox("Vellora - Recitation");
    ASSERT_NE(box, nullptr);
    EXPECT_NE(MessageBoxText(box).find("atiha.vtm is damaged: the verses are not 1, 2, 3 ... in order (line 2)"),
              std::string::npos)
        << MessageBoxText(box);
    AnswerBox(box);
    // The whole file, as the reader always played it, without following.
    EXPECT_TRUE(WaitUntil([&] { return Enabled(kPlay); }, 120000)) << "the chapter played to its end";
    EXPECT_EQ(Verse(), "");
    const std::string decoded = Decoded(std::string(VELLORA_PROGRAM_DIR_UNIX) + "/sound/fatiha.mp3");
    std::string played;
    WaitUntil([&] { return (played = Captured()).size() >= decoded.size(); }, 10000);
    EXPECT_NE(MatchWithDeviceSilence(played, 0, decoded, nullptr), std::string::npos);
    EXPECT_EQ(Close(), 0);
}

TEST_F(VerseRecitation, MissingVerseFileIsSaidAndTheReaderGoesOn) {
    ReaderFolder folder("vellora-verse-missing");
    // A reciter's folder with 112:1 and 112:2 only.
    const std::string reciter = folder.File("reciter");
    CreateDirectoryA(reciter.c_str(), 0);
    for (int verse = 1; verse <= 2; verse++) {
        char name[16];
        snprintf(name, sizeof name, "\\112%03d.mp3", verse);
        ASSERT_TRUE(CopyFileA((std::string(VELLORA_VERSE_FOLDER) + name).c_str(), (reciter + name).c_str(), FALSE));
    }
    folder.Write("sound\\default.qsd", ListWithVerseFolder(folder.Read("sound\\default.qsd"), {112}, reciter));
    ASSERT_NE(Start(folder), nullptr);
    StopEnd();
    ReciteFrom("112:1");
    HWND box = WaitForBox("Vellora - Recitation", 120000);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(MessageBoxText(box).find("112003.mp3 is missing"), std::string::npos) << MessageBoxText(box);
    AnswerBox(box);
    EXPECT_TRUE(WaitUntil([&] { return Enabled(kPlay); }, 10000));
    EXPECT_EQ(Verse(), "");

    // Starting at the missing verse: its one box, and Play back at once
    // (a second box would hold it until answered). Posted, since the bar
    // answers with a modal box.
    SetControlText(bar, kVerseField, "112:3");
    PostMessageA(bar, WM_COMMAND, kReciteVerse, 0);
    box = WaitForBox("Vellora - Recitation", 30000);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(MessageBoxText(box).find("112003.mp3 is missing"), std::string::npos) << MessageBoxText(box);
    AnswerBox(box);
    EXPECT_TRUE(WaitUntil([&] { return Enabled(kPlay); }, 10000)) << "no second box after the first";
    EXPECT_EQ(WaitForBox(kReaderTitle, 0), nullptr);
    EXPECT_TRUE(Answers(main));
    EXPECT_EQ(Close(), 0);
}

// A recording of a variable bitrate keeps its timing file: its length comes
// from the frame count of its first frame, not from the first frame's
// bitrate (which would make it a third as long, and 1:5 past its end).
TEST_F(VerseRecitation, AVariableBitrateRecordingKeepsItsTimingFile) {
    ReaderFolder folder("vellora-verse-vbr");
    const std::string wave = UnixOutput("verse-vbr.wav"), vbr = UnixOutput("verse-vbr.mp3");
    ASSERT_EQ(RunUnixCommand("/usr/bin/mpg123 -q -w '" + wave + "' '" + VELLORA_PROGRAM_DIR_UNIX + "/sound/fatiha.mp3'",
                             120000), 0);
    ASSERT_EQ(RunUnixCommand("/usr/bin/lame --quiet -V 6 -m m '" + wave + "' '" + vbr + "'", 120000), 0);
    ASSERT_TRUE(CopyFileA(WindowsPathOfUnix(vbr).c_str(), folder.File("sound\\fatiha.mp3").c_str(), FALSE));
    ASSERT_NE(Start(folder), nullptr);
    StopEnd();
    SetControlText(bar, kVerseField, "1:5");
    // Posted: a refused timing file would answer with a modal box.
    PostMessageA(bar, WM_COMMAND, kReciteVerse, 0);
    HWND box = 0;
    ASSERT_TRUE(WaitUntil([&] { return Verse() == "1:5" || (box = WaitForBox("Vellora - Recitation", 0)) != 0; }, 30000));
    ASSERT_EQ(box, nullptr) << MessageBoxText(box);
    EXPECT_TRUE(WaitUntil([&] { return Captured().size() > (size_t)kRate; }, 30000)) << "it plays";
    SendMessageA(bar, WM_COMMAND, kTurnOff, 0);
    EXPECT_TRUE(Answers(main));
    EXPECT_EQ(Close(), 0);
}

// A start at a verse that cannot be made says why in one box, and the bar is
// ready to play again: its chapter, or the verse's when it has a recitation.
// The list recites chapter 1 with its timing file and chapter 2 from a file
// without one; chapter 3 is not in it.
TEST_F(VerseRecitation, AVerseThatCannotBeStartedIsSaidOnce) {
    const char* const kTypeTheVerse = "Type the verse as chapter:verse (such as 2:255).";
    const struct {
        const char* typed;
        const char* said;
        int chosen;  // the bar's chapter after the box
    } kCases[] = {
        {"fatiha", kTypeTheVerse, 1},
        {"1:8", kTypeTheVerse, 1},  // chapter 1 has seven verses
        {"115:1", kTypeTheVerse, 1},
        {"3:1", "Chapter 3 has no recitation in the sound list.", 1},
        {"2:5",
         "The recitation of chapter 2 does not say where its verses are: give it a verse folder, or a timing file "
         "(.vtm) beside its MP3 file.",
         2},
    };
    ReaderFolder folder("vellora-verse-refused");
    ASSERT_TRUE(CopyFileA(folder.File("sound\\fatiha.mp3").c_str(), folder.File("sound\\untimed.mp3").c_str(), FALSE));
    std::string list = folder.Read("sound\\default.qsd");
    std::string entry = "untimed,";
    entry.resize(kSoundEntry, '\0');
    list.replace(kSoundEntry, kSoundEntry, entry);
    folder.Write("sound\\default.qsd", list);
    ASSERT_NE(Start(folder), nullptr);
    Choose(1);
    ASSERT_TRUE(Enabled(kPlay));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        SetControlText(bar, kVerseField, c.typed);
        // Posted: the bar answers with a modal box.
        PostMessageA(bar, WM_COMMAND, kReciteVerse, 0);
        HWND box = WaitForBox(kReaderTitle, 30000);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MessageBoxText(box), c.said);
        AnswerBox(box);
        EXPECT_TRUE(WaitUntil([&] { return Enabled(kPlay); }, 10000)) << "the bar can play its chapter";
        EXPECT_EQ(SendDlgItemMessageA(bar, kChapterList, CB_GETCURSEL, 0, 0), c.chosen);
        EXPECT_EQ(WaitForBox(kReaderTitle, 0), nullptr) << "one box";
    }
    EXPECT_TRUE(Captured().empty()) << "nothing was played";
    EXPECT_TRUE(Answers(main));
    EXPECT_EQ(WaitForBox(kReaderTitle, 0), nullptr) << "no late box";
    EXPECT_EQ(Close(), 0);
}

// The repeat dialog refuses what it cannot repeat with one box that says
// what it takes, and stays open for another try; nothing plays or is kept.
TEST_F(VerseRecitation, TheRepeatDialogSaysWhatItTakes) {
    const char* const kVerses =
        "Type the verses as chapter:verse, both of one chapter, the first one first (113:1 to 113:5).";
    const char* const kTimes = "Repeat 1 to 99 times (or without end), with a pause of 0 to 10 seconds.";
    const struct {
        const char *from, *to, *count, *pause, *said;
    } kCases[] = {
        {"113:2", "113:1", "3", "1", kVerses},   // the first one last
        {"113:1", "114:2", "3", "1", kVerses},   // two chapters
        {"113", "113:2", "3", "1", kVerses},     // a chapter without its verse
        {"113:1", "113:6", "3", "1", kVerses},   // chapter 113 has five verses
        {"113:1", "113:2", "0", "1", kTimes},
        {"113:1", "113:2", "100", "1", kTimes},
        {"113:1", "113:2", "", "1", kTimes},
        {"113:1", "113:2", "3", "10.5", kTimes},
        {"113:1", "113:2", "3", "1.25", kTimes},
        {"113:1", "113:2", "3", "a", kTimes},
    };
    ReaderFolder folder("vellora-verse-repeat-refused");
    UseTestVerseFolder(folder);
    const std::string settingsBefore = folder.Read("recitation.ini");
    ASSERT_NE(Start(folder), nullptr);
    HWND dialog = OpenRepeatDialog();
    ASSERT_NE(dialog, nullptr);
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to + ", " + c.count + " times, pause " + c.pause);
        SetControlText(dialog, kRepeatFrom, c.from);
        SetControlText(dialog, kRepeatTo, c.to);
        SetControlText(dialog, kRepeatCount, c.count);
        SetControlText(dialog, kRepeatPause, c.pause);
        // Posted: the dialog answers with a modal box.
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        HWND box = WaitForBox("Vellora - Recitation", 30000);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MessageBoxText(box), c.said);
        AnswerBox(box);
        EXPECT_TRUE(WaitUntil([&] { return WaitForBox("Vellora - Recitation", 0) == nullptr; }, 5000));
        EXPECT_TRUE(IsWindowVisible(dialog)) << "the dialog stays for another try";
    }
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitForWindowGone(dialog, 10000));
    EXPECT_TRUE(Answers(main));
    EXPECT_TRUE(Captured().empty()) << "nothing was played";
    EXPECT_EQ(folder.Read("recitation.ini"), settingsBefore) << "nothing was kept";
    EXPECT_EQ(Close(), 0);
}

TEST_F(VerseRecitation, RightClickOnAVerseOpensItsMenu) {
    ReaderFolder folder("vellora-verse-menu");
    // Without the sound bar, which would hold the keyboard focus: a right
    // click while another window has it only gives the focus back.
    ASSERT_NE(Start(folder, 4, false), nullptr);
    // The lines of the right page (the English of chapter 1): the verses
    // begin below the title and the invocation.
    RECT right = PageTextArea(main, true);
    std::vector<TextBand> bands = TextBands(right);
    ASSERT_GE(bands.size(), 6u);
    const TextBand verseBand = bands[bands.size() / 2];
    POINT at = {right.left + 60, verseBand.Middle()};
    ScreenToClient(main, &at);
    ClickAt(main, at.x, at.y, true);
    HWND menu = WaitForWindow("#32768", nullptr, 10000);
    ASSERT_NE(menu, nullptr) << "the verse's context menu";
    SaveXScreenshot(UnixOutput("verse-menu.png"));
    // "Copy verse" (its key C) puts the verse on the clipboard.
    EmptyTheClipboard();
    PostMessageA(menu, WM_CHAR, 'c', 0);
    std::string copied;
    WaitUntil([&] { return !(copied = ClipboardText()).empty(); }, 10000);
    EXPECT_EQ(copied.rfind("[1.", 0), 0u) << copied;
    EXPECT_EQ(copied.find("[1.", 3), std::string::npos) << "one verse: " << copied;
    // A right click beside the text still opens the chapter dialog.
    POINT outside = {BookCorner(main).x + 400, BookCorner(main).y + 505};
    ScreenToClient(main, &outside);
    ClickAt(main, outside.x, outside.y, true);
    HWND chapters = WaitForDialog("Vellora - Qur'an Chapters ( Surahs )");
    EXPECT_NE(chapters, nullptr) << "the jump-to-chapter dialog";
    if (chapters) PostMessageA(chapters, WM_COMMAND, IDCANCEL, 0);
}

}  // namespace

namespace {

// The verse menu's "Recite from here": the verse the menu was opened on (as
// its "Copy verse" names it) is the first one marked, and the device gets the
// samples from that verse's start.
TEST_F(VerseRecitation, ReciteFromHereOnAVerseOfThePage) {
    ReaderFolder folder("vellora-verse-here");
    ASSERT_NE(Start(folder, 4, false), nullptr);   // the bar hidden: the book keeps the focus
    bar = FindWindowA("Sound", "Vellora - Sound bar");
    ASSERT_NE(bar, nullptr);
    StopEnd();
    const std::vector<int> starts = TimingStarts(folder.Read("sound\\fatiha.vtm"));
    ASSERT_EQ(starts.size(), 7u);
    RECT right = PageTextArea(main, true);
    std::vector<TextBand> bands = TextBands(right);
    ASSERT_GE(bands.size(), 10u);
    POINT at = {right.left + 60, bands[bands.size() * 2 / 3].Middle()};
    ScreenToClient(main, &at);

    auto openMenu = [&] {
        ClickAt(main, at.x, at.y, true);
        return WaitForWindow("#32768", nullptr, 10000);
    };
    HWND menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EmptyTheClipboard();
    PostMessageA(menu, WM_CHAR, 'c', 0);   // Copy verse
    std::string copied;
    WaitUntil([&] { return !(copied = ClipboardText()).empty(); }, 10000);
    int chapter = 0, verse = 0;
    ASSERT_EQ(sscanf(copied.c_str(), "[%d.%d]", &chapter, &verse), 2) << copied;
    ASSERT_EQ(chapter, 1);
    ASSERT_GE(verse, 2) << "a verse after the first";
    ASSERT_TRUE(WaitForWindowGone(menu, 5000));

    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    PostMessageA(menu, WM_CHAR, 'r', 0);   // Recite from here
    const std::string first = "1:" + std::to_string(verse);
    EXPECT_TRUE(WaitUntil([&] { return Verse() == first; }, 10000)) << Verse();
    EXPECT_TRUE(WaitUntil([&] { return Enabled(kPlay); }, 120000)) << "recited to the chapter's end";

    const std::string decoded = Decoded(std::string(VELLORA_PROGRAM_DIR_UNIX) + "/sound/fatiha.mp3");
    const size_t from = ((size_t)starts[verse - 1] * kRate + 999) / 1000 * 2;
    const std::string wanted = decoded.substr(from);
    std::string played;
    WaitUntil([&] { return (played = Captured()).size() >= wanted.size(); }, 10000);
    ASSERT_GE(played.size(), 4096u);
    EXPECT_EQ(played.compare(0, 4096, wanted, 0, 4096), 0) << "the first samples are verse " << verse << "'s";
    EXPECT_NE(MatchWithDeviceSilence(played, 0, wanted, nullptr), std::string::npos);
}

}  // namespace
