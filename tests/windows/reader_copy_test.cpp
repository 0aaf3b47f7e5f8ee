// Copying through the reader's windows, read back from the clipboard: the
// pages, the spread, the chapter (chapter 114 on the last spread) and the
// underlined lines, each verse on a line of its own and equal to the verse
// in the translation file; an Arabic page in double mode likewise, and the
// exact Uthmani text, both as Unicode text. And the text export of a
// translation, against Debian's msexpand.
// Runs on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "book_on_screen.h"
#include "reader_session.h"
#include "window_driver.h"
#include "command_ids.h"

namespace {

enum { kCommandJumpToChapter = kCommandJumpToChapter };
const size_t kDoubleModeOffset = 1539;

std::string Copy(HWND main, int command) { return CopyWithCommand(main, command); }

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// The label "[c.v]" a verse line of a translation starts with, or an Arabic one ends with.
std::string LabelOf(const std::string& line, bool arabic) {
    size_t open = arabic ? line.rfind('[') : 0;
    size_t close = line.find(']', open == std::string::npos ? 0 : open);
    if (open == std::string::npos || close == std::string::npos || line[open] != '[') return "";
    if (!arabic && open != 0) return "";
    if (arabic && close != line.size() - 1) return "";
    return line.substr(open, close - open + 1);
}

// The verses of a translation file as Debian's msexpand expands it.
struct Verses {
    std::string expanded;
    std::map<std::string, std::string> byLabel;
};

Verses ExpandWithDebian(const std::string& name, bool arabic,
                        const std::string& unixFolder = VELLORA_PROGRAM_DIR_UNIX "/qtext/") {
    std::string target = UnixOutput("msexpand-" + name);
    Verses verses;
    if (RunUnixCommand("/usr/bin/msexpand < " + unixFolder + name + " > " + target, 30000) != 0) return verses;
    std::ifstream in(WindowsPathOfUnix(target), std::ios::binary);
    verses.expanded.assign(std::istreambuf_iterator<char>(in), {});
    // A translation's verse may run over several lines of the file, up to
    // the next label, chapter mark or empty line; it reads as one line
    // joined by spaces. An Arabic verse is one line of the file.
    std::string label;
    for (const std::string& line : Lines(verses.expanded)) {
        std::string own = LabelOf(line, arabic);
        if (!own.empty()) {
            label = own;
            verses.byLabel[label] = line;
        } else if (arabic || line.empty() || line[0] == '@') {
            label.clear();
        } else if (!label.empty()) {
            verses.byLabel[label] += " " + line;
        }
    }
    return verses;
}

// Every whole verse of the copied text equals its line in the file; the
// first and last lines may be a verse's end and beginning cut by the page.
// Returns the number of whole verses checked.
int CheckVerses(const std::string& copied, const Verses& file, bool arabic, const char* what) {
    std::vector<std::string> lines = Lines(copied);
    int whole = 0;
    for (size_t i = 0; i < lines.size(); i++) {
        std::string label = LabelOf(lines[i], arabic);
        bool edge = i == 0 || i + 1 == lines.size();
        if (label.empty()) continue;
        auto verse = file.byLabel.find(label);
        if (verse == file.byLabel.end()) {
            ADD_FAILURE() << what << ": no verse " << label << " in the file";
            continue;
        }
        if (edge && lines[i] != verse->second) continue;   // cut by the page
        EXPECT_EQ(lines[i], verse->second) << what << ", line " << i;
        whole++;
    }
    return whole;
}

// The verses as UTF-8 from the file's own encoding.
Verses InUtf8(Verses verses, UINT codePage) {
    for (auto& verse : verses.byLabel) verse.second = Utf8Of(codePage, verse.second);
    return verses;
}

// The clipboard's Unicode text after a copy command, as UTF-8.
std::string CopyUnicode(HWND main, int command) {
    CopyWithCommand(main, command);
    return Utf8Of(ClipboardUnicodeText());
}

// Waits until both pages of the open book show their lines: the reader has
// ended its start-up. (A copy taken before, while the reader still lays out
// the slower Uthmani book's first spread, has left Wine's clipboard closed
// to the test.)
bool WaitForBookShown(HWND main) {
    return WaitUntil(
        [&] {
            return TextBands(PageTextArea(main, true)).size() >= 10 && TextBands(PageTextArea(main, false)).size() >= 10;
        },
        30000, 200);
}

class ReaderCopy : public ReaderSession {
protected:
    // A quiet start at spread 10 without page animations.
    static void PrepareCopyFolder(const ReaderFolder& folder, bool doubleMode) {
        PrepareQuietStart(folder, 10);
        folder.SetSettingsInt(kPageAnimation, 0);
        folder.SetSettingsInt(kDoubleModeOffset, doubleMode ? 1 : 0);
    }
};

TEST_F(ReaderCopy, PagesSpreadChapterAndUnderlinedLines) {
    Verses english = ExpandWithDebian("engtext.tx_", false);
    ASSERT_GT(english.byLabel.size(), 6000u) << "msexpand read the English text";
    ReaderFolder folder("vellora-copy");
    PrepareCopyFolder(folder, false);
    ASSERT_NE(Start(folder), nullptr);

    std::string right = Copy(main, kCommandCopyRightPage), left = Copy(main, kCommandCopyLeftPage), spread = Copy(main, kCommandCopySpread);
    ASSERT_FALSE(right.empty());
    ASSERT_FALSE(left.empty());
    EXPECT_GE(CheckVerses(right, english, false, "right page"), 3);
    EXPECT_GE(CheckVerses(left, english, false, "left page"), 3);
    bool leftStartsAVerse = left[0] == '[';
    EXPECT_EQ(spread, right + (leftStartsAVerse ? "\r\n" : " ") + left) << "the spread is the two pages in order";
    // The same text as Unicode; the plain text is the file's own bytes.
    EXPECT_EQ(ClipboardUnicodeText(), Utf16Of(1252, spread));
    // A page that begins inside a verse begins with that verse's end.
    if (!leftStartsAVerse) {
        std::string lastOfRight = Lines(right).back();
        std::string verse = english.byLabel[LabelOf(lastOfRight, false)];
        EXPECT_EQ(verse, lastOfRight + " " + Lines(left).front());
    }

    // The chapter of spread 10 is chapter 2, all of its 286 verses.
    std::string chapter = Copy(main, kCommandCopyChapter);
    EXPECT_EQ(CheckVerses(chapter, english, false, "chapter 2"), 286);
    EXPECT_EQ(chapter.find("[2.1] "), Lines(chapter)[0].size() + Lines(chapter)[1].size() + 4)
        << "title and subtitle first, each on a line of its own";

    // No line underlined: nothing to copy.
    EmptyTheClipboard();
    PostCommand(main, kCommandCopyUnderlined);
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "Nothing to copy on the clipboard");
    AnswerBox(box);

