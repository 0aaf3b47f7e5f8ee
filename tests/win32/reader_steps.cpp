// The installed reader through its windows, started once as the shortcut
// starts it: the book, its pages and chapters, a second language, search,
// underlines, copy, the prayer timetable, the text and HTML exports,
// printing, recitation and the sound list, and its exit. What it writes is
// kept for the comparison with the other build.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>
#include <winspool.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "book_on_screen.h"
#include "build_steps.h"
#include "played_samples.h"
#include "file_printer.h"
#include "month_timetable.h"
#include "reader_folder.h"

namespace {

enum {
    kOpenTranslations = 50004, kPageSetup = 50005, kPrint = 50006, kCopyChapter = 50103, kSaveAsText = 50105,
    kSaveUnderlinesAs = 50002, kSoundBarCommand = 50201, kSearch = 50301, kPrayers = 50303, kJumpToChapter = 50401,
    kHtmlExport = 50403, kUnderlineCursor = 50410,
};
const int kFileNameBox = 1148;   // the file dialogs' name field
const char kPrinter[] = "Vellora Steps Printer";

std::string InProgram(const std::string& relative) { return std::string(kProgramFolder) + "\\" + relative; }

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)tolower(c); });
    return s;
}

HFONT PageNumberFont() { return CreateFontA(15, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, FF_SWISS, 0); }

// The page numbers "-- right --" and "-- left --" show at the foot of the spread.
bool ShowsSpread(int right) {
    HFONT font = PageNumberFont();
    bool shown = ScreenShowsText(font, "-- " + std::to_string(right) + " --", RECT{500, 500, 700, 600}) &&
                 ScreenShowsText(font, "-- " + std::to_string(right + 1) + " --", RECT{100, 500, 300, 600});
    DeleteObject(font);
    return shown;
}

// The reader's main window once shown; 0 when the reader ended first.
HWND WaitForReaderWindow(const DrivenProgram& reader, int timeoutMs) {
    HWND main = 0;
    WaitUntil(
        [&] {
            main = FindWindowA(kReaderTitle, kReaderTitle);
            if (main && IsWindowVisible(main)) return true;
            main = 0;
            return WaitForSingleObject(reader.process.hProcess, 0) == WAIT_OBJECT_0;
        },
        timeoutMs, 100);
    return main;
}

// Both pages carry lines, and the book has stood still for a moment: the
// reader has laid out and drawn the spread.
bool WaitForBookDrawn(HWND main, int timeoutMs = 60000) {
    std::vector<unsigned> before;
    int still = 0;
    return WaitUntil(
        [&] {
            if (TextBands(PageTextArea(main, true)).size() < 5 || TextBands(PageTextArea(main, false)).size() < 5)
                return false;
            std::vector<unsigned> now = ScreenArea(BookArea(main));
            still = now == before ? still + 1 : 0;
            before.swap(now);
            return still >= 2;
        },
        timeoutMs, 250);
}

// Answers a file dialog of the reader with a path.
bool Choose(const BuildRun& run, const char* title, const std::string& path) {
    HWND dialog = WaitForWindow("#32770", title, 30000, &run.reader);
    if (!dialog) return false;
    Sleep(300);
    SetControlText(dialog, kFileNameBox, path);
    AnswerBox(dialog, IDOK);
    return WaitUntil([&] { return !IsWindow(dialog); }, 10000);
}

// Sends a dialog a button's command and returns when it has handled it.
void Press(HWND dialog, int id) {
    DWORD_PTR ignored;
    SendMessageTimeoutA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(dialog, id), SMTO_NORMAL,
                        120000, &ignored);
}

HWND WaitForDialog(const BuildRun& run, const char* caption, int timeoutMs = 30000) {
    return WaitForWindow(nullptr, caption, timeoutMs, &run.reader);
}

