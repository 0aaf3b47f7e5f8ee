// The sound bar in the reader: choosing a chapter, playing its recitation
// into an ALSA device that writes to a file, the end modes, the close box,
// and editing the sound list in its dialogs.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "reader_folder.h"
#include "window_driver.h"

namespace {

// List texts of another process come across as wide characters.
std::string ListText(HWND control, UINT message, int index) {
    wchar_t wide[600] = L"";
    SendMessageW(control, message, index, (LPARAM)wide);
    char text[600] = "";
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, sizeof text, 0, 0);
    return text;
}

enum { kSoundBarShown = 1543, kChapterList = 401, kPlay = 402, kPause = 403, kEndMode = 404, kOption = 405,
       kTurnOff = 406, kTrackbar = 407 };

class SoundBar : public ::testing::Test {
protected:
    void TearDown() override {
        HWND main = FindWindowA(kReaderTitle, kReaderTitle);
        if (main) PostMessageA(main, WM_CLOSE, 0, 0);
        WaitForExit(&reader, 10000);
        StopProgram(&reader);
    }
    HWND Start(ReaderFolder& folder) {
        folder.SetSettingsInt(kBeginningSound, 0);
        folder.SetSettingsInt(kSoundBarShown, 1);
        if (!StartProgram(folder.File("vellora.exe"), folder.Path(), &reader)) return 0;
        HWND main = WaitForReader(reader);
        bar = WaitForWindow("Sound", "Vellora - Sound bar", 15000, &reader);
        // The chapter list is filled right after the bar appears.
        for (int i = 0; bar && i < 100 && SendMessageA(GetDlgItem(bar, kChapterList), CB_GETCOUNT, 0, 0) < 115; i++)
            Sleep(50);
        return main;
    }
    std::string Item(int i) { return ListText(GetDlgItem(bar, kChapterList), CB_GETLBTEXT, i); }
    void Choose(int item) {
        HWND list = GetDlgItem(bar, kChapterList);
        SendMessageA(list, CB_SETCURSEL, item, 0);
        SendMessageA(bar, WM_COMMAND, MAKEWPARAM(kChapterList, CBN_SELENDOK), (LPARAM)list);
    }
    bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(bar, id)) != 0; }
    int TrackbarPosition() { return (int)SendMessageA(GetDlgItem(bar, kTrackbar), TBM_GETPOS, 0, 0); }
    DrivenProgram reader;
    HWND bar = 0;
};

TEST_F(SoundBar, ShippedListChaptersAndButtons) {
    ReaderFolder folder("vellora-soundbar");
    HWND main = Start(folder);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(SendMessageA(GetDlgItem(bar, kChapterList), CB_GETCOUNT, 0, 0), 115);
    EXPECT_EQ(Item(0), "THE QUR'AN - SOUNDS");
    EXPECT_EQ(Item(1), "1. AL FAATIHAH - Fatiha,");
    EXPECT_EQ(Item(2), "2. AL BAQARAH - NOT SELECTED");
    EXPECT_EQ(Item(114), "114. AN NAAS - NOT SELECTED");
    EXPECT_FALSE(Enabled(kPlay));
    EXPECT_FALSE(Enabled(kPause));
    Choose(1);
    EXPECT_TRUE(Enabled(kPlay));
    EXPECT_TRUE(Enabled(kPause));
    Choose(2);   // "NOT SELECTED"
    EXPECT_FALSE(Enabled(kPlay));
    EXPECT_FALSE(Enabled(kPause));
    SendMessageA(bar, WM_COMMAND, kEndMode, 0);
    EXPECT_EQ(ControlText(bar, kEndMode), "Stop-End");
    SendMessageA(bar, WM_COMMAND, kEndMode, 0);
    EXPECT_EQ(ControlText(bar, kEndMode), "Continue");

    // The close box hides the bar, and the configuration keeps it hidden.
    PostMessageA(bar, WM_CLOSE, 0, 0);
    for (int i = 0; i < 50 && IsWindowVisible(bar); i++) Sleep(100);
    EXPECT_FALSE(IsWindowVisible(bar));
    PostMessageA(main, WM_CLOSE, 0, 0);
    ASSERT_EQ(WaitForExit(&reader, 20000), 0);
    EXPECT_EQ(Int32At(folder.Read("vellora.cfg"), kSoundBarShown), 0);
}

TEST_F(SoundBar, PlaysTheChapterAndStopsAtItsEndInStopEndMode) {
    ReaderFolder folder("vellora-play");
    HWND main = Start(folder);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(bar, nullptr);
    Choose(1);
    ASSERT_TRUE(Enabled(kPlay)) << "chapter 1 chosen";
    SendMessageA(bar, WM_COMMAND, kEndMode, 0);   // Stop-End
    SendMessageA(bar, WM_COMMAND, kPlay, 0);
    EXPECT_FALSE(Enabled(kPlay)) << "playing";
    int highest = 0;
    // The capture device runs faster than real time: the file ends soon.
    for (int i = 0; i < 900 && !Enabled(kPlay); i++) {
        int position = TrackbarPosition();
        if (position > highest) highest = position;
        Sleep(100);
    }
    EXPECT_GT(highest, 16) << "the trackbar moved";
    EXPECT_TRUE(Enabled(kPlay)) << "idle after the chapter's only file in Stop-End mode";
    EXPECT_EQ(TrackbarPosition(), 0);
    EXPECT_EQ(SendMessageA(GetDlgItem(bar, kChapterList), CB_GETCURSEL, 0, 0), 1);
}

