// uninstall.exe run over an installation laid down as the installer leaves
// it: the program folder, the two keys, the Start-menu group and the desktop
// shortcut. Runs on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "reader_folder.h"
#include "window_driver.h"

namespace {

namespace fs = std::filesystem;

const char kCaption[] = "Vellora - Uninstall";
const char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellora";
const char kAppPathsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Vellora";
const char kShellFoldersKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Everything the installer puts into the program folder.
const char* const kInstalledFiles[] = {
    "qtext\\engtext.tx_", "qtext\\fratext.tx_", "qtext\\arabtext.tx_", "sound\\auzbillh.wav", "sound\\fatiha.mp3",
    "sound\\sList.wav", "sound\\sBook.wav", "zvjezde.bmp", "page.bmp", "book.bmp", "vellora.cfg", "pictora.dll",
    "vellora.exe", "vhelp.hlp", "readme.wri", "uninstall.exe", "audora.dll", "sound\\default.qsd", "qsearch.cgi",
    "panim.dat", "qtext\\turtext.tx_", "qtext\\rustext.tx_", "qtext\\spatext.tx_", "qtext\\indtext.tx_",
    "qtext\\swetext.tx_", "qtext\\uthmtext.tx_", "fonts\\LiberationSans-Regular.ttf", "fonts\\LiberationSans-Bold.ttf",
    "fonts\\LiberationSans-Italic.ttf", "fonts\\DejaVuSans.ttf", "fonts\\DejaVuSans-Bold.ttf", "fonts\\AmiriQuran.ttf",
    "fonts\\LiberationSans-licence.txt", "fonts\\DejaVuSans-licence.txt", "fonts\\AmiriQuran-licence.txt", "sound\\fatiha.vtm"};
const char* const kStartMenuLinks[] = {"Vellora.lnk", "Uninstall.lnk", "Readme.lnk"};

// A string value under HKEY_LOCAL_MACHINE, or "(none)".
std::string MachineText(const char* key, const char* name) {
    char text[1024];
    DWORD size = sizeof text - 1, type = 0;
    HKEY opened;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return "(none)";
    LONG result = RegQueryValueExA(opened, name, 0, &type, (BYTE*)text, &size);
    RegCloseKey(opened);
    if (result != ERROR_SUCCESS || type != REG_SZ) return "(none)";
    text[size] = 0;
    return text;
}

bool MachineKeyExists(const char* key) {
    HKEY opened;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &opened) != ERROR_SUCCESS) return false;
    RegCloseKey(opened);
    return true;
}

void WriteMachineTexts(const char* key, const std::vector<std::pair<const char*, std::string>>& values) {
    HKEY created;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, 0, 0, KEY_ALL_ACCESS, 0, &created, 0), ERROR_SUCCESS) << key;
    for (auto& v : values)
        RegSetValueExA(created, v.first, 0, REG_SZ, (const BYTE*)v.second.c_str(), (DWORD)v.second.size() + 1);
    RegCloseKey(created);
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A program folder copied from the build's, the keys with the installer's
// values, the Start-menu group with its shortcuts and the desktop shortcut.
class Installation {
public:
    Installation() {
        char programFiles[MAX_PATH] = "";
        GetEnvironmentVariableA("ProgramFiles", programFiles, sizeof programFiles);
        program_ = fs::path(programFiles) / "Vellora";
        group_ = fs::path(MachineText(kShellFoldersKey, "Common Programs")) / "Vellora";
        desktopLink_ = fs::path(MachineText(kShellFoldersKey, "Common Desktop")) / "Vellora.lnk";
        Clear();
        fs::copy(VELLORA_PROGRAM_DIR, program_, fs::copy_options::recursive);
        // Files the build's folder does not hold yet stand in with a few bytes.
        for (const char* name : kInstalledFiles)
            if (!fs::exists(program_ / name)) WriteFile(program_ / name, std::string("stand-in ") + name);
        fs::create_directories(program_ / "AImages");   // as the installer makes it, for page pictures
        fs::create_directories(group_);
        for (const char* link : kStartMenuLinks) WriteFile(group_ / link, "link");
        fs::create_directories(desktopLink_.parent_path());
        WriteFile(desktopLink_, "link");
        WriteMachineTexts(kAppPathsKey, {{"", "Vellora"}, {"Path", program_.string()}});
        WriteMachineTexts(kUninstallKey, {{"DisplayName", "Vellora"},
                                          {"UninstallString", (program_ / "uninstall.exe").string()},
                                          {"Scdir", group_.string()},
                                          {"Progdir", program_.string()}});
    }
    ~Installation() { Clear(); }

    const fs::path& Program() const { return program_; }
    const fs::path& Group() const { return group_; }
    const fs::path& DesktopLink() const { return desktopLink_; }

