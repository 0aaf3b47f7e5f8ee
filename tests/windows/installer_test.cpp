// The installer velsetup.exe driven through its pages in a fresh Wine
// prefix: the files land in the default program folder byte for byte, the
// registry knows the program, the shortcuts point at it, and the installed
// reader starts; Cancel during the copy leaves no temporary file behind.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "extraction.h"
#include "gzip_stream.h"
#include "installed_system.h"
#include "payload_archive.h"
#include "reader_session.h"
#include "window_driver.h"

namespace {

const char kSetupCaption[] = "Vellora - Setup";
const char kProgramFolder[] = "C:\\Program files\\Vellora";
enum { kAgreementText = 151, kFolderEdit = 101, kDesktopLink = 110, kCopyProgress = 214 };

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> PayloadNames() {
    std::vector<std::string> names;
    std::ifstream list(VELLORA_SOURCE_DIR "\\setup\\payload_files.txt");
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) names.push_back(line);
    return names;
}

// A page of the installer: a captionless dialog of the program holding `control`.
HWND WaitForPage(const DrivenProgram& setup, int control, int timeoutMs = 20000, int pollMs = 50) {
    HWND found = 0;
    WaitUntil(
        [&] {
            while ((found = FindWindowExA(0, found, "#32770", nullptr)) != 0) {
                DWORD process = 0;
                GetWindowThreadProcessId(found, &process);
                if (process == setup.process.dwProcessId && IsWindowVisible(found) && GetDlgItem(found, control))
                    return true;
            }
            return false;
        },
        timeoutMs, pollMs);
    return found;
}

HWND WaitForSetupBox(const DrivenProgram& setup, const char* caption, int timeoutMs = 20000) {
    return WaitForWindow("#32770", caption, timeoutMs, &setup);
}

HWND CancelledCopyPage;

// The shell window showing a folder whose caption names it; its process is
// ended once found, as a user would close it.
bool CloseFolderWindow(const char* name, int timeoutMs) {
    return WaitUntil(
        [&] {
            HWND found = 0;
            while ((found = FindWindowExA(0, found, nullptr, nullptr)) != 0) {
                char caption[300] = "";
                GetWindowTextA(found, caption, sizeof caption);
                if (!IsWindowVisible(found) || !strstr(caption, name) || strstr(caption, "Holy Qur'an")) continue;
                DWORD id = 0;
                GetWindowThreadProcessId(found, &id);
                HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, id);
                if (process) {
                    TerminateProcess(process, 0);
                    CloseHandle(process);
                }
                return true;
            }
            return false;
        },
        timeoutMs, 200);
}

// The installer (ended with the test whatever happened, so that nothing it
// left open holds the test's output) and the reader it installed.
class Installer : public ReaderSession {
protected:
    DrivenProgram setup;
};

// Agreement and folder pages; the folder question answered Yes when the folder is there.
void AgreeAndChooseTheDefaultFolder(const DrivenProgram& setup) {
    HWND page = WaitForPage(setup, kAgreementText);
    ASSERT_NE(page, nullptr) << "the agreement page";
    EXPECT_NE(ControlText(page, kAgreementText).find("I Agree"), std::string::npos);
    PressButton(page, IDOK);
    page = WaitForPage(setup, kFolderEdit);
    ASSERT_NE(page, nullptr) << "the folder page";
    EXPECT_EQ(ControlText(page, kFolderEdit), kProgramFolder);
    PressButton(page, IDOK);
}