// Picks a chapter in the chapters dialog (the list's row, from 0).
bool JumpToChapter(const BuildRun& run, int row) {
    PostCommand(run.main, kJumpToChapter);
    HWND dialog = WaitForDialog(run, "Vellora - Qur'an Chapters ( Surahs )");
    if (!dialog) return false;
    HWND list = GetDlgItem(dialog, 101);
    if (!WaitUntil([&] { return ListViewCount(list) == 114; }, 10000)) return false;
    if (!ListViewSelect(list, row)) return false;
    AnswerBox(dialog, IDOK);
    return !IsWindow(dialog) && WaitForBookDrawn(run.main);
}

std::string Shot(const BuildRun& run, const std::string& name) {
    std::string path = run.KeptUnix("screens/" + name + ".png");
    SaveXScreenshot(path);
    return path;
}

void StartsAndShowsChapterOne(BuildRun& run) {
    const Build& build = *run.build;
    ASSERT_TRUE(run.installed);
    // As the shortcut starts it: in its folder.
    ASSERT_TRUE(StartProgram(InProgram("vellora.exe"), kProgramFolder, &run.reader));
    BOOL wow64 = FALSE;
    IsWow64Process(run.reader.process.hProcess, &wow64);
    EXPECT_EQ(wow64 != FALSE, build.thirtyTwoBit) << "the reader runs as a program of its build's word size";
    run.main = WaitForReaderWindow(run.reader, 120000);
    ASSERT_NE(run.main, nullptr) << "the reader's window";
    ASSERT_TRUE(WaitForBookDrawn(run.main)) << "the book drawn";

    std::string shot = Shot(run, "chapter-1");
    std::string title = Lower(ReadTextInPicture(shot, 420, 105, 370, 45));
    EXPECT_NE(title.find("opener"), std::string::npos) << title;
    std::string right = Lower(ReadTextInPicture(shot, 410, 150, 380, 400));
    for (const char* words : {"praise", "lord of the worlds", "sovereign of the day", "straight path"})
        EXPECT_NE(right.find(words), std::string::npos) << words << " in: " << right;
    std::string arabic = ReadTextInPicture(shot, 5, 180, 390, 330, "ara");
    EXPECT_NE(arabic.find("\xD8\xA7\xD9\x84\xD9\x84\xD9\x87"), std::string::npos) << "the Arabic page: " << arabic;
    EXPECT_TRUE(ShowsSpread(4)) << "pages 4 and 5";

    std::vector<unsigned> book = ScreenArea(BookArea(run.main));
    run.chapterOneScreen.assign((const char*)book.data(), book.size() * sizeof book[0]);
}

void TurnsPagesForwardAndBack(BuildRun& run) {
    ASSERT_TRUE(run.ReaderUp());
    ClickAt(run.main, 200, 300);   // the left half turns forward
    EXPECT_TRUE(WaitUntil([] { return ShowsSpread(6); }, 30000)) << "pages 6 and 7";
    ASSERT_TRUE(WaitForBookDrawn(run.main));
    ClickAt(run.main, 600, 300);   // the right half turns back
    EXPECT_TRUE(WaitUntil([] { return ShowsSpread(4); }, 30000)) << "pages 4 and 5 again";
    ASSERT_TRUE(WaitForBookDrawn(run.main));
}

void JumpsToAChapter(BuildRun& run) {
    ASSERT_TRUE(run.ReaderUp());
    ASSERT_TRUE(JumpToChapter(run, 2));
    std::string title = Lower(ReadTextInPicture(Shot(run, "chapter-3"), 410, 90, 380, 60));
    EXPECT_NE(title.find("family of imran"), std::string::npos) << title;
}

