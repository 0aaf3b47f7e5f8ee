// The reader when things go wrong around it: a program folder it cannot
// write, a full disk, being killed while it saves, no sound device, no
// browser, a translation damaged while it runs. Each time it says so, keeps
// the files it had whole and goes on.
// The drives R:, S: and F: come from the Wine session (fault-drives.sh).
#include <gtest/gtest.h>

#include <windows.h>

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <string>
#include <vector>

#include "book_on_screen.h"
#include "reader_session.h"
#include "window_driver.h"
#include "command_ids.h"

namespace {

namespace fs = std::filesystem;

enum { kSoundBarShown = 1543, kChapterList = 401, kPlay = 402 };
const char kSaveAsTextTitle[] = "Select The Qur'an compressed file to save as text file";

bool FaultDrivesPrepared() {
    const char* prepared = getenv("VELLORA_FAULT_DRIVES");
    return prepared && strcmp(prepared, "1") == 0;
}
const char kNoDrives[] = "the Wine session has no fault drives (tests/harness/fault-drives.sh needs root)";

// Expanded translations left in the temporary folder.
std::vector<std::string> TemporaryCopies() {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp)) {
        std::string name = entry.path().filename().string();
        if (name.rfind("vellora-", 0) == 0 && entry.path().extension() == ".txa") names.push_back(name);
    }
    return names;
}

// Files below folder whose names end in one of the given extensions: the
// half-written ".new" files and expanded ".txa" copies a save may leave.
std::vector<std::string> Leftovers(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        std::string extension = entry.path().extension().string();
        if (extension == ".new" || extension == ".txa") found.push_back(entry.path().string());
    }
    return found;
}

std::string Joined(const std::vector<std::string>& texts) {
    std::string all;
    for (const std::string& text : texts) all += "[" + text + "] ";
    return all;
}

void ExpectBookShown(HWND main) {
    EXPECT_GE(TextBands(PageTextArea(main, true)).size(), 10u) << "the right page shows its lines";
    EXPECT_GE(TextBands(PageTextArea(main, false)).size(), 10u) << "the left page shows its lines";
}

// The box says text and is answered OK.
void ExpectBoxSays(HWND box, const std::string& text) {
    ASSERT_NE(box, nullptr) << "no message box saying: " << text;
    EXPECT_EQ(MessageBoxText(box), text);
    AnswerBox(box);
}

// A reader run whose start-up messages are kept for the test to check.
class ReaderFaults : public ReaderSession {
protected:
    bool StartFrom(const std::string& folder) {
        startMessages.clear();
        return StartIn(folder, &startMessages) != 0;
    }
    // An ordinary end: no message and exit code 0.
    void ExpectQuietClose() {
        std::vector<std::string> said;
        EXPECT_EQ(Close(&said), 0);
        EXPECT_TRUE(said.empty()) << Joined(said);
    }
    HWND OpenAbout() { return OpenDialog(kCommandAbout, "Vellora - About"); }
    std::vector<std::string> startMessages;
};

// Fills the drive that holds path with one file, to its last byte.
bool FillDrive(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS, 0, 0);
    if (file == INVALID_HANDLE_VALUE) return false;
    std::string block(1 << 20, 'f');
    for (DWORD size = 1 << 20; size >= 1; size /= 2) {
        DWORD written = 0;
        while (WriteFile(file, block.data(), size, &written, 0) && written == size) {
        }
    }
    CloseHandle(file);
    return true;
}

bool CanWriteAFile(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS, 0, 0);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool wrote = WriteFile(file, "x", 1, &written, 0) && written == 1 && FlushFileBuffers(file);
    CloseHandle(file);
    DeleteFileA(path.c_str());
    return wrote;
}

TEST_F(ReaderFaults, AReadOnlyProgramFolderStillOpensTheBookAndKeepsItsConfiguration) {
    ASSERT_TRUE(FaultDrivesPrepared()) << kNoDrives;
    // Laid out through S:, run from R:, the same folder mounted read-only.
    ReaderFolder staged("vellora-readonly", "S:\\");
    PrepareQuietStart(staged);
    const std::string configuration = staged.Read("vellora.cfg");
    const std::string folder = "R:\\vellora-readonly";
    ASSERT_FALSE(CanWriteAFile(folder + "\\probe")) << "R: must refuse writing";

    ASSERT_TRUE(StartFrom(folder));
    EXPECT_TRUE(startMessages.empty()) << Joined(startMessages);
    ExpectBookShown(main);
    SaveXScreenshot(UnixOutput("fault-readonly.png"));
    EXPECT_TRUE(TemporaryCopies().empty()) << "the expanded copies went once the book was laid out: "
                                           << Joined(TemporaryCopies());

    std::vector<std::string> said;
    EXPECT_EQ(Close(&said), 0);
    ASSERT_EQ(said.size(), 1u) << Joined(said);
    EXPECT_EQ(said[0], "Unable to open a file:\n " + folder + "\\vellora.cfg");
    EXPECT_EQ(staged.Read("vellora.cfg"), configuration);
    EXPECT_TRUE(TemporaryCopies().empty()) << Joined(TemporaryCopies());
}