TEST_F(SoundBar, TurnOffAndPause) {
    ReaderFolder folder("vellora-pause");
    HWND main = Start(folder);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(bar, nullptr);
    Choose(1);
    SendMessageA(bar, WM_COMMAND, kPlay, 0);
    SendMessageA(bar, WM_COMMAND, kPause, 0);
    EXPECT_TRUE(Enabled(kPlay));
    EXPECT_FALSE(Enabled(kPause));
    SendMessageA(bar, WM_COMMAND, kPause, 0);   // a second Pause does nothing
    EXPECT_FALSE(Enabled(kPause));
    SendMessageA(bar, WM_COMMAND, kPlay, 0);   // resumes
    EXPECT_FALSE(Enabled(kPlay));
    EXPECT_TRUE(Enabled(kPause));
    SendMessageA(bar, WM_COMMAND, kTurnOff, 0);
    EXPECT_TRUE(Enabled(kPlay));
    EXPECT_TRUE(Enabled(kPause));
    EXPECT_EQ(TrackbarPosition(), 0);
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(&reader, 20000), 0);
}

TEST_F(SoundBar, ListDialogAddsRemovesAndSavesByteExactly) {
    ReaderFolder folder("vellora-soundlist");
    std::string shipped = folder.Read("sound\\default.qsd");
    ASSERT_EQ(shipped.size(), 29640u);
    // An MP3 outside the sound folder, to be moved in.
    std::string outside = folder.File("recite.mp3");
    ASSERT_TRUE(CopyFileA(folder.File("sound\\fatiha.mp3").c_str(), outside.c_str(), FALSE));
    HWND main = Start(folder);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(bar, nullptr);

    auto openChapter = [&](HWND dialog, int row) -> HWND {
        HWND list = GetDlgItem(dialog, 101);
        EXPECT_TRUE(ListViewSelect(list, row));
        RECT r = ListViewItemRect(list, row);
        char command[160];
        snprintf(command, sizeof command, "/usr/bin/xdotool mousemove %ld %ld click --repeat 2 --delay 80 1",
                 (long)(r.left + 30), (long)((r.top + r.bottom) / 2));
        RunUnixCommand(command, 10000);
        return WaitForWindow(nullptr, "MP3 sound list, Sura: 2. AL BAQARAH", 15000, &reader);
    };

    PostMessageA(bar, WM_COMMAND, kOption, 0);
    HWND dialog = WaitForWindow(nullptr, "Vellora - sound files", 15000, &reader);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ControlText(dialog, 110), "default.qsd");
    EXPECT_EQ(ListViewCount(GetDlgItem(dialog, 101)), 114);
    HWND sura = openChapter(dialog, 1);
    ASSERT_NE(sura, nullptr);
    PressButton(sura, IDOK);   // Add
    HWND open = WaitForWindow("#32770", "The Qur'an sura: 2. AL BAQARAH", 15000, &reader);
    ASSERT_NE(open, nullptr);
    Sleep(500);
    SetControlText(open, 1148, outside);
    AnswerBox(open, IDOK);
    for (int i = 0; i < 50 && SendDlgItemMessageA(sura, 150, LB_GETCOUNT, 0, 0) < 1; i++) Sleep(100);
    EXPECT_EQ(ListText(GetDlgItem(sura, 150), LB_GETTEXT, 0), "1. recite.mp3");
    EXPECT_FALSE(std::filesystem::exists(outside)) << "moved into the sound folder";
    EXPECT_TRUE(std::filesystem::exists(folder.File("sound\\RECITE.MP3")));
    AnswerBox(sura, 9);        // Exit
    AnswerBox(dialog, IDOK);   // OK -  Save
    std::string saved = folder.Read("sound\\default.qsd");
    ASSERT_EQ(saved.size(), 29640u);
    EXPECT_STREQ(saved.c_str() + 260, "recite,");
    EXPECT_EQ(Item(2), "2. AL BAQARAH - recite,");

    // Remove it again: the list file is the shipped one byte for byte.
    PostMessageA(bar, WM_COMMAND, kOption, 0);
    dialog = WaitForWindow(nullptr, "Vellora - sound files", 15000, &reader);
    ASSERT_NE(dialog, nullptr);
    sura = openChapter(dialog, 1);
    ASSERT_NE(sura, nullptr);
    SendDlgItemMessageA(sura, 150, LB_SETCURSEL, 0, 0);
    PressButton(sura, IDCANCEL);   // Remove
    for (int i = 0; i < 50 && SendDlgItemMessageA(sura, 150, LB_GETCOUNT, 0, 0) > 0; i++) Sleep(100);
    EXPECT_EQ(SendDlgItemMessageA(sura, 150, LB_GETCOUNT, 0, 0), 0);
    AnswerBox(sura, 9);
    AnswerBox(dialog, IDOK);
    EXPECT_EQ(folder.Read("sound\\default.qsd"), shipped);
    EXPECT_EQ(Item(2), "2. AL BAQARAH - NOT SELECTED");
}

}  // namespace