void SearchesAndShowsTheHit(BuildRun& run) {
    enum { kSearchText = 100, kNextHit = 107, kStatus = 120, kMatchWord = 130, kMatchNearest = 131, kMatchSmart = 132 };
    ASSERT_TRUE(run.ReaderUp());
    PostCommand(run.main, kSearch);
    HWND dialog = WaitForWindow(kReaderDialogClass, "Vellora - Search", 30000, &run.reader);
    ASSERT_NE(dialog, nullptr);
    for (int id : {kMatchWord, kMatchNearest, kMatchSmart})
        EXPECT_EQ(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0), BST_CHECKED);
    SetControlUnicodeText(dialog, kSearchText, u"WHISPERER");
    Press(dialog, IDOK);
    EXPECT_EQ(ControlText(dialog, kStatus), "Total cases found = 1");
    SetControlUnicodeText(dialog, kSearchText, u"Merciful");
    Press(dialog, IDOK);
    std::string many = ControlText(dialog, kStatus);
    EXPECT_EQ(many.rfind("Total cases found = ", 0), 0u) << many;
    EXPECT_GT(atoi(many.c_str() + 20), 100) << many;
    WriteAll(run.Kept("search.txt"), many + "\n");

    SetControlUnicodeText(dialog, kSearchText, u"whisperer");
    Press(dialog, IDOK);
    ASSERT_EQ(ControlText(dialog, kStatus), "Total cases found = 1");
    Press(dialog, kNextHit);
    EXPECT_EQ(ControlText(dialog, kStatus), "Case 1 of total 1");
    int red = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            red = 0;
            for (bool rightPage : {true, false})
                for (unsigned c : ScreenArea(PageTextArea(run.main, rightPage))) red += IsRed(c) ? 1 : 0;
            return red > 30;
        },
        30000))
        << "the hit shown in the search colour";
    Shot(run, "search-hit");
    Press(dialog, IDCANCEL);
    WaitUntil([&] { return !IsWindow(dialog); }, 10000);
}

// The text bands of an area that show in the underline colour.
std::vector<int> BlueBands(RECT area, const std::vector<TextBand>& bands) {
    std::vector<int> blue;
    for (size_t i = 0; i < bands.size(); i++)
        if (CountInBand(area, bands[i], IsBlue) > 30) blue.push_back((int)i);
    return blue;
}

void UnderlinesTwoLinesAndSavesThem(BuildRun& run) {
    ASSERT_TRUE(run.ReaderUp());
    ASSERT_TRUE(JumpToChapter(run, 0));
    ASSERT_TRUE(WaitUntil([] { return ShowsSpread(4); }, 10000));
    RECT right = PageTextArea(run.main, true);
    std::vector<TextBand> bands = TextBands(right);
    ASSERT_GE(bands.size(), 14u);
    ASSERT_TRUE(BlueBands(right, bands).empty());
    PostCommand(run.main, kUnderlineCursor);
    Sleep(300);
    // Two lines of verses: [1.2]'s first and [1.4]'s.
    std::vector<int> expected;
    for (int band : {6, 10}) {
        POINT at = {right.left + 120, bands[band].Middle()};
        ScreenToClient(run.main, &at);
        ClickAt(run.main, at.x, at.y);
        expected.push_back(band);
        std::vector<int> blue;
        EXPECT_TRUE(WaitUntil([&] { return (blue = BlueBands(right, bands)).size() >= expected.size(); }, 10000));
        EXPECT_EQ(blue, expected) << "the clicked lines underlined, and no other";
    }
    PostCommand(run.main, kUnderlineCursor);
    Shot(run, "underlined");

    PostCommand(run.main, kSaveUnderlinesAs);
    std::string marks = WorkFolder() + "\\marks.sav";
    ASSERT_TRUE(Choose(run, "Save As", marks));
    std::string saved;
    WaitUntil([&] { return !(saved = ReadAll(marks)).empty(); }, 10000);
    ASSERT_GT(saved.size(), 644u);
    EXPECT_EQ(Int32At(saved, 0), 16789) << "the signature";
    EXPECT_EQ(std::count(saved.begin() + 4, saved.end() - 640, '\xff'), 2) << "two lines marked";
}