TEST_F(ReaderFaults, OnAFullDiskEverySaveFailsCleanlyAndTheOldFilesStay) {
    ASSERT_TRUE(FaultDrivesPrepared()) << kNoDrives;
    ReaderFolder folder("vellora-full", "F:\\");
    PrepareQuietStart(folder);
    folder.SetSettingsInt(kPageAnimation, 0);
    folder.Write("marks.sav", "underlines saved before");
    folder.Write("qtext\\engtext.txt", "text exported before");
    const std::string configuration = folder.Read("vellora.cfg");
    struct Filler {
        std::string path = "F:\\filler";
        ~Filler() { DeleteFileA(path.c_str()); }
    } filler;
    ASSERT_TRUE(FillDrive(filler.path));
    ASSERT_FALSE(CanWriteAFile("F:\\probe")) << "F: must be full";

    ASSERT_TRUE(StartFrom(folder.Path()));
    EXPECT_TRUE(startMessages.empty()) << Joined(startMessages);
    ExpectBookShown(main);

    // Underlines saved over the old file: the save fails and says so.
    ASSERT_TRUE(SendCommand(main, kCommandUnderlineCursor));
    RECT right = PageTextArea(main, true);
    TextBand band = TextBands(right).at(3);
    POINT line = {right.left + 120, band.Middle()};
    ScreenToClient(main, &line);
    ClickAt(main, line.x, line.y);
    WaitUntil([&] { return CountInBand(right, band, IsBlue) > 30; }, 5000);
    PostCommand(main, kCommandSaveUnderlinesAs);
    HWND dialog = WaitForDialog("Save As", "#32770");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitForPainted(dialog, 10000));
    SetControlText(dialog, kFileNameBox, folder.File("marks.sav"));
    PressButton(dialog, IDOK);
    HWND replace = 0;
    WaitUntil(
        [&] {
            HWND box = WaitForDialog("Save As", "#32770", 0);
            if (box && box != dialog) replace = box;
            return replace != 0;
        },
        10000, 100);
    ASSERT_NE(replace, nullptr) << "the question whether to replace marks.sav";
    AnswerBox(replace, IDYES);
    ExpectBoxSays(WaitForBox(), "Unable to open a file:\n " + folder.File("marks.sav"));
    EXPECT_EQ(folder.Read("marks.sav"), "underlines saved before");

    // The translation saved as text: its expanded copy cannot even be made.
    PostCommand(main, kCommandCopyQuranToFile);
    ASSERT_TRUE(ChooseFile(reader, kSaveAsTextTitle, folder.File("qtext\\engtext.tx_")));
    ExpectBoxSays(WaitForBox(),
                  "Error while decompressing or opening or reading from a file:" + folder.File("qtext\\engtext.tx_"));
    EXPECT_EQ(folder.Read("qtext\\engtext.txt"), "text exported before");
    EXPECT_TRUE(Answers(main));

    // At exit the configuration cannot be written either.
    std::vector<std::string> said;
    EXPECT_EQ(Close(&said), 0);
    std::vector<std::string> expected = {"Do you want to save underlined Vellora(Holy Qur'an) text?",
                                         "Unable to open a file:\n " + folder.File("vellora.cfg")};
    EXPECT_EQ(said, expected) << Joined(said);
    EXPECT_EQ(folder.Read("vellora.cfg"), configuration);
    EXPECT_EQ(folder.Read("marks.sav"), "underlines saved before");
    EXPECT_TRUE(Leftovers(folder.Path()).empty()) << Joined(Leftovers(folder.Path()));
    EXPECT_TRUE(TemporaryCopies().empty()) << Joined(TemporaryCopies());
}

