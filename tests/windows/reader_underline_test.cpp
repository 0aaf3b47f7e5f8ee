// Underlining through the reader's windows: lines marked by clicks in the
// underline cursor mode, saved, reopened after a restart, listed and jumped
// to; files of another layout refused; the question at exit.
// Runs on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "book_on_screen.h"
#include "reader_session.h"
#include "window_driver.h"
#include "command_ids.h"

namespace {

enum { kCommandJumpToUnderline = kCommandJumpToUnderline };

int BlueIn(RECT area, TextBand band) { return CountInBand(area, band, IsBlue); }
int InkIn(RECT area, TextBand band) { return CountInBand(area, band, IsInk); }

// A click on a line of a page in the underline cursor mode, and the line
// shown marked or plain after it.
void ClickLine(HWND main, RECT area, TextBand band, int x, bool marked) {
    POINT at = {area.left + x, band.Middle()};
    ScreenToClient(main, &at);
    ClickAt(main, at.x, at.y);
    WaitUntil([&] { return marked ? BlueIn(area, band) > 30 : BlueIn(area, band) == 0; }, 5000);
}

// The marks of an underline file: the number of lines marked 255.
int MarkedLines(const std::string& file) {
    if (file.size() < 4 + 640) return -1;
    return (int)std::count(file.begin() + 4, file.end() - 640, '\xff');
}

std::string ReadWhenWritten(const ReaderFolder& folder, const std::string& name, int timeoutMs = 10000) {
    std::string bytes;
    WaitUntil([&] { return !(bytes = folder.Read(name)).empty(); }, timeoutMs, 100);
    return bytes;
}

// The lines clicked: the fifth text band of the right page and the seventh
// of the left one, with their neighbours, which must stay plain.
struct ClickedLines {
    RECT right, left;
    std::vector<TextBand> rightBands, leftBands;
    TextBand R() const { return rightBands[4]; }
    TextBand L() const { return leftBands[6]; }
};

class ReaderUnderlines : public ReaderSession {};

TEST_F(ReaderUnderlines, MarkSaveReopenListAndJump) {
    ReaderFolder folder("vellora-underlines");
    PrepareQuietStart(folder, 10);
    folder.SetSettingsInt(kPageAnimation, 0);
    // The Windows-1256 Arabic on the left: its lines are rows of ink apart,
    // which the bands below count (the exact text's marks split its lines
    // into several rows of ink).
    folder.SetSettingsText(kSlot2File, "arabtext.tx_");
    const std::string marksPath = folder.File("marks.sav");
    ClickedLines lines;

    // First run: mark two lines, save them under a name, quick-save a third,
    // then the question at exit.
    {
        ASSERT_NE(Start(folder), nullptr);
        lines.right = PageTextArea(main, true);
        lines.left = PageTextArea(main, false);
        lines.rightBands = TextBands(lines.right);
        lines.leftBands = TextBands(lines.left);
        ASSERT_GE(lines.rightBands.size(), 10u);
        ASSERT_GE(lines.leftBands.size(), 10u);
        for (auto& b : lines.rightBands) ASSERT_EQ(BlueIn(lines.right, b), 0) << "nothing underlined at start";

        // Without the cursor mode a click turns the page: keep clear of that.
        ASSERT_TRUE(SendCommand(main, kCommandUnderlineCursor));
        HWND toolbar = FindWindowExA(main, 0, TOOLBARCLASSNAMEA, 0);
        ASSERT_NE(toolbar, nullptr);
        EXPECT_NE(SendMessageA(toolbar, TB_ISBUTTONCHECKED, kCommandUnderlineCursor, 0), 0) << "the toolbar shows the mode";

        ClickLine(main, lines.right, lines.R(), 120, true);
        ClickLine(main, lines.left, lines.L(), 120, true);
        SaveXScreenshot(UnixOutput("underlines-marked.png"));
        EXPECT_GT(BlueIn(lines.right, lines.R()), 30) << "the clicked line shows in the underline colour";
        EXPECT_LT(InkIn(lines.right, lines.R()), 5);
        EXPECT_GT(BlueIn(lines.left, lines.L()), 30);
        for (int neighbour : {3, 5}) {
            EXPECT_EQ(BlueIn(lines.right, lines.rightBands[neighbour]), 0) << "right band " << neighbour;
            EXPECT_EQ(BlueIn(lines.left, lines.leftBands[neighbour + 2]), 0) << "left band " << neighbour + 2;
        }

        // Clicking a line twice leaves it plain.
        ClickLine(main, lines.right, lines.rightBands[8], 200, true);
        EXPECT_GT(BlueIn(lines.right, lines.rightBands[8]), 30);
        ClickLine(main, lines.right, lines.rightBands[8], 200, false);
        EXPECT_EQ(BlueIn(lines.right, lines.rightBands[8]), 0);
        EXPECT_GT(InkIn(lines.right, lines.rightBands[8]), 30);

        PostCommand(main, kCommandSaveUnderlinesAs);
        ASSERT_TRUE(ChooseFile(reader, "Save As", marksPath));
        std::string saved = ReadWhenWritten(folder, "marks.sav");
        ASSERT_GT(saved.size(), 644u);
        EXPECT_EQ(Int32At(saved, 0), 16789);
        EXPECT_EQ(MarkedLines(saved), 2);
        EXPECT_EQ(Int32At(saved, (int)saved.size() - 640), 5) << "the left page's position table starts with 5";

        // The quick save writes to the same file, without a dialog, and says so.
        ClickLine(main, lines.right, lines.rightBands[8], 200, true);
        PostCommand(main, kCommandSaveUnderlines);
        HWND box = WaitForBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MessageBoxText(box), "Underlines was correctly saved in a File:\n " + marksPath);
        AnswerBox(box);
        EXPECT_EQ(MarkedLines(folder.Read("marks.sav")), 3);

        // A change after the save: closing asks; Cancel keeps the reader and its configuration.
        ClickLine(main, lines.right, lines.rightBands[8], 200, false);
        std::string configuration = folder.Read("vellora.cfg");
        PostMessageA(main, WM_CLOSE, 0, 0);
        box = WaitForBox("Question");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MessageBoxText(box), "Do you want to save underlined Vellora(Holy Qur'an) text?");
        AnswerBox(box, IDCANCEL);
        // An end that must not come: watched for a while.
        EXPECT_EQ(WaitForExit(&reader, 1500), -1) << "Cancel keeps the reader running";
        EXPECT_EQ(folder.Read("vellora.cfg"), configuration) << "and writes no configuration";
        EXPECT_TRUE(IsWindowVisible(main));