void CopiesTheChapter(BuildRun& run) {
    ASSERT_TRUE(run.ReaderUp());
    CopyWithCommand(run.main, kCopyChapter);
    // Both pages' chapter: the English, then the exact Arabic, which only
    // the clipboard's Unicode text carries.
    std::string chapter = Utf8Of(ClipboardUnicodeText());
    EXPECT_EQ(chapter.find("The Opener - Al-Fatihah\r\n"), 0u) << chapter.substr(0, 100);
    EXPECT_NE(chapter.find("\r\n[1.1] In the name of Allah, the Entirely Merciful, the Especially Merciful\r\n"),
              std::string::npos);
    EXPECT_NE(chapter.find("\r\n[1.7] The path of those upon whom"), std::string::npos);
    EXPECT_NE(chapter.find(" [1.7]"), std::string::npos) << "the Arabic verses, labelled at their end";
    EXPECT_EQ(chapter.find("[2.1]"), std::string::npos) << "chapter 1 only";
    WriteAll(run.Kept("chapter-copied.txt"), chapter);
}

void ShowsRussianBesideTheArabic(BuildRun& run) {
    ASSERT_TRUE(run.ReaderUp());
    PostCommand(run.main, kOpenTranslations);
    HWND dialog = WaitForDialog(run, "Vellora - The Holy Qur'an translations");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ControlText(dialog, 102), "engtext.tx_");
    EXPECT_EQ(ControlText(dialog, 202), "uthmtext.tx_");
    PressButton(dialog, 101);   // slot 1's Select
    ASSERT_TRUE(Choose(run, "Open", "rustext.tx_"));
    EXPECT_TRUE(WaitUntil([&] { return ControlText(dialog, 103) == "RUSSIAN"; }, 10000));
    EXPECT_EQ(ControlText(dialog, 203), "ARABIC");
    AnswerBox(dialog, IDOK);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    // The reload keeps the reading place: chapter 1, now in Russian.
    ASSERT_TRUE(WaitForBookDrawn(run.main, 120000));
    EXPECT_TRUE(ShowsSpread(4));
    std::string shot = Shot(run, "russian");
    std::string right = ReadTextInPicture(shot, 410, 150, 380, 400, "rus");
    for (const char* word : {"\xD0\x90\xD0\xBB\xD0\xBB\xD0\xB0\xD1\x85\xD0\xB0",   // Аллаха
                             "\xD0\x9C\xD0\xB8\xD0\xBB\xD0\xBE\xD1\x81\xD0\xB5\xD1\x80\xD0\xB4\xD0\xBD"
                             "\xD0\xBE\xD0\xB3\xD0\xBE"})   // Милосердного
        EXPECT_NE(right.find(word), std::string::npos) << word << " in: " << right;
    std::string arabic = ReadTextInPicture(shot, 5, 180, 390, 330, "ara");
    EXPECT_NE(arabic.find("\xD8\xA7\xD9\x84\xD9\x84\xD9\x87"), std::string::npos) << "the Arabic page: " << arabic;
}

void WritesAMonthsPrayerTimetable(BuildRun& run) {
    enum { kTabs = 80, kCreate = 108, kZone = 106, kLatitude = 100, kLongitude = 101, kTown = 104, kTimetableText = 99 };
    ASSERT_TRUE(run.ReaderUp());
    PostCommand(run.main, kPrayers);
    HWND dialog = WaitForWindow(kReaderDialogClass, "Vellora - Islamic prayers", 30000, &run.reader);
    ASSERT_NE(dialog, nullptr);
    HWND tabs = GetDlgItem(dialog, kTabs);
    auto shownPage = [&] { return FindWindowExA(tabs, 0, kReaderDialogClass, 0); };
    ASSERT_TRUE(WaitUntil([&] { return shownPage() != 0; }, 10000));
    HWND options = shownPage();
    ASSERT_NE(GetDlgItem(options, kCreate), nullptr);
    SetControlText(options, kLatitude, "21.42");
    SetControlText(options, kLongitude, "39.83");
    SetControlText(options, kTown, "Makkah");
    SetControlText(options, kZone, "3");
    SYSTEMTIME today;
    GetLocalTime(&today);
    Press(options, kCreate);
    HWND view = 0;
    EXPECT_TRUE(WaitUntil([&] { return (view = shownPage()) && GetDlgItem(view, kTimetableText); }, 10000));
    std::string written = ReadAll(InProgram("PrayingTimes.txt"));
    EXPECT_EQ(written, BuildMonthTimetable(3, 39.83, 21.42, today.wYear, today.wMonth)) << "this month's timetable";
    if (view) {
        EXPECT_EQ(ControlText(view, kTimetableText), written);
    }
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 10000));
}