    // One underlined line: exactly that display line.
    PostCommand(main, kCommandUnderlineCursor);
    RECT area = PageTextArea(main, true);
    std::vector<TextBand> bands = TextBands(area);
    ASSERT_GE(bands.size(), 6u);
    POINT at = {area.left + 100, bands[4].Middle()};
    ScreenToClient(main, &at);
    ClickAt(main, at.x, at.y);
    // The copy is sent, so it would come before a click still queued.
    WaitUntil([&] { return CountInBand(area, bands[4], IsBlue) > 30; }, 5000);
    std::string underlined = Copy(main, kCommandCopyUnderlined);
    EXPECT_FALSE(underlined.empty());
    EXPECT_EQ(underlined.find("\r\n"), std::string::npos) << "one display line";
    EXPECT_NE(right.find(underlined), std::string::npos) << underlined;
    PostCommand(main, kCommandUnderlineCursor);

    // Chapter 114 on the last spread.
    HWND dialog = OpenDialog(kCommandJumpToChapter, "Vellora - Qur'an Chapters ( Surahs )");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ListViewSelect(GetDlgItem(dialog, 101), 113));
    // The jump sets the reading place before its dialog goes; the turn
    // itself does not matter to the copy.
    AnswerBox(dialog, IDOK);
    std::string last = Copy(main, kCommandCopyChapter);
    EXPECT_EQ(CheckVerses(last, english, false, "chapter 114"), 6);
    EXPECT_EQ(last.find("[113."), std::string::npos);

    // Asked about the underlined line or not, the reader closes.
    std::vector<std::string> asked;
    EXPECT_EQ(Close(&asked), 0);
    for (const std::string& text : asked) EXPECT_EQ(text, "Do you want to save underlined Vellora(Holy Qur'an) text?");
}

