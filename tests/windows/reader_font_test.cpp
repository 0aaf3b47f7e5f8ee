// The font and colours dialog through the reader's windows: another text
// size lays the book out again and keeps the verse that began the spread on
// the shown spread; a new text colour shows in the pages and is saved;
// Cancel puts everything back. Runs on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "book_on_screen.h"
#include "reader_session.h"
#include "window_driver.h"
#include "command_ids.h"

namespace {

enum { kTextColourButton = 100, kBigFont = 110 };
enum { kUnderlineSample = 104, kPaletteText = 200, kPaletteUnderline = 201, kPalette24Bit = 220 };
enum { kColourRed = 706, kColourGreen = 707, kColourBlue = 708 };   // the system colour chooser's fields
const size_t kFontSizeOffset = 400, kTextColourOffset = 933;

std::string CopySpread(HWND main) { return CopyWithCommand(main, kCommandCopySpread); }

// The label of the first verse that begins on the spread's right page.
std::string FirstLabel(const std::string& spread) {
    size_t at = spread.find("\r\n[");
    if (spread.rfind("[", 0) == 0) at = 0; else if (at != std::string::npos) at += 2;
    if (at == std::string::npos) return "";
    return spread.substr(at, spread.find(']', at) - at + 1);
}

class ReaderFont : public ReaderSession {
protected:
    HWND OpenFontDialog() { return OpenDialog(kCommandFont, "Vellora - Text Font & Colors", kReaderDialogClass); }
    // Chooses a colour in the system chooser the colour button opens.
    bool ChooseColour(HWND fontDialog, int red, int green, int blue);
    HWND OpenPaletteDialog(HWND fontDialog, int button) {
        PostMessageA(fontDialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        return WaitForDialog("Vellora - Font colors", kReaderDialogClass);
    }
};

bool ReaderFont::ChooseColour(HWND fontDialog, int red, int green, int blue) {
    PostMessageA(fontDialog, WM_COMMAND, MAKEWPARAM(kTextColourButton, BN_CLICKED), 0);
    HWND chooser = 0;
    WaitUntil(
        [&] {
            HWND found = WaitForWindow("#32770", nullptr, 0, &reader);
            if (found && GetDlgItem(found, kColourRed)) chooser = found;
            return chooser != 0;
        },
        10000, 100);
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

TEST_F(ReaderFont, NewSizeKeepsTheVerseColourShowsCancelRestores) {
    ReaderFolder folder("vellora-font");
    PrepareQuietStart(folder, 40);
    ASSERT_NE(Start(folder), nullptr);
    std::string label = FirstLabel(CopySpread(main));
    ASSERT_FALSE(label.empty());

    // The big font (the shipped text is small): a new layout, the same
    // verse on the shown spread, which is now a later one.
    HWND dialog = OpenFontDialog();
    ASSERT_NE(dialog, nullptr);
    SendMessageA(GetDlgItem(dialog, kBigFont), BM_CLICK, 0, 0);
    ASSERT_TRUE(AnswerAndRepaint(dialog, IDOK));
    std::string spread = CopySpread(main);
    EXPECT_NE(spread.find(label), std::string::npos) << label << " stays on the shown spread";

    // A green text colour shows in the pages.
    dialog = OpenFontDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ChooseColour(dialog, 0, 128, 0));
    ASSERT_TRUE(AnswerAndRepaint(dialog, IDOK));
    SaveXScreenshot(UnixOutput("font-green.png"));
    EXPECT_GT(PixelsOfColour(main, 0x008000), 500) << "the text in green";

    // Red, then Cancel: still green.
    dialog = OpenFontDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ChooseColour(dialog, 255, 0, 0));
    ASSERT_TRUE(AnswerAndRepaint(dialog, IDCANCEL));
    EXPECT_GT(PixelsOfColour(main, 0x008000), 500);
    EXPECT_EQ(PixelsOfColour(main, 0xFF0000), 0);

