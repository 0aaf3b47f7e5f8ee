// The sound bar in the reader: choosing a chapter, playing its recitation
// into an ALSA device that writes to a file, the end modes, the close box,
// and editing the sound list in its dialogs.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "reader_session.h"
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

class SoundBar : public ReaderSession {
protected:
    HWND Start(ReaderFolder& folder) {
        PrepareQuietStart(folder);
        folder.SetSettingsInt(kSoundBarShown, 1);
        if (!ReaderSession::Start(folder)) return 0;
        bar = WaitForDialog("Vellora - Sound bar", "Sound");
        // The chapter list is filled right after the bar appears.
        if (bar) WaitUntil([&] { return SendMessageA(GetDlgItem(bar, kChapterList), CB_GETCOUNT, 0, 0) >= 115; }, 5000);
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
    HWND bar = 0;
};

TEST_F(SoundBar, ShippedListChaptersAndButtons) {
    ReaderFolder folder("vellora-soundbar");
    ASSERT_NE(Start(folder), nullptr);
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
    WaitUntil([&] { return !IsWindowVisible(bar); }, 5000);
    EXPECT_FALSE(IsWindowVisible(bar));
    ASSERT_EQ(Close(), 0);
    EXPECT_EQ(Int32At(folder.Read("vellora.cfg"), kSoundBarShown), 0);
}

TEST_F(SoundBar, PlaysTheChapterAndStopsAtItsEndInStopEndMode) {
    ReaderFolder folder("vellora-play");
    ASSERT_NE(Start(folder), nullptr);
    ASSERT_NE(bar, nullptr);
    Choose(1);
    ASSERT_TRUE(Enabled(kPlay)) << "chapter 1 chosen";
    SendMessageA(bar, WM_COMMAND, kEndMode, 0);   // Stop-End
    SendMessageA(bar, WM_COMMAND, kPlay, 0);
    EXPECT_FALSE(Enabled(kPlay)) << "playing";
    int highest = 0;
    // The capture device runs faster than real time: the file ends soon.
    WaitUntil(
        [&] {
            int position = TrackbarPosition();
            if (position > highest) highest = position;
            return Enabled(kPlay);
        },
        90000);
    EXPECT_GT(highest, 16) << "the trackbar moved";
    EXPECT_TRUE(Enabled(kPlay)) << "idle after the chapter's only file in Stop-End mode";
    EXPECT_EQ(TrackbarPosition(), 0);
    EXPECT_EQ(SendMessageA(GetDlgItem(bar, kChapterList), CB_GETCURSEL, 0, 0), 1);
}

TEST_F(SoundBar, TurnOffAndPause) {
    ReaderFolder folder("vellora-pause");
    ASSERT_NE(Start(folder), nullptr);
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
    EXPECT_EQ(Close(), 0);
}

TEST_F(SoundBar, ListDialogAddsRemovesAndSavesByteExactly) {
    ReaderFolder folder("vellora-soundlist");
    std::string shipped = folder.Read("sound\\default.qsd");
    ASSERT_EQ(shipped.size(), 29640u);
    // An MP3 outside the sound folder, to be moved in.
    std::string outside = folder.File("recite.mp3");
    ASSERT_TRUE(CopyFileA(folder.File("sound\\fatiha.mp3").c_str(), outside.c_str(), FALSE));
    ASSERT_NE(Start(folder), nullptr);
    ASSERT_NE(bar, nullptr);

    auto openChapter = [&](HWND dialog, int row) -> HWND {
        HWND list = GetDlgItem(dialog, 101);
        EXPECT_TRUE(ListViewSelect(list, row));
        RECT r = ListViewItemRect(list, row);
        char command[160];
        snprintf(command, sizeof command, "/usr/bin/xdotool mousemove %ld %ld click --repeat 2 --delay 80 1",
                 (long)(r.left + 30), (long)((r.top + r.bottom) / 2));
        RunUnixCommand(command, 10000);
        return WaitForDialog("MP3 sound list, Sura: 2. AL BAQARAH");
    };

    PostMessageA(bar, WM_COMMAND, kOption, 0);
    HWND dialog = WaitForDialog("Vellora - sound files");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ControlText(dialog, 110), "default.qsd");
    EXPECT_EQ(ListViewCount(GetDlgItem(dialog, 101)), 114);
    HWND sura = openChapter(dialog, 1);
    ASSERT_NE(sura, nullptr);
    PressButton(sura, IDOK);   // Add
    ASSERT_TRUE(ChooseFile(reader, "The Qur'an sura: 2. AL BAQARAH", outside));
    WaitUntil([&] { return SendDlgItemMessageA(sura, 150, LB_GETCOUNT, 0, 0) >= 1; }, 5000);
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
    dialog = WaitForDialog("Vellora - sound files");
    ASSERT_NE(dialog, nullptr);
    sura = openChapter(dialog, 1);
    ASSERT_NE(sura, nullptr);
    SendDlgItemMessageA(sura, 150, LB_SETCURSEL, 0, 0);
    PressButton(sura, IDCANCEL);   // Remove
    WaitUntil([&] { return SendDlgItemMessageA(sura, 150, LB_GETCOUNT, 0, 0) == 0; }, 5000);
    EXPECT_EQ(SendDlgItemMessageA(sura, 150, LB_GETCOUNT, 0, 0), 0);
    AnswerBox(sura, 9);
    AnswerBox(dialog, IDOK);
    EXPECT_EQ(folder.Read("sound\\default.qsd"), shipped);
    EXPECT_EQ(Item(2), "2. AL BAQARAH - NOT SELECTED");
}

}  // namespace