// The Windows-1256 text has no bytes in the ANSI code page here (1252): the
// clipboard's Unicode text carries it, each letter converted from 1256.
TEST_F(ReaderCopy, ArabicVersesCopyInReadingOrder) {
    Verses arabic = InUtf8(ExpandWithDebian("arabtext.tx_", true), 1256);
    ASSERT_GT(arabic.byLabel.size(), 6000u) << "msexpand read the Arabic text";
    for (bool doubleMode : {true, false}) {
        ReaderFolder folder(doubleMode ? "vellora-copy-ara2" : "vellora-copy-ara1");
        PrepareCopyFolder(folder, doubleMode);
        folder.SetSettingsText(doubleMode ? kSlot2File : kSlot1File, "arabtext.tx_");
        folder.SetSettingsText(doubleMode ? kSlot2Language : kSlot1Language, "ARABIC");
        ASSERT_NE(Start(folder), nullptr);
        // Double mode shows the Arabic text on the left page, single mode on both.
        std::string page = CopyUnicode(main, doubleMode ? kCommandCopyLeftPage : kCommandCopyRightPage);
        EXPECT_GE(CheckVerses(page, arabic, true, doubleMode ? "double mode" : "single mode"), 2) << page.substr(0, 300);
        if (doubleMode) {
            std::string spread = CopyUnicode(main, kCommandCopySpread);
            EXPECT_NE(spread.find("\r\n" + page), std::string::npos) << "the Arabic page starts a line of its own";
        }
        EXPECT_EQ(Close(), 0);
    }
}

// The exact Uthmani text (UTF-8), read back as the clipboard's Unicode text
// and compared code point for code point with the file: alone, chapter 2
// copied whole gives every one of its verses, the throne verse 2:255 among
// them; beside the English, its page's whole verses, on lines of their own.
TEST_F(ReaderCopy, UthmaniVersesCopyExactly) {
    Verses exact = InUtf8(ExpandWithDebian("uthmtext.tx_", true, VELLORA_QTEXT_DIR_UNIX "/"), CP_UTF8);
    ASSERT_EQ(exact.expanded.rfind("\xEF\xBB\xBFNOTES: ", 0), 0u) << "msexpand read the Uthmani text";
    ASSERT_EQ(exact.byLabel.size(), 6236u);
    const std::string throne = exact.byLabel["[2.255]"];
    ASSERT_GT(throne.size(), 500u);
    for (bool doubleMode : {false, true}) {
        ReaderFolder folder(doubleMode ? "vellora-copy-uthm2" : "vellora-copy-uthm1");
        PrepareCopyFolder(folder, doubleMode);
        folder.AddTranslation("uthmtext.tx_");
        folder.SetSettingsText(doubleMode ? kSlot2File : kSlot1File, "uthmtext.tx_");
        folder.SetSettingsText(doubleMode ? kSlot2Language : kSlot1Language, "ARABIC");
        ASSERT_NE(Start(folder), nullptr);
        ASSERT_TRUE(WaitForBookShown(main));
        if (!doubleMode) {
            std::string chapter = CopyUnicode(main, kCommandCopyChapter);
            EXPECT_EQ(CheckVerses(chapter, exact, true, "chapter 2"), 286);
            EXPECT_NE(chapter.find("\r\n" + throne + "\r\n"), std::string::npos) << "2:255 whole on a line of its own";
        } else {
            std::string page = CopyUnicode(main, kCommandCopyLeftPage);
            EXPECT_GE(CheckVerses(page, exact, true, "double mode"), 2) << page.substr(0, 300);
            std::string spread = CopyUnicode(main, kCommandCopySpread);
            EXPECT_NE(spread.find("\r\n" + page), std::string::npos) << "the Uthmani page starts a line of its own";
        }
        EXPECT_EQ(Close(), 0);
    }
}

