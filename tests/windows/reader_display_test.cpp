// The reader on a display larger than 800 x 600: a Wine virtual desktop of
// 1024 x 768 whose resolution the reader can change.
#include <gtest/gtest.h>

#include <string>

#include "reader_session.h"
#include "window_driver.h"
#include "command_ids.h"

namespace {

class LargerDisplay : public ReaderSession {
protected:
    void TearDown() override {
        ReaderSession::TearDown();
        StopProgram(&desktop);
    }
    // Starts the reader in a new 1024 x 768 desktop and joins it.
    void StartOnDesktop(const ReaderFolder& folder, const std::string& name) {
        std::string explorer = "C:\\windows\\explorer.exe";
        ASSERT_TRUE(StartProgram(explorer, folder.Path(), &desktop, "/desktop=" + name + ",1024x768 \"" +
                                                                         folder.File("vellora.exe") + "\""));
        ASSERT_TRUE(JoinDesktop(name, 15000));
    }
    DrivenProgram desktop;
};

RECT WindowRect(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return r;
}

TEST_F(LargerDisplay, AsksBeforeChangingTheResolution) {
    ReaderFolder folder("vellora-ask");
    PrepareQuietStart(folder);
    folder.SetSettingsInt(kAskResolution, 1);
    StartOnDesktop(folder, "vellora-ask");
    HWND question = WaitForWindow("#32770", kReaderTitle, 30000);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(MessageBoxText(question),
              "This program run the best under 800x600 pixel resolution.\nDo you want to change display pixel "
              "resolution dynamically ?");
    PressButton(question, IDNO);
    ASSERT_NE(Attach(), nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024) << "No keeps the resolution";
    RECT r = WindowRect(main);
    EXPECT_EQ(r.left, (1024 - 800) / 2 - 4);
    EXPECT_EQ(r.top, (768 - 600) / 2 - 4);
    EXPECT_EQ(r.right - r.left, 808);
    EXPECT_EQ(r.bottom - r.top, 608);

    ASSERT_TRUE(SendCommand(main, kCommandFullScreen));   // full screen
    r = WindowRect(main);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, -17);
    EXPECT_EQ(r.right - r.left, 1024);
    EXPECT_EQ(r.bottom - r.top, 768 + 17);
    ASSERT_TRUE(SendCommand(main, kCommandToggleView));   // back to normal
    r = WindowRect(main);
    EXPECT_EQ(r.left, (1024 - 800) / 2 - 4);
    EXPECT_EQ(r.right - r.left, 808);
}

TEST_F(LargerDisplay, ChangesWithoutAskingWhenTheSwitchIsOff) {
    ReaderFolder folder("vellora-noask");
    PrepareQuietStart(folder);
    folder.SetSettingsInt(kAskResolution, 0);
    StartOnDesktop(folder, "vellora-noask");
    ASSERT_NE(Attach(), nullptr);
    EXPECT_EQ(WaitForWindow("#32770", kReaderTitle, 0), nullptr) << "no question";
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    RECT r = WindowRect(main);
    EXPECT_EQ(r.left, -4);
    EXPECT_EQ(r.top, -4);

    ASSERT_TRUE(SendCommand(main, kCommandFullScreen));
    r = WindowRect(main);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, -17);
    EXPECT_EQ(r.right - r.left, 800);
    EXPECT_EQ(r.bottom - r.top, 617);
    ASSERT_TRUE(SendCommand(main, kCommandNormalView));
    r = WindowRect(main);
    EXPECT_EQ(r.left, -4);
    EXPECT_EQ(r.bottom - r.top, 608);

    EXPECT_EQ(Close(), 0);
    WaitUntil([] { return GetSystemMetrics(SM_CXSCREEN) == 1024; }, 5000);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024) << "the exit restores the resolution";
}

}  // namespace
