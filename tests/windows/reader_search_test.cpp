// The search dialog through the reader's windows, on the English + Windows-
// 1256 Arabic book: the three switches on words whose places in the text do not
// depend on the layout, the history's letter case, Arabic typed without its
// marks, and the hit shown on its spread; and on the exact Uthmani text
// beside the English, Arabic typed as Unicode on this system of code page
// 1252, the history keeping it. Runs on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "book_on_screen.h"
#include "reader_session.h"
#include "window_driver.h"
#include "command_ids.h"

namespace {

enum {
    kSearchText = 100, kUnderlineHit = 101, kUnderlineAllHits = 102, kPreviousHit = 106, kNextHit = 107,
    kStatus = 120, kMatchWord = 130, kMatchNearest = 131, kMatchSmart = 132,
};
const size_t kSearchHistory = 433;

class ReaderSearch : public ReaderSession {
protected:
    // The book of English beside an Arabic file, opened on page 10, quietly.
    HWND StartBesideTheEnglishAtPageTen(const ReaderFolder& folder, const char* arabicFile) {
        folder.SetSettingsText(kSlot2File, arabicFile);
        folder.SetSettingsText(kSlot2Language, "ARABIC");
        PrepareQuietStart(folder, 10);
        return Start(folder);
    }
    HWND OpenSearch() { return OpenDialog(kCommandSearch, "Vellora - Search", kReaderDialogClass); }
};

// Presses a dialog button and returns when the dialog has handled it.
void Press(HWND dialog, int id) { PressButtonAndWait(dialog, id); }

void SetSwitch(HWND dialog, int id, bool on) {
    bool checked = SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (checked != on) Press(dialog, id);
}

// Types the text into the search box as Unicode, as a keyboard does on any
// system, and presses Find.
std::string Find(HWND dialog, const std::u16string& text, bool word, bool nearest, bool smart) {
    SetSwitch(dialog, kMatchWord, word);
    SetSwitch(dialog, kMatchNearest, nearest);
    SetSwitch(dialog, kMatchSmart, smart);
    SetControlUnicodeText(dialog, kSearchText, text);
    Press(dialog, IDOK);
    return ControlText(dialog, kStatus);
}

int FoundCount(const std::string& status) {
    const std::string prefix = "Total cases found = ";
    return status.rfind(prefix, 0) == 0 ? atoi(status.c_str() + prefix.size()) : -1;
}

// Pixels of a colour on a page of the open book.
int OnPage(HWND main, bool rightPage, bool (*colour)(unsigned)) {
    int count = 0;
    for (unsigned c : ScreenArea(PageTextArea(main, rightPage))) count += colour(c) ? 1 : 0;
    return count;
}
int RedOnBook(HWND main, bool rightPage) { return OnPage(main, rightPage, IsRed); }

// "wa-iyyaka" of chapter 1 verse 5 as the Windows-1256 file holds it (alef
// with hamza below, vowel marks, shadda) and as a reader types it.
const std::u16string kArabicMarked = Utf16Of(1256, "\xe6\xf3\xc5\xf6\xed\xf3\xf8\xc7\xdf\xf3");
const std::u16string kArabicPlain = Utf16Of(1256, "\xe6\xc7\xed\xc7\xdf");

TEST_F(ReaderSearch, SwitchesHistoryAndHits) {
    ReaderFolder folder("vellora-search");
    // The Windows-1256 Arabic beside the English (the shipped book has the
    // exact Uthmani text there, searched in the test after this one).
    ASSERT_NE(StartBesideTheEnglishAtPageTen(folder, "arabtext.tx_"), nullptr);
    HWND dialog = OpenSearch();
    ASSERT_NE(dialog, nullptr);
    for (int id : {kMatchWord, kMatchNearest, kMatchSmart})
        EXPECT_EQ(SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0), BST_CHECKED) << "all switches on at start";