// What msexpand makes of a translation, without its notice: what the text export keeps.
std::string ExportedText(const std::string& unixTranslation, const BuildRun& run) {
    std::string expanded = run.KeptUnix("msexpand.txt");
    if (RunUnixCommand("/usr/bin/msexpand < '" + unixTranslation + "' > " + expanded, 60000) != 0) return "";
    std::string text = ReadAll(WindowsPathOfUnix(expanded));
    DeleteFileA(WindowsPathOfUnix(expanded).c_str());
    size_t second = text.find('@', text.find('@') + 1);
    std::string kept;
    for (char c : text.substr(second + 1))
        if (c != '@') kept += c;
    return kept;
}

void ExportsATranslationAsText(BuildRun& run) {
    ASSERT_TRUE(run.ReaderUp());
    PostCommand(run.main, kSaveAsText);
    ASSERT_TRUE(Choose(run, "Select The Qur'an compressed file to save as text file", InProgram("qtext\\engtext.tx_")));
    HWND box = WaitForMessageBox(run.reader, kReaderTitle, 120000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "The Qur'an was successfuly saved in a file:\n" + InProgram("qtext\\engtext.txt"));
    AnswerBox(box);
    EXPECT_EQ(ReadAll(InProgram("qtext\\engtext.txt")),
              ExportedText(run.build->programDirUnix + "/qtext/engtext.tx_", run));
}

void ExportsTheHtmlPages(BuildRun& run) {
    enum { kFolder = 100, kImage = 101, kSearchEngine = 120, kLevel = 124 };
    ASSERT_TRUE(run.ReaderUp());
    PostCommand(run.main, kHtmlExport);
    HWND dialog = WaitForWindow(kReaderDialogClass, "Vellora - Create HTML pages", 30000, &run.reader);
    ASSERT_NE(dialog, nullptr);
    std::string site = WorkFolder() + "\\html";
    SetControlText(dialog, kImage, "");
    SetControlText(dialog, kFolder, site);
    if (SendDlgItemMessageA(dialog, kSearchEngine, BM_GETCHECK, 0, 0) != BST_CHECKED)
        SendMessageA(GetDlgItem(dialog, kSearchEngine), BM_CLICK, 0, 0);
    SendDlgItemMessageA(dialog, kLevel, CB_SETCURSEL, 1, 0);   // LEVEL 2
    PressButton(dialog, IDOK);
    HWND box = WaitForMessageBox(run.reader, kReaderTitle, 300000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "EllhamduliAllah, Holy Qur'an pages was successfuly created");
    AnswerBox(box);
    box = WaitForMessageBox(run.reader, kReaderTitle, 5000);   // no browser starts here
    if (box) AnswerBox(box);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, 10000));
    int pages = 0;
    for (auto& entry : std::filesystem::directory_iterator(site)) pages += entry.path().extension() == ".html";
    EXPECT_EQ(pages, 115);
}

// A PostScript printer writing to a file, for programs of both word sizes:
// Windows keeps a printer driver per processor architecture.
bool InstallPrinter(const std::string& port) {
    if (!InstallFilePrinter(kPrinter, port, false)) return false;
    char folder[MAX_PATH];
    DWORD needed;
    if (!GetPrinterDriverDirectoryA(nullptr, (char*)"Windows NT x86", 1, (BYTE*)folder, sizeof folder, &needed))
        return false;
    std::string ppd = std::string(folder) + "\\" + kPrinter + ".ppd";
    WriteAll(ppd, FilePrinterPpd(false));
    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = (char*)kPrinter;
    driver.pEnvironment = (char*)"Windows NT x86";
    driver.pDriverPath = (char*)"wineps.drv";
    driver.pConfigFile = (char*)"wineps.drv";
    driver.pDataFile = (char*)ppd.c_str();
    return AddPrinterDriverExA(nullptr, 3, (BYTE*)&driver, APD_COPY_NEW_FILES);
}