    EXPECT_EQ(Close(), 0);
    std::string cfg = folder.Read("vellora.cfg");
    EXPECT_EQ(cfg[kFontSizeOffset], 0) << "big font saved";
    EXPECT_GT(Int32At(cfg, kCurrentPage), 40) << "the verse stands on a later page in the bigger font";
    EXPECT_EQ(Int32At(cfg, kTextColourOffset), 0x008000) << "the green text colour saved";
}

// The cell of palette entry `index` in the palette colour dialog: its
// square's top-left corner in client pixels.
POINT PaletteCell(int index) { return {9 + 20 * (index % 16), 9 + 20 * (index / 16)}; }

LPARAM ClientPoint(POINT p, int dx, int dy) { return MAKELPARAM(p.x + dx, p.y + dy); }

// A client pixel of a window, as 0xRRGGBB.
unsigned ClientPixel(HWND window, int x, int y) {
    POINT at = {x, y};
    ClientToScreen(window, &at);
    return ScreenArea({at.x, at.y, at.x + 1, at.y + 1})[0];
}


// On a display of 8 bits or fewer the colour buttons place each colour on an
// entry of the page palette: the hovered cell is framed in white, a click
// moves the colour there, OK stores the entry as a palette-relative colour,
// Cancel leaves the colours as they were.
TEST_F(ReaderFont, PaletteDisplayPlacesColoursOnPaletteEntries) {
    ReaderFolder folder("vellora-font-palette");
    PrepareQuietStart(folder);
    ASSERT_NE(Start(folder), nullptr);
    SendMessageA(main, WM_DISPLAYCHANGE, 8, MAKELPARAM(800, 600));
    SetCursorPos(799, 599);   // the pointer off the dialogs, so that only our moves hover

    HWND fontDialog = OpenFontDialog();
    ASSERT_NE(fontDialog, nullptr);
    HWND palette = OpenPaletteDialog(fontDialog, kTextColourButton);
    ASSERT_NE(palette, nullptr);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(palette, kPalette24Bit))) << "no 24-bit chooser on a palette display";
    EXPECT_EQ(IsDlgButtonChecked(palette, kPaletteText), BST_CHECKED);
    ASSERT_TRUE(WaitForPainted(palette, 10000));

    // Hover frames the cell in white; leaving the grid wipes the frame grey.
    const int kPicked = 37;
    POINT cell = PaletteCell(kPicked);
    unsigned entry = ClientPixel(palette, cell.x + 8, cell.y + 14);
    SendMessageA(palette, WM_MOUSEMOVE, 0, ClientPoint(cell, 8, 8));
    WaitUntil([&] { return ClientPixel(palette, cell.x - 1, cell.y + 8) == 0xFFFFFFu; }, 2000);
    EXPECT_EQ(ClientPixel(palette, cell.x - 1, cell.y + 8), 0xFFFFFFu) << "white frame round the hovered cell";
    SendMessageA(palette, WM_MOUSEMOVE, 0, MAKELPARAM(400, 5));
    WaitUntil([&] { return ClientPixel(palette, cell.x - 1, cell.y + 8) == 0xC0C0C0u; }, 2000);
    EXPECT_EQ(ClientPixel(palette, cell.x - 1, cell.y + 8), 0xC0C0C0u) << "the frame wiped out";
    SaveXScreenshot(UnixOutput("font-palette.png"));

    SendMessageA(palette, WM_LBUTTONUP, 0, ClientPoint(cell, 8, 8));
    AnswerBox(palette, IDOK);
    EXPECT_FALSE(IsWindow(palette));

    // The underline colour on another entry, then Cancel: its sample keeps
    // its colour.
    HWND underlineSample = GetDlgItem(fontDialog, kUnderlineSample);
    unsigned sample = ClientPixel(underlineSample, 5, 5);
    palette = OpenPaletteDialog(fontDialog, kTextColourButton);
    ASSERT_NE(palette, nullptr);
    SendMessageA(GetDlgItem(palette, kPaletteUnderline), BM_CLICK, 0, 0);
    SendMessageA(palette, WM_LBUTTONUP, 0, ClientPoint(PaletteCell(200), 8, 8));
    unsigned entry200 = ClientPixel(palette, PaletteCell(200).x + 8, PaletteCell(200).y + 14);
    AnswerBox(palette, IDCANCEL);
    ASSERT_TRUE(WaitForPainted(fontDialog, 10000));
    EXPECT_EQ(ClientPixel(underlineSample, 5, 5), sample);
    EXPECT_NE(sample, entry200);
    AnswerBox(fontDialog, IDOK);

    EXPECT_EQ(Close(), 0);
    std::string cfg = folder.Read("vellora.cfg");
    unsigned bgr = (entry & 0xFF) << 16 | (entry & 0xFF00) | (entry >> 16);
    EXPECT_EQ((uint32_t)Int32At(cfg, kTextColourOffset), 0x02000000u | bgr) << "the picked entry, palette-relative";
}

}  // namespace
