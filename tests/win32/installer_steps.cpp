// The installer through its four pages and the uninstaller, as a user runs
// them: a 32-bit installer on 64-bit Windows writes its keys to the
// registry's 32-bit view, and the files land byte for byte.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "build_steps.h"
#include "installed_system.h"
#include "reader_folder.h"

namespace {

const char kSetupCaption[] = "Vellora - Setup";
const char kUninstallCaption[] = "Vellora - Uninstall";
const char kAppPaths[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Vellora";
const char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellora";
const char kShellFolders[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
enum { kAgreementText = 151, kFolderEdit = 101, kDesktopLink = 110, kCopyProgress = 214 };

// The registry view a build's programs see on 64-bit Windows.
REGSAM ViewOf(const Build& build) { return build.thirtyTwoBit ? KEY_WOW64_32KEY : KEY_WOW64_64KEY; }

// A page of the installer: a captionless dialog of the program holding `control`.
HWND FindPage(const DrivenProgram& setup, int control) {
    HWND found = 0;
    while ((found = FindWindowExA(0, found, "#32770", nullptr)) != 0) {
        DWORD process = 0;
        GetWindowThreadProcessId(found, &process);
        if (process == setup.process.dwProcessId && IsWindowVisible(found) && GetDlgItem(found, control)) return found;
    }
    return 0;
}

HWND WaitForPage(const DrivenProgram& setup, int control, int timeoutMs) {
    HWND page = 0;
    WaitUntil([&] { return (page = FindPage(setup, control)) != 0; }, timeoutMs, 50);
    return page;
}

// The shell window the installer opens on the shortcut group, closed as a
// user closes it.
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

struct ProgramRun {
    DrivenProgram program;
    ~ProgramRun() { StopProgram(&program); }
};

std::string ShortcutGroup(const Build& build) {
    return RegistryText(kUninstallKey, "Scdir", ViewOf(build));
}

void InstallsThroughItsFourPages(BuildRun& run) {
    const Build& build = *run.build;
    EXPECT_EQ(PeMachine(ReadAll(build.setup)), build.thirtyTwoBit ? 0x14C : 0x8664);
    ProgramRun setupRun;
    DrivenProgram& setup = setupRun.program;
    ASSERT_TRUE(StartProgram(build.setup, "C:\\", &setup));
    HWND page = WaitForPage(setup, kAgreementText, 60000);
    ASSERT_NE(page, nullptr) << "the agreement page";
    EXPECT_NE(ControlText(page, kAgreementText).find("I Agree"), std::string::npos);
    PressButton(page, IDOK);
    page = WaitForPage(setup, kFolderEdit, 20000);
    ASSERT_NE(page, nullptr) << "the folder page";
    EXPECT_EQ(ControlText(page, kFolderEdit), kProgramFolder);
    PressButton(page, IDOK);

    // The copy page, then the shortcut page. A folder left by an earlier
    // installation (its uninstaller cannot remove itself) is asked about.
    bool copyPageShown = false, asked = false;
    HWND shortcuts = 0;
    WaitUntil(
        [&] {
            copyPageShown = copyPageShown || FindPage(setup, kCopyProgress);
            HWND question = asked ? 0 : WaitForWindow("#32770", kSetupCaption, 0, &setup);
            if (question && MessageBoxText(question).rfind("Directory allready exsist", 0) == 0) {
                asked = true;
                AnswerBox(question, IDYES);
            }
            return (shortcuts = FindPage(setup, kDesktopLink)) != 0;
        },
        120000, 20);
    ASSERT_NE(shortcuts, nullptr) << "the shortcut page after the copy";
    if (build.thirtyTwoBit) {
        EXPECT_TRUE(copyPageShown) << "the copy page";
    }
    SendMessageA(GetDlgItem(shortcuts, kDesktopLink), BM_CLICK, 0, 0);
    PressButton(shortcuts, IDOK);
    HWND box = WaitForWindow("#32770", kSetupCaption, 30000, &setup);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "Vellora was successfully installed");
    AnswerBox(box);
    EXPECT_EQ(WaitForExit(&setup, 30000), 0);
    EXPECT_TRUE(CloseFolderWindow("Vellora", 20000)) << "the shortcut group opened in a shell window";
    run.installed = true;

    // Every file byte for byte the build's own, its programs of its word size.
    std::vector<std::string> names = PayloadNames();
    ASSERT_EQ(names.size(), 37u);
    for (const std::string& name : names) {
        std::string installed = ReadAll(std::string(kProgramFolder) + "\\" + name);
        EXPECT_FALSE(installed.empty()) << name;
        EXPECT_TRUE(installed == ReadAll(build.programDir + "\\" + name)) << name << " differs from the build's";
        std::string kind = name.substr(name.size() - 4);
        if (kind == ".exe" || kind == ".dll") {
            EXPECT_EQ(PeMachine(installed), build.thirtyTwoBit ? 0x14C : 0x8664) << name;
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(std::string(kProgramFolder) + "\\AImages"));

    // The keys, in the registry view of the installer's word size.
    REGSAM view = ViewOf(build);
    EXPECT_EQ(RegistryText(kAppPaths, "", view), "Vellora");
    EXPECT_EQ(RegistryText(kAppPaths, "Path", view), kProgramFolder);
    EXPECT_EQ(RegistryText(kUninstallKey, "DisplayName", view), "Vellora");
    EXPECT_EQ(RegistryText(kUninstallKey, "UninstallString", view), std::string(kProgramFolder) + "\\uninstall.exe");
    EXPECT_EQ(RegistryText(kUninstallKey, "Progdir", view), kProgramFolder);
    std::string programs = RegistryText(kShellFolders, "Common Programs", view);
    std::string group = ShortcutGroup(build);
    EXPECT_EQ(group, (programs[0] == '<' ? std::string("C:") : programs) + "\\Vellora");

    EXPECT_PRED2(SameFile, LinkTarget(group + "\\Vellora.lnk"), std::string(kProgramFolder) + "\\Vellora.exe");
    EXPECT_PRED2(SameFile, LinkTarget(group + "\\Uninstall.lnk"), std::string(kProgramFolder) + "\\uninstall.exe");
    EXPECT_PRED2(SameFile, LinkTarget(group + "\\Readme.lnk"), std::string(kProgramFolder) + "\\Readme.wri");
    std::string desktop = RegistryText(kShellFolders, "Common Desktop", view);
    if (desktop[0] != '<') {
        EXPECT_PRED2(SameFile, LinkTarget(desktop + "\\Vellora.lnk"), std::string(kProgramFolder) + "\\Vellora.exe");
    }
}

void UninstallsWhatItInstalled(BuildRun& run) {
    const Build& build = *run.build;
    ASSERT_TRUE(run.installed);
    REGSAM view = ViewOf(build);
    std::string group = ShortcutGroup(build);
    std::string desktop = RegistryText(kShellFolders, "Common Desktop", view);
    ProgramRun removerRun;
    DrivenProgram& remover = removerRun.program;
    std::string uninstaller = RegistryText(kUninstallKey, "UninstallString", view);
    ASSERT_EQ(uninstaller, std::string(kProgramFolder) + "\\uninstall.exe");
    ASSERT_TRUE(StartProgram(uninstaller, "C:\\", &remover));
    HWND ask = WaitForWindow("#32770", kUninstallCaption, 60000, &remover);
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(MessageBoxText(ask), "Are you sure you want to remove Vellora software?");
    AnswerBox(ask, IDYES);
    HWND done = 0;
    WaitUntil(
        [&] {
            HWND shown = WaitForWindow("#32770", kUninstallCaption, 0, &remover);
            if (shown && shown != ask) done = shown;
            return done != 0;
        },
        60000);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(MessageBoxText(done), "Vellora software was successfully removed from your computer");
    AnswerBox(done);
    EXPECT_EQ(WaitForExit(&remover, 30000), 0);

    for (const std::string& name : PayloadNames()) {
        if (name == "uninstall.exe") continue;   // a running program cannot remove itself
        EXPECT_FALSE(std::filesystem::exists(std::string(kProgramFolder) + "\\" + name)) << name;
    }
    for (const char* folder : {"qtext", "sound", "fonts", "AImages"})
        EXPECT_FALSE(std::filesystem::exists(std::string(kProgramFolder) + "\\" + folder)) << folder;
    for (const char* link : {"Vellora.lnk", "Uninstall.lnk", "Readme.lnk"})
        EXPECT_FALSE(std::filesystem::exists(group + "\\" + link)) << link;
    if (desktop[0] != '<') {
        EXPECT_FALSE(std::filesystem::exists(desktop + "\\Vellora.lnk"));
    }
    EXPECT_EQ(RegistryText(kUninstallKey, "Progdir", view), "<no key>");
    EXPECT_EQ(RegistryText(kAppPaths, "Path", view), "<no key>");
    run.installed = false;
}

}  // namespace

const std::vector<Step> kInstallerSteps = {{"InstallsThroughItsFourPages", InstallsThroughItsFourPages}};
const std::vector<Step> kUninstallerSteps = {{"UninstallsWhatItInstalled", UninstallsWhatItInstalled}};