TEST_F(ReaderCopy, TranslationSavedAsText) {
    Verses english = ExpandWithDebian("engtext.tx_", false);
    ASSERT_FALSE(english.expanded.empty());
    // What the export keeps: everything after the second '@', without any '@'.
    size_t second = english.expanded.find('@', english.expanded.find('@') + 1);
    std::string expected;
    for (char c : english.expanded.substr(second + 1))
        if (c != '@') expected += c;

    ReaderFolder folder("vellora-export");
    PrepareCopyFolder(folder, false);
    ASSERT_NE(Start(folder), nullptr);
    auto exportFile = [&](const std::string& path) {
        PostCommand(main, kCommandCopyQuranToFile);
        return ChooseFile(reader, "Select The Qur'an compressed file to save as text file", path);
    };

    ASSERT_TRUE(exportFile(folder.File("qtext\\engtext.tx_")));
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "The Qur'an was successfuly saved in a file:\n" + folder.File("qtext\\engtext.txt"));
    AnswerBox(box);
    EXPECT_EQ(folder.Read("qtext\\engtext.txt"), expected);
    EXPECT_FALSE(std::filesystem::exists(folder.File("qtext\\engtext.txa")));

    // Again: the overwrite question; No changes nothing and leaves no .txa.
    folder.Write("qtext\\engtext.txt", "kept");
    ASSERT_TRUE(exportFile(folder.File("qtext\\engtext.tx_")));
    box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "File:\n" + folder.File("qtext\\engtext.txt") +
                                       " already exist.\nDo you want to owerwrite this file ?");
    AnswerBox(box, IDNO);
    Answers(main);   // once it answers, the command has ended
    EXPECT_EQ(folder.Read("qtext\\engtext.txt"), "kept");
    EXPECT_FALSE(std::filesystem::exists(folder.File("qtext\\engtext.txa")));

    // The chosen file is its own output name: refused, untouched.
    ASSERT_TRUE(exportFile(folder.File("qtext\\engtext.txt")));
    box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(MessageBoxText(box).find("can not be saved as text"), std::string::npos) << MessageBoxText(box);
    AnswerBox(box);
    EXPECT_EQ(folder.Read("qtext\\engtext.txt"), "kept");

    // An output that cannot be written: the message, nothing left behind.
    std::filesystem::create_directories(folder.File("blocked\\fratext.txt"));
    std::filesystem::copy_file(folder.File("qtext\\fratext.tx_"), folder.File("blocked\\fratext.tx_"));
    ASSERT_TRUE(exportFile(folder.File("blocked\\fratext.tx_")));
    box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "Unable to open a file:\n " + folder.File("blocked\\fratext.txt"));
    AnswerBox(box);
    int entries = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder.File("blocked"))) {
        (void)entry;
        entries++;
    }
    EXPECT_EQ(entries, 2) << "only the compressed file and the folder in the output's way";

    // The UTF-8 file: its byte-order mark comes back in front of the text.
    Verses exact = ExpandWithDebian("uthmtext.tx_", true, VELLORA_QTEXT_DIR_UNIX "/");
    ASSERT_FALSE(exact.expanded.empty());
    second = exact.expanded.find('@', exact.expanded.find('@') + 1);
    expected = "\xEF\xBB\xBF";
    for (char c : exact.expanded.substr(second + 1))
        if (c != '@') expected += c;
    folder.AddTranslation("uthmtext.tx_");
    ASSERT_TRUE(exportFile(folder.File("qtext\\uthmtext.tx_")));
    box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "The Qur'an was successfuly saved in a file:\n" + folder.File("qtext\\uthmtext.txt"));
    AnswerBox(box);
    std::string written = folder.Read("qtext\\uthmtext.txt");
    EXPECT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected) << "the text export of the UTF-8 file";

    EXPECT_EQ(Close(), 0);
}

}  // namespace