    // "whisperer" ends verse 114.4, so it ends a display line; "Quraysh"
    // stands twice in the title line of chapter 106 and ends verse 106.1.
    // A text equal to a history entry apart from letter case searches the
    // entry's form, and a sixth new text pushes the oldest entry out.
    struct { std::u16string text; bool word, nearest, smart; const char* status; } cases[] = {
        {u"WHISPERER", true, true, true, "Total cases found = 1"},    // nearest ignores case
        {u"WHISPERER", false, false, true, "Total cases found = 0"},  // smart keeps it
        {u"Quraysh", false, false, true, "Total cases found = 2"},    // two in one line: one hit
        {u"QURAYSH", false, false, true, "Total cases found = 2"},    // the history's "Quraysh" is searched
        {u"Quraysh", true, false, false, "Total cases found = 0"},    // word: never at a line's start or end
        {u"Quray", false, false, true, "Total cases found = 0"},      // not the start of a longer word
        {u"quray", false, true, false, "Total cases found = 2"},
        {u"quraysh", false, false, false, "Total cases found = 0"},   // no switch on
        {u"zzyzx", true, true, true, "Total cases found = 0"},
        {u"", true, true, true, "Nothing to do"},
        {kArabicPlain, false, false, true, "Total cases found = 0"},  // the file has the marks
        {u"whisperer", false, false, true, "Total cases found = 0"},  // still "WHISPERER" in the history
    };
    for (auto& c : cases)
        EXPECT_EQ(Find(dialog, c.text, c.word, c.nearest, c.smart), c.status)
            << Utf8Of(c.text) << " word " << c.word << " nearest " << c.nearest << " smart " << c.smart;
    EXPECT_GE(FoundCount(Find(dialog, kArabicMarked, false, false, true)), 1) << "as written in the file";
    EXPECT_GE(FoundCount(Find(dialog, kArabicPlain, false, true, false)), 1)
        << "Match nearest finds the word typed without marks";
    // "WHISPERER" has left the history: "whisperer" is searched as typed.
    EXPECT_EQ(Find(dialog, u"whisperer", false, false, true), "Total cases found = 1") << "the line end is a boundary";
    EXPECT_EQ(Find(dialog, u"whisperer", true, false, false), "Total cases found = 0") << "word needs a space after";

    // The hit: "<" turns to its spread, where it shows in the search colour,
    // and the dialog stands over the other page.
    ASSERT_EQ(Find(dialog, u"whisperer", true, true, true), "Total cases found = 1");
    EXPECT_EQ(RedOnBook(main, true) + RedOnBook(main, false), 0);
    Press(dialog, kNextHit);
    EXPECT_EQ(ControlText(dialog, kStatus), "Case 1 of total 1");
    WaitForBookAtRest(main, [&] { return RedOnBook(main, true) + RedOnBook(main, false) > 30; });
    SaveXScreenshot(UnixOutput("search-hit.png"));
    int redRight = RedOnBook(main, true), redLeft = RedOnBook(main, false);
    EXPECT_GT(redRight + redLeft, 30) << "the hit line in the search colour";
    RECT mainRect, dialogRect;
    GetWindowRect(main, &mainRect);
    GetWindowRect(dialog, &dialogRect);
    EXPECT_EQ(dialogRect.left - mainRect.left, redRight > redLeft ? 38 : 400) << "the dialog leaves the hit free";
    Press(dialog, kPreviousHit);
    EXPECT_EQ(ControlText(dialog, kStatus), "Case 1 of total 1") << "'>' on the first hit stays there";
    WaitForBookStill(main);

    // Underlining the shown hit; "&U-All" needs two hits.
    Press(dialog, kUnderlineAllHits);
    EXPECT_EQ(ControlText(dialog, kStatus), "Nothing to do");
    Press(dialog, kUnderlineHit);
    WaitForBookAtRest(main, [&] { return OnPage(main, redRight > redLeft, IsBlue) > 30; });
    EXPECT_GT(OnPage(main, redRight > redLeft, IsBlue), 30) << "the hit line underlined";
    // Shown again while underlined, it is underlined again afterwards.
    Press(dialog, kNextHit);
    WaitForBookAtRest(main, [&] { return RedOnBook(main, redRight > redLeft) > 30; });
    EXPECT_GT(RedOnBook(main, redRight > redLeft), 30);
    Press(dialog, IDCANCEL);
    WaitForWindowGone(dialog, 5000);

    PostCommand(main, kCommandSaveUnderlinesAs);
    ASSERT_TRUE(ChooseFile(reader, "Save As", folder.File("hit.sav")));
    std::string marks;
    WaitUntil([&] { return !(marks = folder.Read("hit.sav")).empty(); }, 10000, 100);
    ASSERT_GT(marks.size(), 644u);
    int underlined = 0, other = 0;
    for (size_t i = 4; i < marks.size() - 640; i++) {
        underlined += (unsigned char)marks[i] == 255;
        other += marks[i] != 0 && (unsigned char)marks[i] != 255;
    }
    EXPECT_EQ(underlined, 1);
    EXPECT_EQ(other, 0) << "no search mark is left behind";