void PrintsChapterOne(BuildRun& run) {
    enum { kChapter = 113 };
    ASSERT_TRUE(run.ReaderUp());
    std::string output = WorkFolderUnix() + "/printed.ps";
    DeleteFileA(WindowsPathOfUnix(output).c_str());
    ASSERT_TRUE(InstallPrinter(output));
    PostCommand(run.main, kPageSetup);
    HWND setup = WaitForWindow(kReaderDialogClass, "Vellora - Page Setup / Print", 30000, &run.reader);
    ASSERT_NE(setup, nullptr);
    SendMessageA(GetDlgItem(setup, kChapter), BM_CLICK, 0, 0);
    AnswerBox(setup, IDOK);
    PostCommand(run.main, kPrint);
    HWND dialog = WaitForWindow("#32770", "Print", 30000, &run.reader);
    ASSERT_NE(dialog, nullptr);
    Sleep(300);
    AnswerBox(dialog, IDOK);
    long long size = -1;
    EXPECT_TRUE(WaitUntil(
        [&] {
            if (!IsWindowEnabled(run.main) || FindWindowA(kReaderDialogClass, "Vellora - Print")) return false;
            std::error_code error;
            long long now = (long long)std::filesystem::file_size(WindowsPathOfUnix(output), error);
            bool settled = !error && now > 0 && now == size;
            size = error ? -1 : now;
            return settled;
        },
        300000, 500))
        << "the printout written";
    std::string printed = ReadAll(WindowsPathOfUnix(output));
    size_t pages = 0;
    for (size_t at = printed.find("\n%%Page:"); at != std::string::npos; at = printed.find("\n%%Page:", at + 1)) pages++;
    EXPECT_GE(pages, 1u) << "chapter 1's pages";
}

// The sound bar's controls.
enum { kChapterList = 401, kPlay = 402, kEndMode = 404, kSoundOptions = 405, kTrackbar = 407 };

HWND ShownSoundBar(const BuildRun& run) {
    HWND bar = FindWindowA("Sound", "Vellora - Sound bar");
    if (bar && !IsWindowVisible(bar)) {
        PostCommand(run.main, kSoundBarCommand);
        WaitUntil([&] { return IsWindowVisible(bar) != 0; }, 10000);
    }
    return bar;
}