    // Every file and folder with its size, and every value of the keys.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> state;
        for (const fs::path& root : {program_, group_})
            if (fs::exists(root))
                for (auto& entry : fs::recursive_directory_iterator(root))
                    state[entry.path().string()] =
                        entry.is_directory() ? "folder" : std::to_string(entry.file_size());
        state[desktopLink_.string()] = fs::exists(desktopLink_) ? "present" : "gone";
        for (const char* name : {"", "Path"}) state[std::string("App Paths:") + name] = MachineText(kAppPathsKey, name);
        for (const char* name : {"DisplayName", "UninstallString", "Scdir", "Progdir"})
            state[std::string("Uninstall:") + name] = MachineText(kUninstallKey, name);
        return state;
    }

private:
    void Clear() {
        std::error_code ignored;
        fs::remove_all(program_, ignored);
        fs::remove_all(group_, ignored);
        fs::remove(desktopLink_, ignored);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kUninstallKey);
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, kAppPathsKey);
    }

    fs::path program_, group_, desktopLink_;
};

// uninstall.exe started from the installed folder, as its shortcut does;
// ended however the test ends.
struct UninstallRun {
    DrivenProgram program;
    // Starts it and returns its question box, or null.
    HWND Start(const Installation& installation) {
        if (!StartProgram((installation.Program() / "uninstall.exe").string(), installation.Program().string(),
                          &program))
            return 0;
        return WaitForMessageBox(program, kCaption);
    }
    // The next message box's text, answered with OK; "(none)" if none came.
    std::string NextMessage() {
        HWND box = WaitForMessageBox(program, kCaption);
        if (!box) return "(none)";
        std::string text = MessageBoxText(box);
        AnswerBox(box, IDOK);
        return text;
    }
};

const char kQuestion[] = "Are you sure you want to remove Vellora software?";

// The blue backdrop in the window's client area: the screen's height of
// shades, 255 at the bottom and one darker every three rows upwards, shown
// from its top row; the title drawn in dark blue and blue.
void ExpectBackdropWithTitle(HWND main) {
    POINT origin = {0, 0};
    ClientToScreen(main, &origin);
    RECT client;
    GetClientRect(main, &client);
    ASSERT_GT(client.bottom, 500);
    const int x = origin.x + client.right - 10;
    const unsigned lowest = 255 - (599 - (client.bottom - 1)) / 3;
    std::vector<unsigned> edge;
    WaitUntil(
        [&] {
            edge = ScreenArea(RECT{x, origin.y, x + 1, origin.y + client.bottom});
            return !edge.empty() && edge.back() == lowest;
        },
        5000, 100);
    ASSERT_EQ(edge.size(), (size_t)client.bottom);
    for (int y = 0; y < client.bottom; y++) ASSERT_EQ(edge[y], (unsigned)(255 - (599 - y) / 3)) << "row " << y;
    std::vector<unsigned> title = ScreenArea(RECT{origin.x, origin.y, origin.x + 420, origin.y + 60});
    int shadow = 0, face = 0;
    for (unsigned pixel : title) {
        shadow += pixel == 0x000080;
        face += pixel == 0x0000FF;
    }
    EXPECT_GT(shadow, 100) << "the title's dark blue";
    EXPECT_GT(face, 300) << "the title's blue";
}

struct RemovalCase {
    const char* name;
    const char* userFile;   // relative to the program folder
    bool desktopLink;
};

class UninstallRemoves : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(UninstallRemoves, FilesEmptyFoldersShortcutsAndKeysButNotTheUsersFile) {
    const RemovalCase& c = GetParam();
    Installation installation;
    WriteFile(installation.Program() / c.userFile, "the user's own");
    if (!c.desktopLink) fs::remove(installation.DesktopLink());

    UninstallRun run;
    HWND question = run.Start(installation);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MessageBoxText(question), kQuestion);
    HWND main = WaitForWindow("UNINSTALL", "UNINSTALL", 5000, &run.program);
    ASSERT_NE(main, nullptr);
    RECT r;
    GetWindowRect(main, &r);
    EXPECT_EQ(r.right - r.left, 800);
    EXPECT_EQ(r.bottom - r.top, 600);
    EXPECT_TRUE(GetWindowLongA(main, GWL_EXSTYLE) & WS_EX_TOPMOST);
    ExpectBackdropWithTitle(main);

    AnswerBox(question, IDYES);
    EXPECT_EQ(run.NextMessage(), "Vellora software was successfully removed from your computer");
    EXPECT_EQ(WaitForExit(&run.program, 10000), 0);

    for (const char* name : kInstalledFiles) {
        // The running program may be unable to delete itself; it is not
        // asked to succeed there.
        if (std::string(name) == "uninstall.exe") continue;
        EXPECT_FALSE(fs::exists(installation.Program() / name)) << name;
    }
    fs::path userFile = installation.Program() / c.userFile;
    EXPECT_EQ(ReadFile(userFile), "the user's own");
    EXPECT_TRUE(fs::is_directory(installation.Program()));
    // A sub-folder goes when the user left nothing in it.
    for (const char* folder : {"qtext", "sound", "fonts", "AImages"})
        EXPECT_EQ(fs::exists(installation.Program() / folder), userFile.parent_path().filename() == folder) << folder;
    EXPECT_FALSE(fs::exists(installation.Group()));
    EXPECT_FALSE(fs::exists(installation.DesktopLink()));
    EXPECT_FALSE(MachineKeyExists(kUninstallKey));
    EXPECT_FALSE(MachineKeyExists(kAppPathsKey));
}

