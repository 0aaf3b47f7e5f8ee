// The translations dialog: picking files, the same file twice, OK keeping
// the reading place, Cancel keeping a picked name without a reload.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reader_folder.h"
#include "window_driver.h"

namespace {

const char kDialogTitle[] = "Vellora - The Holy Qur'an translations";
const int kFileNameBox = 1148;   // the open dialog's file name field

class Translations : public ::testing::Test {
protected:
    void TearDown() override {
        HWND main = FindWindowA(kReaderTitle, kReaderTitle);
        if (main) PostMessageA(main, WM_CLOSE, 0, 0);
        WaitForExit(&reader, 10000);
        StopProgram(&reader);
    }
    HWND Start(ReaderFolder& folder, int page) {
        folder.SetSettingsInt(kBeginningSound, 0);
        folder.SetSettingsInt(kCurrentPage, page);
        folder.SetSettingsInt(kPreviousPage, page);
        if (!StartProgram(folder.File("vellora.exe"), folder.Path(), &reader)) return 0;
        return WaitForReader(reader);
    }
    HWND OpenDialog(HWND main) {
        PostCommand(main, 50004);
        return WaitForWindow(nullptr, kDialogTitle, 15000, &reader);
    }
    // Presses a slot's "Select" button and chooses name in the open dialog.
    void Pick(HWND dialog, int button, const std::string& name) {
        PressButton(dialog, button);
        HWND open = WaitForWindow("#32770", "Open", 15000, &reader);
        ASSERT_NE(open, nullptr);
        Sleep(500);
        SetControlText(open, kFileNameBox, name);
        AnswerBox(open, IDOK);
    }
    DrivenProgram reader;
};

std::string FirstLabel(const std::string& text) {
    size_t open = text.find("[2.");
    if (open == std::string::npos) return "";
    size_t close = text.find(']', open);
    return close == std::string::npos ? "" : text.substr(open, close - open + 1);
}

TEST_F(Translations, TheSameFileTwiceIsRefusedInAnyLetterCase) {
    ReaderFolder folder("vellora-twice");
    HWND main = Start(folder, 4);
    ASSERT_NE(main, nullptr);
    HWND dialog = OpenDialog(main);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ControlText(dialog, 102), "engtext.tx_");
    EXPECT_EQ(ControlText(dialog, 103), "ENGLISH");
    EXPECT_EQ(ControlText(dialog, 202), "arabtext.tx_");
    EXPECT_EQ(ControlText(dialog, 203), "ARABIC");
    EXPECT_EQ(IsDlgButtonChecked(dialog, 200), BST_CHECKED);
    Pick(dialog, 201, "ENGTEXT.TX_");
    HWND box = WaitForWindow("#32770", kReaderTitle, 15000, &reader);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "You can not add the same translation, twice.");
    AnswerBox(box);
    EXPECT_EQ(ControlText(dialog, 202), "arabtext.tx_") << "nothing changed";
    AnswerBox(dialog, IDCANCEL);
}

TEST_F(Translations, OkReloadsAtTheSameReadingPlace) {
    ReaderFolder folder("vellora-reload");
    HWND main = Start(folder, 30);
    ASSERT_NE(main, nullptr);
    std::string before = UnixOutput("before-reload.png");
    ASSERT_TRUE(SaveXScreenshot(before));
    std::string label = FirstLabel(ReadTextInPicture(before, 410, 90, 380, 440));
    ASSERT_FALSE(label.empty());

    HWND dialog = OpenDialog(main);
    ASSERT_NE(dialog, nullptr);
    SendMessageA(GetDlgItem(dialog, 100), BM_CLICK, 0, 0);   // single translation mode
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 201)));
    AnswerBox(dialog, IDOK);
    Sleep(3000);
    std::string after = UnixOutput("after-reload.png");
    ASSERT_TRUE(SaveXScreenshot(after));
    std::string shown = ReadTextInPicture(after, 10, 60, 780, 480);
    EXPECT_NE(shown.find(label), std::string::npos) << label << " in: " << shown;
    std::string cfg = folder.Read("vellora.cfg");
    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForExit(&reader, 20000), 0);
    cfg = folder.Read("vellora.cfg");
    EXPECT_EQ(Int32At(cfg, kDoubleMode), 0);
    EXPECT_NE(Int32At(cfg, kCurrentPage), 30) << "single mode puts the verse on another page";
}

TEST_F(Translations, CancelKeepsAPickedFileWithoutReloading) {
    ReaderFolder folder("vellora-cancel");
    HWND main = Start(folder, 4);
    ASSERT_NE(main, nullptr);
    HWND dialog = OpenDialog(main);
    ASSERT_NE(dialog, nullptr);
    Pick(dialog, 101, "fratext.tx_");
    for (int i = 0; i < 50 && ControlText(dialog, 102) != "fratext.tx_"; i++) Sleep(100);
    EXPECT_EQ(ControlText(dialog, 102), "fratext.tx_");
    EXPECT_EQ(ControlText(dialog, 103), "FRENCH");
    AnswerBox(dialog, IDCANCEL);
    Sleep(500);
    std::string shot = UnixOutput("after-cancel.png");
    ASSERT_TRUE(SaveXScreenshot(shot));
    std::string right = ReadTextInPicture(shot, 410, 90, 380, 440);
    EXPECT_NE(right.find("Merciful"), std::string::npos) << "still the English book: " << right;
    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForExit(&reader, 20000), 0);
    std::string cfg = folder.Read("vellora.cfg");
    EXPECT_STREQ(cfg.c_str() + kSlot1File, "fratext.tx_");
}

}  // namespace
