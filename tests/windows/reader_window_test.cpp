// The reader started from its program folder, as a user starts it.
#include <gtest/gtest.h>

#include <string>

#include "window_driver.h"

namespace {

const char kTitle[] = "Vellora (Holy Qur'an)";

std::string ProgramDir() { return VELLORA_PROGRAM_DIR; }

class ReaderWindow : public ::testing::Test {
protected:
    void TearDown() override { StopProgram(&reader); }
    DrivenProgram reader;
};

TEST_F(ReaderWindow, OpensTheBookInAnEightHundredByEightWindow) {
    ASSERT_TRUE(StartProgram(ProgramDir() + "\\vellora.exe", ProgramDir(), &reader));
    HWND main = WaitForWindow(kTitle, kTitle, 30000, &reader);
    ASSERT_NE(main, nullptr) << "main window class and caption are the title";
    ClientSize size = WindowSize(main);
    EXPECT_EQ(size.width, 808);
    EXPECT_EQ(size.height, 608);
    EXPECT_EQ(WindowText(main), kTitle);

    // Both pages of the open spread carry text.
    RedrawWindow(main, 0, 0, RDW_INVALIDATE | RDW_UPDATENOW);
    Sleep(500);
    RECT window;
    GetWindowRect(main, &window);
    RECT left = {window.left + 10, window.top + 60, window.left + 390, window.top + 500};
    RECT right = {window.left + 410, window.top + 60, window.left + 790, window.top + 500};
    EXPECT_GT(CountDrawnPixels(left), 500);
    EXPECT_GT(CountDrawnPixels(right), 500);
    std::string shot = std::string(getenv("TEMP") ? getenv("TEMP") : ".") + "\\reader-window.bmp";
    EXPECT_TRUE(SaveScreenshot(shot));

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(&reader, 15000), 0);
}

TEST_F(ReaderWindow, MissingTranslationGivesTheMessageAndExits) {
    // A program folder whose qtext holds no slot 1 file.
    char temp[MAX_PATH];
    GetTempPathA(sizeof temp, temp);
    std::string folder = std::string(temp) + "vellora-noqtext";
    CreateDirectoryA(folder.c_str(), 0);
    CreateDirectoryA((folder + "\\qtext").c_str(), 0);
    ASSERT_TRUE(CopyFileA((ProgramDir() + "\\vellora.exe").c_str(), (folder + "\\vellora.exe").c_str(), FALSE));
    ASSERT_TRUE(StartProgram(folder + "\\vellora.exe", folder, &reader));
    HWND box = WaitForWindow("#32770", kTitle, 30000, &reader);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(ControlText(box, 0xFFFF).find("Error while opening or reading from Vellora file."), std::string::npos);
    PressButton(box, IDOK);
    EXPECT_GE(WaitForExit(&reader, 15000), 0) << "the reader ends after the message";
}

}  // namespace
