// The folder-browse dialog driven through its window: the program folder's
// drive listed first, a new folder made, entered and left again, and the
// folder chosen with OK (a backslash appended) or a drive root as it is.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <filesystem>
#include <string>

#include "reader_folder.h"
#include "window_driver.h"

namespace {

enum { kCurrent = 403, kCreate = 404, kList = 405, kNewName = 407 };

struct Probe {
    DrivenProgram program;   // ended with the probe however the test ends
    std::string output;
    HWND dialog = 0;
    bool Start(const std::string& folder) {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        output = std::string(temp) + "vellora-browse-result.txt";
        DeleteFileA(output.c_str());
        if (!StartProgram(BROWSE_FOLDER_PROBE, folder, &program, output)) return false;
        dialog = WaitForWindow(kReaderDialogClass, "Vellora - Browse folder", 20000, &program);
        return dialog != 0;
    }
    std::string Current() const { return ControlText(dialog, kCurrent); }
    int Find(const std::string& name) const {
        HWND list = GetDlgItem(dialog, kList);
        for (int i = 0; i < ListViewCount(list); i++)
            if (ListViewItemText(list, i) == name) return i;
        return -1;
    }
    // A double click on a row, as the user gives it, and the folder it enters.
    void Open(int item, const std::string& entered) {
        DoubleClickListItem(GetDlgItem(dialog, kList), item);
        WaitForControlText(dialog, kCurrent, entered, 5000);
    }
    std::string Result() {
        WaitForExit(&program, 10000);
        std::ifstream in(output, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST(BrowseFolder, MakeEnterLeaveAndChoose) {
    std::string name = "vellora-browse-" + std::to_string(GetCurrentProcessId());
    std::string made = "C:\\" + name;
    std::filesystem::remove_all(made);
    {
        Probe probe;
        ASSERT_TRUE(probe.Start("C:\\"));
        EXPECT_EQ(probe.Current(), "C:\\") << "the program folder's drive, at its root";
        EXPECT_EQ(probe.Find("........"), -1) << "no way up at a drive root";

        SetControlText(probe.dialog, kNewName, name);
        PressButton(probe.dialog, kCreate);
        WaitUntil([&] { return probe.Find(name) >= 0; }, 5000);
        EXPECT_TRUE(std::filesystem::is_directory(made));
        int item = probe.Find(name);
        ASSERT_GE(item, 0) << "the new folder is listed";
        EXPECT_EQ(probe.Current(), "C:\\") << "making a folder does not enter it";

        // Making it again: the message, nothing else.
        PressButton(probe.dialog, kCreate);
        HWND box = WaitForWindow("#32770", nullptr, 10000, &probe.program);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MessageBoxText(box), "Directory already exsist or disk isn't writeable.");
        AnswerBox(box, IDNO);

        probe.Open(item, made);
        EXPECT_EQ(probe.Current(), made);
        EXPECT_EQ(probe.Find("........"), 0) << "the way up comes first";
        probe.Open(0, "C:\\");
        EXPECT_EQ(probe.Current(), "C:\\");
        probe.Open(probe.Find(name), made);
        EXPECT_EQ(probe.Current(), made);
        AnswerBox(probe.dialog, IDOK);
        EXPECT_EQ(probe.Result(), made + "\\") << "one backslash appended";
        EXPECT_EQ(WaitForExit(&probe.program, 1000), 0);
    }
    {
        Probe probe;
        ASSERT_TRUE(probe.Start("C:\\"));
        AnswerBox(probe.dialog, IDOK);
        EXPECT_EQ(probe.Result(), "C:\\") << "a drive root as it is";
    }
    {
        Probe probe;
        ASSERT_TRUE(probe.Start("C:\\"));
        AnswerBox(probe.dialog, IDCANCEL);
        EXPECT_EQ(probe.Result(), "");
        EXPECT_EQ(WaitForExit(&probe.program, 1000), 1) << "cancelled";
    }
    std::filesystem::remove_all(made);
}

}  // namespace