INSTANTIATE_TEST_SUITE_P(Cases, UninstallRemoves,
                         ::testing::Values(RemovalCase{"UserFileInProgramFolder", "my notes.txt", true},
                                           RemovalCase{"UserFileInSoundWithoutDesktopLink",
                                                       "sound\\my recitation.mp3", false},
                                           RemovalCase{"UserPictureInAImages", "AImages\\my page.bmp", true}),
                         [](const ::testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.name); });

TEST(Uninstall, AnsweringNoChangesNothing) {
    Installation installation;
    auto before = installation.Snapshot();
    UninstallRun run;
    HWND question = run.Start(installation);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MessageBoxText(question), kQuestion);
    AnswerBox(question, IDNO);
    EXPECT_EQ(WaitForExit(&run.program, 10000), 0);
    EXPECT_EQ(installation.Snapshot(), before);
    EXPECT_EQ(before.at("Uninstall:Progdir"), installation.Program().string()) << "the snapshot sees the keys";
}

// Table files other than the running uninstall.exe still in the folder.
int InstalledFilesLeft(const Installation& installation) {
    int left = 0;
    for (const char* name : kInstalledFiles)
        left += std::string(name) != "uninstall.exe" && fs::exists(installation.Program() / name);
    return left;
}

TEST(Uninstall, CancelPartWayKeepsTheKeysSoItCanBeRunAgain) {
    Installation installation;
    {
        UninstallRun run;
        HWND question = run.Start(installation);
        ASSERT_NE(question, nullptr);
        PressButton(question, IDYES);
        // The work takes a moment only: Cancel is posted without pause from
        // the status dialog's first appearance until it is gone.
        HWND status = 0;
        WaitUntil([&] { return (status = WaitForWindow("#32770", "Uninstalling status", 0, &run.program)) != 0; }, 10000,
                  0);
        ASSERT_NE(status, nullptr);
        WaitUntil(
            [&] {
                PostMessageA(status, WM_COMMAND, IDCANCEL, 0);
                return !IsWindow(status);
            },
            10000, 1);
        EXPECT_EQ(run.NextMessage(), "An error was occured while uninstalling Vellora.");
        EXPECT_EQ(WaitForExit(&run.program, 10000), 0);
    }
    // Stopped after a file or more, before the shortcuts and the keys.
    int left = InstalledFilesLeft(installation);
    EXPECT_FALSE(fs::exists(installation.Program() / "qtext\\engtext.tx_"));
    EXPECT_GT(left, 0);
    EXPECT_TRUE(fs::exists(installation.Group() / "Uninstall.lnk"));
    EXPECT_TRUE(fs::exists(installation.DesktopLink()));
    EXPECT_TRUE(MachineKeyExists(kUninstallKey));
    EXPECT_TRUE(MachineKeyExists(kAppPathsKey));

    UninstallRun again;
    HWND question = again.Start(installation);
    ASSERT_NE(question, nullptr);
    AnswerBox(question, IDYES);
    EXPECT_EQ(again.NextMessage(), "Vellora software was successfully removed from your computer");
    EXPECT_EQ(WaitForExit(&again.program, 10000), 0);
    EXPECT_EQ(InstalledFilesLeft(installation), 0);
    EXPECT_FALSE(fs::exists(installation.Group()));
    EXPECT_FALSE(MachineKeyExists(kUninstallKey));
    EXPECT_FALSE(MachineKeyExists(kAppPathsKey));
}

struct UnreadableCase {
    const char* name;
    const char* valueRemoved;   // null: the whole Uninstall key
    const char* message;
};

class UninstallUnreadable : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UninstallUnreadable, SaysSoAndDeletesNothing) {
    const UnreadableCase& c = GetParam();
    Installation installation;
    if (c.valueRemoved) {
        HKEY key;
        ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
        EXPECT_EQ(RegDeleteValueA(key, c.valueRemoved), ERROR_SUCCESS);
        RegCloseKey(key);
    } else {
        ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, kUninstallKey), ERROR_SUCCESS);
    }
    auto before = installation.Snapshot();
    UninstallRun run;
    HWND question = run.Start(installation);
    ASSERT_NE(question, nullptr);
    AnswerBox(question, IDYES);
    EXPECT_EQ(run.NextMessage(), c.message);
    EXPECT_EQ(run.NextMessage(), "An error was occured while uninstalling Vellora.");
    EXPECT_EQ(WaitForExit(&run.program, 10000), 0);
    EXPECT_EQ(installation.Snapshot(), before);
    EXPECT_TRUE(MachineKeyExists(kAppPathsKey));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UninstallUnreadable,
    ::testing::Values(
        UnreadableCase{"NoKey", nullptr,
                       "Can't read from registry:\nSOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellora"},
        UnreadableCase{"NoScdir", "Scdir",
                       "Can't read from registry:\nSOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellora"},
        UnreadableCase{"NoProgdir", "Progdir",
                       "ERROR - Could not read from Register.\nSome of the Vellora files you must delete by "
                       "yourself !!!"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return std::string(info.param.name); });

}  // namespace