// The configuration is written to vellora.cfg.new and moved over the old
// file: a reader killed as soon as that file appears leaves the old or the
// new configuration, whole.
TEST_F(ReaderFaults, KilledWhileSavingItsConfigurationTheFileIsTheOldOrTheNew) {
    ReaderFolder folder("vellora-killed");
    PrepareQuietStart(folder, 11);
    const std::string before = folder.Read("vellora.cfg");
    const std::string pending = folder.File("vellora.cfg.new");

    ASSERT_TRUE(StartFrom(folder.Path()));
    std::vector<std::string> said;
    ASSERT_EQ(Close(&said), 0);
    std::string after = folder.Read("vellora.cfg");
    ASSERT_EQ(after.size(), before.size());
    ASSERT_EQ(Int32At(after, kCurrentPage), 10) << "an ordinary exit saves the even page: the new file differs";

    int caught = 0;
    for (int attempt = 0; attempt < 6; attempt++) {
        folder.Write("vellora.cfg", before);
        DeleteFileA(pending.c_str());
        ASSERT_TRUE(StartFrom(folder.Path()));
        HANDLE process = reader.process.hProcess;
        PostMessageA(main, WM_CLOSE, 0, 0);
        for (DWORD end = GetTickCount() + 20000; GetTickCount() < end;) {
            if (GetFileAttributesA(pending.c_str()) != INVALID_FILE_ATTRIBUTES) {
                TerminateProcess(process, 9);
                caught++;
                break;
            }
            if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) break;
        }
        WaitForSingleObject(process, 10000);
        std::string now = folder.Read("vellora.cfg");
        EXPECT_TRUE(now == before || now == after) << "attempt " << attempt << ": " << now.size() << " bytes, page "
                                                   << Int32At(now, kCurrentPage);
    }
    printf("killed inside the save: %d of 6 attempts\n", caught);
    EXPECT_GT(caught, 0) << "no attempt killed the reader inside its save";

    // The next start after a kill says nothing and shows the book.
    ASSERT_TRUE(StartFrom(folder.Path()));
    EXPECT_TRUE(startMessages.empty()) << Joined(startMessages);
    ExpectBookShown(main);
    ExpectQuietClose();
    EXPECT_EQ(folder.Read("vellora.cfg"), after);
}

// This program runs without the sound set-up of the sound tests: Wine has no
// wave device.
TEST_F(ReaderFaults, WithoutASoundDevicePlayingSaysSoAndTheReaderGoesOn) {
    ASSERT_EQ(waveOutGetNumDevs(), 0u) << "this test needs a machine without a wave device";
    ReaderFolder folder("vellora-nosound");
    folder.SetSettingsInt(kSoundBarShown, 1);   // the opening cue stays on, as shipped
    ASSERT_TRUE(StartFrom(folder.Path()));
    EXPECT_TRUE(startMessages.empty()) << "the silent opening cue says nothing: " << Joined(startMessages);
    HWND bar = WaitForDialog("Vellora - Sound bar", "Sound");
    ASSERT_NE(bar, nullptr);
    HWND chapters = GetDlgItem(bar, kChapterList);
    WaitUntil([&] { return SendMessageA(chapters, CB_GETCOUNT, 0, 0) >= 115; }, 5000);
    SendMessageA(chapters, CB_SETCURSEL, 1, 0);
    SendMessageA(bar, WM_COMMAND, MAKEWPARAM(kChapterList, CBN_SELENDOK), (LPARAM)chapters);
    PressButton(bar, kPlay);
    ExpectBoxSays(WaitForBox("Audio playback error", 15000), "Could not open wave device.");

    // It goes on: a dialog opens and the reader ends as usual.
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    AnswerBox(about, IDOK);
    ExpectBookShown(main);
    ExpectQuietClose();
}

// Wine's browser is switched off for this program (iexplore.exe=d).
TEST_F(ReaderFaults, WithoutABrowserTheSiteButtonSaysSoAndTheDialogStays) {
    ReaderFolder folder("vellora-nobrowser");
    PrepareQuietStart(folder);
    ASSERT_TRUE(StartFrom(folder.Path()));
    HWND about = OpenAbout();
    ASSERT_NE(about, nullptr);
    PressButton(about, 427);   // the first site's button
    ExpectBoxSays(WaitForBox(), "Error while opening Netscape.exe or Iexplore.exe");
    EXPECT_TRUE(IsWindow(about)) << "the dialog stays for another choice";
    AnswerBox(about, IDOK);
    EXPECT_TRUE(IsWindowVisible(main)) << "the reader was not minimised";
    ExpectQuietClose();
}

TEST_F(ReaderFaults, ATranslationDamagedWhileTheReaderRunsIsReportedOnTheReload) {
    ReaderFolder folder("vellora-damaged");
    PrepareQuietStart(folder);
    ASSERT_TRUE(StartFrom(folder.Path()));
    ASSERT_TRUE(startMessages.empty()) << Joined(startMessages);

    std::string garbage(300000, 0);
    uint32_t state = 12345;
    for (char& c : garbage) c = (char)((state = state * 1103515245u + 12345u) >> 24);
    folder.Write("qtext\\engtext.tx_", garbage);

    HWND dialog = OpenDialog(kCommandTranslations, "Vellora - The Holy Qur'an translations");
    ASSERT_NE(dialog, nullptr);
    PressButton(dialog, IDOK);   // the dialog stays until the reload's message is answered
    ExpectBoxSays(WaitForBox(), "Error while opening or reading from Vellora file.\nYou should restart the program.");
    EXPECT_TRUE(Answers(main));
    EXPECT_TRUE(IsWindowVisible(main));
    SaveXScreenshot(UnixOutput("fault-damaged-reload.png"));
    ExpectQuietClose();
    EXPECT_TRUE(Leftovers(folder.Path()).empty()) << Joined(Leftovers(folder.Path()));
}

}  // namespace
