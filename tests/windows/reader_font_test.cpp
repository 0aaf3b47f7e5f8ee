// The font and colours dialog through the reader's windows: another text
// size lays the book out again and keeps the verse that began the spread on
// the shown spread; a new text colour shows in the pages and is saved;
// Cancel puts everything back. Runs on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "book_on_screen.h"
#include "reader_folder.h"
#include "window_driver.h"

namespace {

enum { kFontCommand = 50300, kCopySpread = 50102, kTextColourButton = 100, kBigFont = 110 };
enum { kColourRed = 706, kColourGreen = 707, kColourBlue = 708 };   // the system colour chooser's fields
const size_t kFontSizeOffset = 400, kTextColourOffset = 933;

std::string CopySpread(HWND main) { return CopyWithCommand(main, kCopySpread); }

// The label of the first verse that begins on the spread's right page.
std::string FirstLabel(const std::string& spread) {
    size_t at = spread.find("\r\n[");
    if (spread.rfind("[", 0) == 0) at = 0; else if (at != std::string::npos) at += 2;
    if (at == std::string::npos) return "";
    return spread.substr(at, spread.find(']', at) - at + 1);
}

HWND OpenFontDialog(const ReaderRun& run, HWND main) {
    PostCommand(main, kFontCommand);
    return WaitForWindow(kReaderDialogClass, "Vellora - Text Font & Colors", 15000, &run.program);
}

// Chooses a colour in the system chooser the colour button opens.
bool ChooseColour(const ReaderRun& run, HWND fontDialog, int red, int green, int blue) {
    PostMessageA(fontDialog, WM_COMMAND, MAKEWPARAM(kTextColourButton, BN_CLICKED), 0);
    HWND chooser = 0;
    for (int i = 0; i < 100 && !chooser; i++, Sleep(100)) {
        HWND found = WaitForWindow("#32770", nullptr, 0, &run.program);
        if (found && GetDlgItem(found, kColourRed)) chooser = found;
    }
    if (!chooser) return false;
    SetControlText(chooser, kColourRed, std::to_string(red));
    SetControlText(chooser, kColourGreen, std::to_string(green));
    SetControlText(chooser, kColourBlue, std::to_string(blue));
    AnswerBox(chooser, IDOK);
    return !IsWindow(chooser);
}

int PixelsOfColour(HWND main, unsigned colour) {
    int count = 0;
    for (bool right : {true, false})
        for (unsigned c : ScreenArea(PageTextArea(main, right))) count += c == colour ? 1 : 0;
    return count;
}

TEST(ReaderFont, NewSizeKeepsTheVerseColourShowsCancelRestores) {
    ReaderFolder folder("vellora-font");
    folder.SetSettingsInt(kBeginningSound, 0);
    folder.SetSettingsInt(kCurrentPage, 40);
    folder.SetSettingsInt(kPreviousPage, 40);
    ReaderRun run;
    HWND main = run.Start(folder);
    ASSERT_NE(main, nullptr);
    std::string label = FirstLabel(CopySpread(main));
    ASSERT_FALSE(label.empty());

    // The big font (the shipped text is small): a new layout, the same
    // verse on the shown spread, which is now a later one.
    HWND dialog = OpenFontDialog(run, main);
    ASSERT_NE(dialog, nullptr);
    SendMessageA(GetDlgItem(dialog, kBigFont), BM_CLICK, 0, 0);
    AnswerBox(dialog, IDOK);
    for (int i = 0; i < 50 && !IsWindowVisible(main); i++) Sleep(100);
    Sleep(1500);
    std::string spread = CopySpread(main);
    EXPECT_NE(spread.find(label), std::string::npos) << label << " stays on the shown spread";

    // A green text colour shows in the pages.
    dialog = OpenFontDialog(run, main);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ChooseColour(run, dialog, 0, 128, 0));
    AnswerBox(dialog, IDOK);
    Sleep(800);
    SaveXScreenshot(UnixOutput("font-green.png"));
    EXPECT_GT(PixelsOfColour(main, 0x008000), 500) << "the text in green";

    // Red, then Cancel: still green.
    dialog = OpenFontDialog(run, main);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ChooseColour(run, dialog, 255, 0, 0));
    AnswerBox(dialog, IDCANCEL);
    Sleep(500);
    EXPECT_GT(PixelsOfColour(main, 0x008000), 500);
    EXPECT_EQ(PixelsOfColour(main, 0xFF0000), 0);

    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(&run.program, 20000), 0);
    std::string cfg = folder.Read("vellora.cfg");
    EXPECT_EQ(cfg[kFontSizeOffset], 0) << "big font saved";
    EXPECT_GT(Int32At(cfg, kCurrentPage), 40) << "the verse stands on a later page in the bigger font";
    EXPECT_EQ(Int32At(cfg, kTextColourOffset), 0x008000) << "the green text colour saved";
}

}  // namespace