        std::vector<std::string> asked;
        EXPECT_EQ(Close(&asked), 0);
        EXPECT_EQ(asked, std::vector<std::string>{"Do you want to save underlined Vellora(Holy Qur'an) text?"});
        EXPECT_EQ(MarkedLines(folder.Read("marks.sav")), 3) << "No leaves the file as it was";
    }

    // Second run, elsewhere in the book: open the file, list the marked
    // pages, jump to them; files for another layout are refused.
    folder.SetSettingsInt(kCurrentPage, 40);
    folder.SetSettingsInt(kPreviousPage, 40);
    ASSERT_NE(Start(folder), nullptr);
    PostCommand(main, kCommandOpenUnderlines);
    ASSERT_TRUE(ChooseFile(reader, "Open", marksPath));
    ASSERT_TRUE(WaitForPainted(main, 30000));
    for (auto& b : TextBands(lines.right)) EXPECT_EQ(BlueIn(lines.right, b), 0) << "page 40 has no marks";

    PostCommand(main, kCommandJumpToUnderline);
    HWND dialog = WaitForWindow(kReaderDialogClass, "Vellora - Underlines", 15000, &reader);
    ASSERT_NE(dialog, nullptr);
    HWND list = GetDlgItem(dialog, 101);
    ASSERT_EQ(ListViewCount(list), 2) << "one row per page: pages 10 and 11";
    std::string first = ListViewItemText(list, 0), second = ListViewItemText(list, 1);
    EXPECT_EQ(first.rfind("Chapter = ", 0), 0u) << first;
    EXPECT_NE(first.find("  --->  Page = 10"), std::string::npos) << first;
    EXPECT_NE(second.find("  --->  Page = 11"), std::string::npos) << second;
    ASSERT_TRUE(ListViewSelect(list, 1));
    AnswerBox(dialog, IDOK);
    WaitForBookAtRest(main, [&] { return BlueIn(lines.right, lines.R()) > 30; });
    EXPECT_GT(BlueIn(lines.right, lines.R()), 30) << "the jump shows spread 10 with its marks where they were";
    EXPECT_GT(BlueIn(lines.left, lines.L()), 30);
    EXPECT_GT(BlueIn(lines.right, lines.rightBands[8]), 30);

    std::string saved = folder.Read("marks.sav");
    std::string badSignature = saved;
    badSignature[0] = 'X';
    struct { const char* what; std::string bytes; } refused[] = {
        {"one byte longer", saved + '\0'},
        {"one byte shorter", saved.substr(0, saved.size() - 1)},
        {"another layout's line count", saved.substr(0, 4) + std::string(saved.size(), '\xff')},
        {"wrong signature", badSignature},
    };
    for (auto& c : refused) {
        folder.Write("other.sav", c.bytes);
        PostCommand(main, kCommandOpenUnderlines);
        ASSERT_TRUE(ChooseFile(reader, "Open", folder.File("other.sav"))) << c.what;
        HWND box = WaitForBox();
        ASSERT_NE(box, nullptr) << c.what;
        EXPECT_EQ(MessageBoxText(box), "Error reading from a file:\n " + folder.File("other.sav")) << c.what;
        AnswerBox(box);
        ASSERT_TRUE(WaitForPainted(main, 30000)) << c.what;
        EXPECT_GT(BlueIn(lines.right, lines.R()), 30) << c.what << ": the marks stay";
        EXPECT_EQ(BlueIn(lines.right, lines.rightBands[3]), 0) << c.what;
    }

    // Nothing changed since the file was opened: closing asks nothing.
    EXPECT_EQ(Close(), 0);
}

}  // namespace