void PlaysChapterOne(BuildRun& run) {
    ASSERT_TRUE(run.ReaderUp());
    HWND bar = ShownSoundBar(run);
    ASSERT_NE(bar, nullptr);
    HWND list = GetDlgItem(bar, kChapterList);
    ASSERT_TRUE(WaitUntil([&] { return SendMessageA(list, CB_GETCOUNT, 0, 0) == 115; }, 10000));
    SendMessageA(list, CB_SETCURSEL, 1, 0);
    SendMessageA(bar, WM_COMMAND, MAKEWPARAM(kChapterList, CBN_SELENDOK), (LPARAM)list);
    ASSERT_TRUE(IsWindowEnabled(GetDlgItem(bar, kPlay))) << "chapter 1 has its recitation";
    for (int i = 0; i < 3 && ControlText(bar, kEndMode) != "Stop-End"; i++) SendMessageA(bar, WM_COMMAND, kEndMode, 0);
    ASSERT_EQ(ControlText(bar, kEndMode), "Stop-End");

    std::string captured = WorkFolderUnix() + "/played.raw";
    DeleteFileA(WindowsPathOfUnix(captured).c_str());
    SendMessageA(bar, WM_COMMAND, kPlay, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(bar, kPlay))) << "playing";
    int highest = 0;
    EXPECT_TRUE(WaitUntil(
        [&] {
            highest = std::max(highest, (int)SendMessageA(GetDlgItem(bar, kTrackbar), TBM_GETPOS, 0, 0));
            return IsWindowEnabled(GetDlgItem(bar, kPlay)) != 0;
        },
        300000))
        << "the recitation ends";
    EXPECT_GT(highest, 16) << "the trackbar moved";

    // The samples played are those Debian's mpg123 decodes from the file,
    // in order, then silence to the end of the last buffer. Where the
    // player's next buffer came late (a busy machine, an emulated program)
    // the device has played silence of its own between them.
    std::string reference = WorkFolderUnix() + "/fatiha.pcm";
    ASSERT_EQ(RunUnixCommand("/usr/bin/mpg123 -q -s '" + run.build->programDirUnix + "/sound/fatiha.mp3' > " + reference,
                             120000),
              0);
    std::string decoded = ReadAll(WindowsPathOfUnix(reference)), played = ReadAll(WindowsPathOfUnix(captured));
    DeleteFileA(WindowsPathOfUnix(reference).c_str());
    ASSERT_GT(decoded.size(), 1000000u);
    PlayedMatch match = FollowThroughDeviceSilence(played, 0, decoded);
    size_t i = match.wantedMatched, j = match.playedEnd, gaps = match.gaps;
    EXPECT_EQ(i, decoded.size()) << "the played samples part from mpg123's at decoded byte " << i << ", played byte " << j;
    EXPECT_EQ(played.find_first_not_of('\0', j), std::string::npos) << "then silence";
    EXPECT_LT(gaps, 20u) << "silences the device put between late buffers";
    ::testing::Test::RecordProperty("silences", (int)gaps);
}

void AddsARecitationToTheSoundList(BuildRun& run) {
    ASSERT_TRUE(run.ReaderUp());
    HWND bar = ShownSoundBar(run);
    ASSERT_NE(bar, nullptr);
    std::string shipped = ReadAll(InProgram("sound\\default.qsd"));
    ASSERT_EQ(shipped.size(), 29640u);
    std::string recitation = WorkFolder() + "\\recite.mp3";
    ASSERT_TRUE(CopyFileA(InProgram("sound\\fatiha.mp3").c_str(), recitation.c_str(), FALSE));

    PostMessageA(bar, WM_COMMAND, kSoundOptions, 0);
    HWND dialog = WaitForDialog(run, "Vellora - sound files");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ControlText(dialog, 110), "default.qsd");
    HWND list = GetDlgItem(dialog, 101);
    ASSERT_TRUE(WaitUntil([&] { return ListViewCount(list) == 114; }, 10000));
    ASSERT_TRUE(ListViewSelect(list, 1));
    RECT row = ListViewItemRect(list, 1);
    char command[160];
    snprintf(command, sizeof command, "/usr/bin/xdotool mousemove %ld %ld click --repeat 2 --delay 80 1",
             (long)(row.left + 30), (long)((row.top + row.bottom) / 2));
    RunUnixCommand(command, 10000);
    HWND sura = WaitForDialog(run, "MP3 sound list, Sura: 2. AL BAQARAH");
    ASSERT_NE(sura, nullptr);
    PressButton(sura, IDOK);   // Add
    ASSERT_TRUE(Choose(run, "The Qur'an sura: 2. AL BAQARAH", recitation));
    EXPECT_TRUE(WaitUntil([&] { return SendDlgItemMessageA(sura, 150, LB_GETCOUNT, 0, 0) == 1; }, 10000));
    AnswerBox(sura, 9);        // Exit
    AnswerBox(dialog, IDOK);   // OK - Save
    std::string saved;
    EXPECT_TRUE(WaitUntil([&] { return (saved = ReadAll(InProgram("sound\\default.qsd"))) != shipped; }, 10000));
    ASSERT_EQ(saved.size(), 29640u);
    EXPECT_STREQ(saved.c_str() + 260, "recite,");
    EXPECT_TRUE(std::filesystem::exists(InProgram("sound\\RECITE.MP3"))) << "moved into the sound folder";
}

