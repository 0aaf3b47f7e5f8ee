// The reader on a display larger than 800 x 600: a Wine virtual desktop of
// 1024 x 768 whose resolution the reader can change.
#include <gtest/gtest.h>

#include <string>

#include "reader_folder.h"
#include "window_driver.h"

namespace {

class LargerDisplay : public ::testing::Test {
protected:
    void TearDown() override {
        HWND main = FindWindowA(kReaderTitle, kReaderTitle);
        if (main) PostMessageA(main, WM_CLOSE, 0, 0);
        WaitForExit(&reader, 10000);
        StopProgram(&reader);
        StopProgram(&desktop);
    }
    // Starts the reader in a new 1024 x 768 desktop and joins it.
    void StartOnDesktop(const ReaderFolder& folder, const std::string& name) {
        std::string explorer = "C:\\windows\\explorer.exe";
        ASSERT_TRUE(StartProgram(explorer, folder.Path(), &desktop, "/desktop=" + name + ",1024x768 \"" +
                                                                         folder.File("vellora.exe") + "\""));
        ASSERT_TRUE(JoinDesktop(name, 15000));
    }
    HWND WaitForMain() {
        for (int i = 0; i < 600; i++) {
            HWND main = FindWindowA(kReaderTitle, kReaderTitle);
            if (main && IsWindowVisible(main)) {
                AttachToWindowProcess(main, &reader);
                return main;
            }
            Sleep(100);
        }
        return 0;
    }
    DrivenProgram desktop, reader;
};

RECT WindowRect(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return r;
}

TEST_F(LargerDisplay, AsksBeforeChangingTheResolution) {
    ReaderFolder folder("vellora-ask");
    folder.SetSettingsInt(kBeginningSound, 0);
    folder.SetSettingsInt(kAskResolution, 1);
    StartOnDesktop(folder, "vellora-ask");
    HWND question = WaitForWindow("#32770", kReaderTitle, 30000);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MessageBoxText(question),
              "This program run the best under 800x600 pixel resolution.\nDo you want to change display pixel "
              "resolution dynamically ?");
    PressButton(question, IDNO);
    HWND main = WaitForMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024) << "No keeps the resolution";
    RECT r = WindowRect(main);
    EXPECT_EQ(r.left, (1024 - 800) / 2 - 4);
    EXPECT_EQ(r.top, (768 - 600) / 2 - 4);
    EXPECT_EQ(r.right - r.left, 808);
    EXPECT_EQ(r.bottom - r.top, 608);

    PostCommand(main, 50601);   // full screen
    Sleep(500);
    r = WindowRect(main);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, -17);
    EXPECT_EQ(r.right - r.left, 1024);
    EXPECT_EQ(r.bottom - r.top, 768 + 17);
    PostCommand(main, 50602);   // back to normal
    Sleep(500);
    r = WindowRect(main);
    EXPECT_EQ(r.left, (1024 - 800) / 2 - 4);
    EXPECT_EQ(r.right - r.left, 808);
}

TEST_F(LargerDisplay, ChangesWithoutAskingWhenTheSwitchIsOff) {
    ReaderFolder folder("vellora-noask");
    folder.SetSettingsInt(kBeginningSound, 0);
    folder.SetSettingsInt(kAskResolution, 0);
    StartOnDesktop(folder, "vellora-noask");
    HWND main = WaitForMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(WaitForWindow("#32770", kReaderTitle, 0), nullptr) << "no question";
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    RECT r = WindowRect(main);
    EXPECT_EQ(r.left, -4);
    EXPECT_EQ(r.top, -4);

    PostCommand(main, 50601);
    Sleep(500);
    r = WindowRect(main);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, -17);
    EXPECT_EQ(r.right - r.left, 800);
    EXPECT_EQ(r.bottom - r.top, 617);
    PostCommand(main, 50600);
    Sleep(500);
    r = WindowRect(main);
    EXPECT_EQ(r.left, -4);
    EXPECT_EQ(r.bottom - r.top, 608);

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(&reader, 20000), 0);
    for (int i = 0; i < 50 && GetSystemMetrics(SM_CXSCREEN) != 1024; i++) Sleep(100);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024) << "the exit restores the resolution";
}

}  // namespace