TEST_F(Installer, InstallsRegistersLinksAndTheReaderStarts) {
    ASSERT_TRUE(StartProgram(VELLORA_SETUP_EXE, "C:\\", &setup));
    AgreeAndChooseTheDefaultFolder(setup);
    // Installed before in this prefix: the question comes before the copy.
    HWND question = 0;
    WaitUntil(
        [&] {
            question = WaitForSetupBox(setup, kSetupCaption, 0);
            return question || WaitForPage(setup, kCopyProgress, 0, 0) || WaitForPage(setup, kDesktopLink, 0, 0);
        },
        20000);
    if (question) AnswerBox(question, IDYES);

    HWND page = WaitForPage(setup, kDesktopLink, 60000);
    ASSERT_NE(page, nullptr) << "the shortcut page after the copy";
    SendMessageA(GetDlgItem(page, kDesktopLink), BM_CLICK, 0, 0);
    SaveXScreenshot(std::string(VELLORA_TEST_OUTPUT_UNIX) + "/setup-shortcuts.png");
    PressButton(page, IDOK);
    HWND box = WaitForSetupBox(setup, kSetupCaption);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "Vellora was successfully installed");
    AnswerBox(box);
    EXPECT_EQ(WaitForExit(&setup, 20000), 0);
    EXPECT_TRUE(CloseFolderWindow("Vellora", 15000)) << "the shortcut group opened in a shell window";

    const char appPaths[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Vellora";
    const char uninstall[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellora";
    EXPECT_EQ(RegistryText(appPaths, ""), "Vellora");
    EXPECT_EQ(RegistryText(appPaths, "Path"), kProgramFolder);
    EXPECT_EQ(RegistryText(uninstall, "DisplayName"), "Vellora");
    EXPECT_EQ(RegistryText(uninstall, "UninstallString"), std::string(kProgramFolder) + "\\uninstall.exe");
    EXPECT_EQ(RegistryText(uninstall, "Progdir"), kProgramFolder);
    std::string group = RegistryText(uninstall, "Scdir");
    std::string programs = RegistryText("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                        "Common Programs");
    EXPECT_EQ(group, (programs.empty() || programs[0] == '<' ? std::string("C:") : programs) + "\\Vellora");

    std::vector<std::string> names = PayloadNames();
    EXPECT_EQ(names.size(), 37u);
    for (const std::string& name : names)
        EXPECT_EQ(ReadAll(std::string(kProgramFolder) + "\\" + name), ReadAll(std::string(VELLORA_PROGRAM_DIR) + "\\" + name))
            << name;
    EXPECT_TRUE(std::filesystem::is_directory(std::string(kProgramFolder) + "\\AImages"));

    EXPECT_PRED2(SameFile, LinkTarget(group + "\\Vellora.lnk"), std::string(kProgramFolder) + "\\Vellora.exe");
    EXPECT_PRED2(SameFile, LinkTarget(group + "\\Uninstall.lnk"), std::string(kProgramFolder) + "\\uninstall.exe");
    EXPECT_PRED2(SameFile, LinkTarget(group + "\\Readme.lnk"), std::string(kProgramFolder) + "\\Readme.wri");
    std::string desktop = RegistryText("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                       "Common Desktop");
    if (desktop[0] != '<') {
        EXPECT_PRED2(SameFile, LinkTarget(desktop + "\\Vellora.lnk"), std::string(kProgramFolder) + "\\Vellora.exe");
    }

    // The installed reader, started in its folder as the shortcut starts it.
    ASSERT_NE(StartIn(kProgramFolder, nullptr), nullptr);
    RECT r;
    GetWindowRect(main, &r);
    EXPECT_GT(CountDrawnPixels(r), 10000) << "the book is shown";
    SaveXScreenshot(std::string(VELLORA_TEST_OUTPUT_UNIX) + "/setup-installed-reader.png");
    std::vector<std::string> asked;
    Close(&asked, 10000);
    End();

    // Removed again with the installed uninstaller: the files, shortcuts and
    // keys go; a file of the user's stays with its folder.
    std::string userFile = std::string(kProgramFolder) + "\\my notes.txt";
    std::ofstream(userFile) << "mine";
    DrivenProgram remover;
    ASSERT_TRUE(StartProgram(std::string(kProgramFolder) + "\\uninstall.exe", "C:\\", &remover));
    HWND ask = WaitForWindow("#32770", "Vellora - Uninstall", 20000, &remover);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(MessageBoxText(ask), "Are you sure you want to remove Vellora software?");
    AnswerBox(ask, IDYES);
    HWND done = 0;
    WaitUntil(
        [&] {
            HWND shown = WaitForWindow("#32770", "Vellora - Uninstall", 0, &remover);
            if (shown && shown != ask) done = shown;
            return done != 0;
        },
        30000, 100);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(MessageBoxText(done), "Vellora software was successfully removed from your computer");
    AnswerBox(done);
    WaitForExit(&remover, 20000);
    StopProgram(&remover);
    for (const std::string& name : names) {
        if (name == "uninstall.exe") continue;   // a running program cannot remove itself
        EXPECT_FALSE(std::filesystem::exists(std::string(kProgramFolder) + "\\" + name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(std::string(kProgramFolder) + "\\qtext"));
    EXPECT_FALSE(std::filesystem::exists(group + "\\Vellora.lnk"));
    EXPECT_EQ(RegistryText(uninstall, "Progdir"), "<no key>");
    EXPECT_EQ(RegistryText(appPaths, "Path"), "<no key>");
    EXPECT_EQ(ReadAll(userFile), "mine");
}

// The machine field of a PE file's header: 0x14C for 32-bit x86, 0x8664 for x64.
int PeMachine(const std::string& bytes) {
    if (bytes.size() < 0x40 || bytes.compare(0, 2, "MZ") != 0) return -1;
    uint32_t at = *(const uint32_t*)(bytes.data() + 0x3C);
    if (at + 6 > bytes.size() || bytes.compare(at, 4, std::string("PE\0\0", 4)) != 0) return -1;
    return *(const uint16_t*)(bytes.data() + at + 4);
}

// The 32-bit installer carries the 32-bit programs: its payload resource,
// read back as data, unpacks to the thirty-five files of the 32-bit folder.
TEST_F(Installer, TheThirtyTwoBitInstallerCarriesTheThirtyTwoBitFiles) {
    EXPECT_EQ(PeMachine(ReadAll(VELLORA_SETUP32_EXE)), 0x14C);
    HMODULE setup32 = LoadLibraryExA(VELLORA_SETUP32_EXE, 0, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(setup32, nullptr);
    HRSRC found = FindResourceA(setup32, MAKEINTRESOURCEA(15734), MAKEINTRESOURCEA(10));
    ASSERT_NE(found, nullptr);
    std::string stream((const char*)LockResource(LoadResource(setup32, found)), SizeofResource(setup32, found));
    FreeLibrary(setup32);

    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string gz = std::string(temp) + "payload32.gz", dat = std::string(temp) + "payload32.dat";
    std::ofstream(gz, std::ios::binary) << stream;
    std::string message;
    ASSERT_TRUE(DecompressGzipFile(gz, dat, &message)) << message;
    std::string archive = ReadAll(dat);
    DeleteFileA(gz.c_str());
    DeleteFileA(dat.c_str());
    std::vector<ArchiveEntry> entries;
    ASSERT_EQ(ReadArchive(archive, &entries), kArchiveOk);
    std::vector<std::string> names = PayloadNames();
    ASSERT_EQ(entries.size(), names.size());
    for (size_t i = 0; i < entries.size(); i++) {
        EXPECT_EQ(entries[i].name, names[i]);
        std::string bytes = archive.substr(entries[i].offset, entries[i].size);
        EXPECT_EQ(bytes, ReadAll(std::string(VELLORA_PROGRAM32_DIR) + "\\" + names[i])) << names[i];
        size_t dot = names[i].rfind('.');
        std::string kind = dot == std::string::npos ? "" : names[i].substr(dot);
        if (kind == ".exe" || kind == ".dll") {
            EXPECT_EQ(PeMachine(bytes), 0x14C) << names[i];
        }
    }
}

TEST_F(Installer, CancelDuringTheCopyLeavesNoTemporaryFiles) {
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string gz = std::string(temp) + "filesdata.gz", dat = std::string(temp) + "filesdata.dat";
    ASSERT_TRUE(StartProgram(VELLORA_SETUP_EXE, "C:\\", &setup));
    AgreeAndChooseTheDefaultFolder(setup);
    // The copy starts as soon as its page shows and takes a fraction of a
    // second: watch for the page without pausing and press Cancel at once.
    // The folder question comes first when the folder is there already.
    for (DWORD start = GetTickCount(), tries = 0; !CancelledCopyPage && GetTickCount() - start < 30000; tries++) {
        HWND copy = WaitForPage(setup, kCopyProgress, 0, 0);
        if (copy) {
            PostMessageA(copy, WM_COMMAND, IDCANCEL, 0);
            CancelledCopyPage = copy;
        }
        HWND question = tries % 100 ? 0 : WaitForWindow("#32770", kSetupCaption, 0, &setup);
        if (question && MessageBoxText(question).rfind("Directory allready exsist", 0) == 0) AnswerBox(question, IDYES);
    }
    HWND box = WaitForSetupBox(setup, kSetupCaption, 60000);
    EXPECT_NE(CancelledCopyPage, nullptr) << "Cancel pressed on the copy page";
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box).rfind("Setup was canceled. Any notes or errors you can send on my email: ", 0), 0u)
        << MessageBoxText(box);
    EXPECT_FALSE(std::filesystem::exists(gz));
    EXPECT_FALSE(std::filesystem::exists(dat));
    AnswerBox(box);
    EXPECT_EQ(WaitForExit(&setup, 20000), 0);
}

// The folder browser: the free space, the folder's list with the up entry
// first and the new folder last, a double click up to the drive's root, a
// name of one's own; the folder page then proposes that folder. An empty
// name is refused in the browser and at Next. Cancel on the folder page
// asks, and Yes ends the setup with its message.
TEST_F(Installer, BrowseChoosesAnotherFolderAndCancelAsks) {
    enum { kBrowse = 100, kBrowsePath = 102, kBrowseSpace = 103, kBrowseName = 105, kBrowseList = 107 };
    ASSERT_TRUE(StartProgram(VELLORA_SETUP_EXE, "C:\\", &setup));
    HWND page = WaitForPage(setup, kAgreementText);
    ASSERT_NE(page, nullptr);
    PressButton(page, IDOK);
    page = WaitForPage(setup, kFolderEdit);
    ASSERT_NE(page, nullptr);
    PostMessageA(page, WM_COMMAND, kBrowse, 0);
    HWND browser = WaitForWindow("#32770", "Setup - directory", 15000, &setup);
    ASSERT_NE(browser, nullptr);
    std::string space = ControlText(browser, kBrowseSpace);
    EXPECT_EQ(space.rfind(" Available: ", 0), 0u) << space;
    EXPECT_NE(space.find(" KB, Required: 5000 KB"), std::string::npos) << space;
    EXPECT_EQ(ControlText(browser, kBrowsePath), kProgramFolder);
    HWND list = GetDlgItem(browser, kBrowseList);
    int count = ListViewCount(list);
    ASSERT_GE(count, 2);
    EXPECT_EQ(ListViewItemText(list, 0), "........");
    EXPECT_EQ(ListViewItemText(list, count - 1), "Vellora");

    // No name: the browser says so and stays; cancelled, the empty name
    // stays in effect and the folder page says so at Next.
    SetControlText(browser, kBrowseName, "");
    PostMessageA(browser, WM_COMMAND, IDOK, 0);
    HWND warning = WaitForSetupBox(setup, "Warning");
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(MessageBoxText(warning), "You forget to select a directory");
    AnswerBox(warning);
    EXPECT_TRUE(IsWindow(browser));
    AnswerBox(browser, IDCANCEL);
    PostMessageA(page, WM_COMMAND, IDOK, 0);
    warning = WaitForSetupBox(setup, kSetupCaption);
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(MessageBoxText(warning), "You were forgoten to select an directory");
    AnswerBox(warning);
    EXPECT_TRUE(IsWindow(page));

    PostMessageA(page, WM_COMMAND, kBrowse, 0);
    browser = WaitForWindow("#32770", "Setup - directory", 15000, &setup);
    ASSERT_NE(browser, nullptr);
    list = GetDlgItem(browser, kBrowseList);
    DoubleClickListItem(list, 0);
    WaitForControlText(browser, kBrowsePath, "C:\\Vellora", 5000);
    EXPECT_EQ(ControlText(browser, kBrowsePath), "C:\\Vellora") << "up to the root, no doubled backslash";
    EXPECT_NE(ListViewItemText(GetDlgItem(browser, kBrowseList), 0), "........") << "no up entry at the root";
    SetControlText(browser, kBrowseName, "Holy Book");
    EXPECT_EQ(ControlText(browser, kBrowsePath), "C:\\Holy Book");
    AnswerBox(browser, IDOK);
    EXPECT_EQ(ControlText(page, kFolderEdit), "C:\\Holy Book");

    PostMessageA(page, WM_COMMAND, IDCANCEL, 0);
    HWND ask = WaitForSetupBox(setup, kSetupCaption);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(MessageBoxText(ask), "Are you sure you want to cancel the setup?");
    AnswerBox(ask, IDYES);
    HWND box = WaitForSetupBox(setup, kSetupCaption);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box).rfind("Setup was canceled.", 0), 0u);
    AnswerBox(box);
    EXPECT_EQ(WaitForExit(&setup, 20000), 0);
    EXPECT_FALSE(std::filesystem::exists("C:\\Holy Book")) << "nothing made before Next";
}

}  // namespace