void ExitsAndSavesItsConfiguration(BuildRun& run) {
    ASSERT_TRUE(run.ReaderUp());
    std::string before = ReadAll(InProgram("vellora.cfg"));
    PostMessageA(run.main, WM_CLOSE, 0, 0);
    long code = -1;
    WaitUntil(
        [&] {
            HWND box = WaitForWindow("#32770", nullptr, 0, &run.reader);
            if (box) {
                ADD_FAILURE() << "asked at exit: " << MessageBoxText(box);
                AnswerBox(box, IDNO);
            }
            return (code = WaitForExit(&run.reader, 0)) != -1;
        },
        60000, 200);
    EXPECT_EQ(code, 0);
    StopProgram(&run.reader);
    run.main = 0;
    std::string cfg = ReadAll(InProgram("vellora.cfg"));
    ASSERT_EQ(cfg.size(), 2647u);
    EXPECT_NE(cfg, before) << "the reading place and choices saved";
    EXPECT_STREQ(cfg.c_str() + kSlot1File, "rustext.tx_");
    EXPECT_EQ(Int32At(cfg, kCurrentPage), 4);
}

// Moves what the reader wrote, in its folder and in the user's, to where the
// build's files are kept, so that the uninstaller finds its folder as it
// left it.
void KeepsWhatTheReaderWrote(BuildRun& run) {
    std::error_code error;
    auto keep = [&](const std::string& from, const std::string& relative) {
        std::filesystem::path to = run.Kept(relative);
        std::filesystem::create_directories(to.parent_path(), error);
        std::filesystem::rename(from, to, error);
        if (error) {
            std::filesystem::copy(from, to, std::filesystem::copy_options::recursive, error);
            EXPECT_FALSE(error) << from << ": " << error.message();
            std::filesystem::remove_all(from, error);
        }
    };
    for (const char* written : {"vellora.cfg", "PrayingTimes.txt", "qtext\\engtext.txt", "sound\\default.qsd",
                                "sound\\RECITE.MP3"}) {
        EXPECT_TRUE(std::filesystem::exists(InProgram(written))) << written;
        keep(InProgram(written), written);
    }
    for (const char* written : {"marks.sav", "html", "printed.ps", "played.raw"}) {
        EXPECT_TRUE(std::filesystem::exists(WorkFolder() + "\\" + written)) << written;
        keep(WorkFolder() + "\\" + written, written);
    }
    // What the uninstaller removes must be there for it.
    CopyFileA((run.build->programDir + "\\vellora.cfg").c_str(), InProgram("vellora.cfg").c_str(), FALSE);
    CopyFileA((run.build->programDir + "\\sound\\default.qsd").c_str(), InProgram("sound\\default.qsd").c_str(), FALSE);
}

}  // namespace

const std::vector<Step> kReaderSteps = {
    {"StartsAndShowsChapterOne", StartsAndShowsChapterOne},
    {"TurnsPagesForwardAndBack", TurnsPagesForwardAndBack},
    {"JumpsToAChapter", JumpsToAChapter},
    {"SearchesAndShowsTheHit", SearchesAndShowsTheHit},
    {"UnderlinesTwoLinesAndSavesThem", UnderlinesTwoLinesAndSavesThem},
    {"CopiesTheChapter", CopiesTheChapter},
    {"ShowsRussianBesideTheArabic", ShowsRussianBesideTheArabic},
    {"WritesAMonthsPrayerTimetable", WritesAMonthsPrayerTimetable},
    {"ExportsATranslationAsText", ExportsATranslationAsText},
    {"ExportsTheHtmlPages", ExportsTheHtmlPages},
    {"PrintsChapterOne", PrintsChapterOne},
    {"PlaysChapterOne", PlaysChapterOne},
    {"AddsARecitationToTheSoundList", AddsARecitationToTheSoundList},
    {"ExitsAndSavesItsConfiguration", ExitsAndSavesItsConfiguration},
    {"KeepsWhatTheReaderWrote", KeepsWhatTheReaderWrote},
};