    EXPECT_EQ(Close(), 0);
    std::string cfg = folder.Read("vellora.cfg");
    EXPECT_GT(Int32At(cfg, kCurrentPage), 2000) << "the book stays open at the last chapter";
    EXPECT_EQ(cfg.substr(433, 10), std::string("whisperer") + '\0') << "the newest history entry";
}

// The line of a verse in the exact Uthmani text, as UTF-8.
std::string UthmaniVerse(const std::string& label) {
    std::ifstream in(std::string(VELLORA_QTEXT_DIR) + "\\uthmtext.txt", std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > label.size() + 1 && line.compare(line.size() - label.size() - 1, label.size() + 1, " " + label) == 0)
            return line;
    }
    return "";
}

int HistoryEntryOf(const std::string& cfg, const std::string& text) {
    for (int i = 0; i < 5; i++)
        if (cfg.compare(kSearchHistory + 100 * i, text.size() + 1, text.c_str(), text.size() + 1) == 0) return i;
    return -1;
}

TEST_F(ReaderSearch, UthmaniTextByAWordTypedWithoutMarks) {
    const std::string first = UthmaniVerse("[1.1]"), third = UthmaniVerse("[1.3]");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(third.empty());
    ReaderFolder folder("vellora-search-uthmani");
    folder.AddTranslation("uthmtext.tx_");
    ASSERT_NE(StartBesideTheEnglishAtPageTen(folder, "uthmtext.tx_"), nullptr);
    HWND dialog = OpenSearch();
    ASSERT_NE(dialog, nullptr);

    // "al-rahman" without marks: the Uthmani lines only (no English line
    // can hold Arabic letters), the first on chapter 1's spread.
    const std::u16string rahman = u"الرحمن";
    int nearest = FoundCount(Find(dialog, rahman, false, true, false));
    EXPECT_GT(nearest, 100) << "every invocation and more";
    EXPECT_EQ(ControlUnicodeText(dialog, kSearchText), rahman) << "the box keeps the Arabic letters";
    // The exact word of 1:3 with its marks, as the file writes it, under
    // Match smart.
    std::u16string exactWord = Utf16Of(CP_UTF8, third.substr(0, third.find(' ')));
    int smart = FoundCount(Find(dialog, exactWord, false, false, true));
    EXPECT_GT(smart, 100);
    EXPECT_LE(smart, nearest);
    // English and Arabic in one search of the double-mode book.
    EXPECT_GT(FoundCount(Find(dialog, u"Merciful", false, false, true)), 100);
    ASSERT_EQ(FoundCount(Find(dialog, rahman, false, true, false)), nearest) << "the history entry is searched again";
    Press(dialog, kNextHit);
    EXPECT_EQ(ControlText(dialog, kStatus), "Case 1 of total " + std::to_string(nearest));
    // The turn to the hit's spread: the left page copies as 1:1 once it is shown.
    std::string left;
    WaitUntil(
        [&] {
            CopyWithCommand(main, kCommandCopyLeftPage);
            left = Utf8Of(ClipboardUnicodeText());
            return left.find(first) != std::string::npos;
        },
        10000, 100);
    EXPECT_NE(left.find(first + "\r\n"), std::string::npos) << "the first hit's spread shows 1:1";
    EXPECT_NE(left.find(third), std::string::npos) << "and 1:3";
    Press(dialog, IDCANCEL);
    WaitForWindowGone(dialog, 5000);

    // Opened again, the history lists the Arabic text as it was typed.
    dialog = OpenSearch();
    ASSERT_NE(dialog, nullptr);
    HWND combo = GetDlgItem(dialog, kSearchText);
    std::vector<std::u16string> listed;
    int rows = (int)SendMessageW(combo, CB_GETCOUNT, 0, 0);
    for (int row = 0; row < rows; row++) {
        wchar_t text[256] = L"";
        if (SendMessageW(combo, CB_GETLBTEXTLEN, row, 0) < 255) SendMessageW(combo, CB_GETLBTEXT, row, (LPARAM)text);
        listed.push_back((const char16_t*)text);
    }
    EXPECT_NE(std::find(listed.begin(), listed.end(), rahman), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), exactWord), listed.end());
    Press(dialog, IDCANCEL);
    WaitForWindowGone(dialog, 5000);

    EXPECT_EQ(Close(), 0);
    // The configuration keeps the entries in UTF-8.
    std::string cfg = folder.Read("vellora.cfg");
    EXPECT_GE(HistoryEntryOf(cfg, Utf8Of(rahman)), 0);
    EXPECT_GE(HistoryEntryOf(cfg, Utf8Of(exactWord)), 0);
}

}  // namespace
