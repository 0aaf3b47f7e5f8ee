// The translations dialog: picking files, the same file twice, OK keeping
// the reading place, Cancel keeping a picked name without a reload; and each
// page drawn in its own script: Cyrillic beside Arabic, accented Spanish and
// Turkish letters beside the Arabic.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "reader_session.h"
#include "window_driver.h"
#include "command_ids.h"

namespace {

const char kDialogTitle[] = "Vellora - The Holy Qur'an translations";

class Translations : public ReaderSession {
protected:
    HWND Start(ReaderFolder& folder, int page) {
        PrepareQuietStart(folder, page);
        return ReaderSession::Start(folder);
    }
    HWND OpenTranslations() { return OpenDialog(kCommandTranslations, kDialogTitle); }
    // Presses a slot's "Select" button and chooses name in the open dialog.
    void Pick(HWND dialog, int button, const std::string& name) {
        PressButton(dialog, button);
        ASSERT_TRUE(ChooseFile(reader, "Open", name));
    }
};

// Returns the first verse label of chapter 2, brackets included, or "" if there is none or it is
// not closed. In "x [2.7] y" open is 2 and close is 6, so 6 - 2 + 1 = 5 characters are taken:
// "[2.7]".
std::string FirstLabel(const std::string& text) {
    size_t open = text.find("[2.");
    if (open == std::string::npos) return "";
    size_t close = text.find(']', open);
    return close == std::string::npos ? "" : text.substr(open, close - open + 1);
}

TEST_F(Translations, TheSameFileTwiceIsRefusedInAnyLetterCase) {
    ReaderFolder folder("vellora-twice");
    ASSERT_NE(Start(folder, 4), nullptr);
    HWND dialog = OpenTranslations();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ControlText(dialog, 102), "engtext.tx_");
    EXPECT_EQ(ControlText(dialog, 103), "ENGLISH");
    EXPECT_EQ(ControlText(dialog, 202), "uthmtext.tx_");
    EXPECT_EQ(ControlText(dialog, 203), "ARABIC");
    EXPECT_EQ(IsDlgButtonChecked(dialog, 200), BST_CHECKED);
    Pick(dialog, 201, "ENGTEXT.TX_");
    HWND box = WaitForBox(kReaderTitle, 15000);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), "You can not add the same translation, twice.");
    AnswerBox(box);
    EXPECT_EQ(ControlText(dialog, 202), "uthmtext.tx_") << "nothing changed";
    AnswerBox(dialog, IDCANCEL);
}

TEST_F(Translations, OkReloadsAtTheSameReadingPlace) {
    ReaderFolder folder("vellora-reload");
    ASSERT_NE(Start(folder, 30), nullptr);
    std::string before = UnixOutput("before-reload.png");
    ASSERT_TRUE(SaveXScreenshot(before));
    std::string label = FirstLabel(ReadTextInPicture(before, 410, 90, 380, 440));
    ASSERT_FALSE(label.empty());

    HWND dialog = OpenTranslations();
    ASSERT_NE(dialog, nullptr);
    SendMessageA(GetDlgItem(dialog, 100), BM_CLICK, 0, 0);   // single translation mode
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 201)));
    ASSERT_TRUE(AnswerAndRepaint(dialog, IDOK));
    std::string after = UnixOutput("after-reload.png");
    ASSERT_TRUE(SaveXScreenshot(after));
    std::string shown = ReadTextInPicture(after, 10, 60, 780, 480);
    EXPECT_NE(shown.find(label), std::string::npos) << label << " in: " << shown;
    ASSERT_EQ(Close(), 0);
    std::string cfg = folder.Read("vellora.cfg");
    EXPECT_EQ(Int32At(cfg, kDoubleMode), 0);
    EXPECT_NE(Int32At(cfg, kCurrentPage), 30) << "single mode puts the verse on another page";
}

TEST_F(Translations, CancelKeepsAPickedFileWithoutReloading) {
    ReaderFolder folder("vellora-cancel");
    ASSERT_NE(Start(folder, 4), nullptr);
    HWND dialog = OpenTranslations();
    ASSERT_NE(dialog, nullptr);
    Pick(dialog, 101, "fratext.tx_");
    WaitForControlText(dialog, 102, "fratext.tx_", 5000);
    EXPECT_EQ(ControlText(dialog, 102), "fratext.tx_");
    EXPECT_EQ(ControlText(dialog, 103), "FRENCH");
    ASSERT_TRUE(AnswerAndRepaint(dialog, IDCANCEL));
    std::string shot = UnixOutput("after-cancel.png");
    ASSERT_TRUE(SaveXScreenshot(shot));
    std::string right = ReadTextInPicture(shot, 410, 90, 380, 440);
    EXPECT_NE(right.find("Merciful"), std::string::npos) << "still the English book: " << right;
    ASSERT_EQ(Close(), 0);
    std::string cfg = folder.Read("vellora.cfg");
    EXPECT_STREQ(cfg.c_str() + kSlot1File, "fratext.tx_");
}

// The first window of a class among a window's descendants.
HWND DescendantOfClass(HWND parent, const char* className) {
    // The callback cannot capture variables, so the wanted name and the result travel through its
    // LPARAM. found stays null when nothing matches.
    struct Search { const char* name; HWND found; } search = {className, 0};
    // EnumChildWindows also visits children of children, which matters because the list may lie
    // deeper than the dialog's direct children. Returning FALSE ends the search at the first
    // match.
    EnumChildWindows(
        parent,
        [](HWND child, LPARAM data) -> BOOL {
            Search* s = (Search*)data;
            char name[64];
            GetClassNameA(child, name, sizeof name);
            // Window class names ignore letter case, and so does this comparison.
            if (lstrcmpiA(name, s->name) != 0) return TRUE;
            s->found = child;
            return FALSE;
        },
        (LPARAM)&search);
    return search.found;
}

TEST_F(Translations, TheOpenDialogListsEveryTranslation) {
    ReaderFolder folder("vellora-listed");
    ASSERT_NE(Start(folder, 4), nullptr);
    HWND dialog = OpenTranslations();
    ASSERT_NE(dialog, nullptr);
    PressButton(dialog, 101);
    HWND open = WaitForDialog("Open", "#32770");
    ASSERT_NE(open, nullptr);
    HWND list = 0;
    WaitUntil([&] { return (list = DescendantOfClass(open, "SysListView32")) != 0; }, 5000);
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names;
    WaitUntil([&] { return ListViewCount(list) >= 9; }, 5000);
    for (int i = 0; i < ListViewCount(list); i++) {
        std::string name = ListViewItemText(list, i);
        std::transform(name.begin(), name.end(), name.begin(), ::tolower);
        names.push_back(name.substr(0, name.find('.')));
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"arabtext", "engtext", "fratext", "indtext", "rustext", "spatext",
                                               "swetext", "turtext", "uthmtext"}));
    AnswerBox(open, IDCANCEL);
    AnswerBox(dialog, IDCANCEL);
}

// UTF-8 text with its Cyrillic letters (U+0400..U+04FF) counted.
int CyrillicLetters(const std::string& text) {
    // Russian letters take two bytes in UTF-8, the first being 0xD0 or 0xD1. Second bytes lie
    // between 0x80 and 0xBF, so no letter is counted twice.
    int count = 0;
    for (size_t i = 0; i + 1 < text.size(); i++)
        if ((unsigned char)text[i] == 0xD0 || (unsigned char)text[i] == 0xD1) count++;
    return count;
}

// UTF-8 for alef, lam, lam, heh, without vowel signs.
const char kArabicAllah[] = "\xD8\xA7\xD9\x84\xD9\x84\xD9\x87";

TEST_F(Translations, RussianBesideTheArabicEachInItsOwnScript) {
    ReaderFolder folder("vellora-russian");
    ASSERT_NE(Start(folder, 4), nullptr);
    HWND dialog = OpenTranslations();
    ASSERT_NE(dialog, nullptr);
    Pick(dialog, 101, "rustext.tx_");
    WaitForControlText(dialog, 103, "RUSSIAN", 5000);
    ASSERT_EQ(ControlText(dialog, 103), "RUSSIAN");
    EXPECT_EQ(ControlText(dialog, 203), "ARABIC");
    ASSERT_TRUE(AnswerAndRepaint(dialog, IDOK));
    std::string shot = UnixOutput("russian-arabic.png");
    ASSERT_TRUE(SaveXScreenshot(shot));
    // Page 4 on the right: chapter 1 in Russian, "Во имя Аллаха, Милостивого, Милосердного".
    std::string right = ReadTextInPicture(shot, 410, 150, 380, 400, "rus");
    for (const char* word : {"\xD0\x90\xD0\xBB\xD0\xBB\xD0\xB0\xD1\x85\xD0\xB0",   // Аллаха
                             "\xD0\x9C\xD0\xB8\xD0\xBB\xD0\xBE\xD1\x81\xD0\xB5\xD1\x80\xD0\xB4\xD0\xBD"
                             "\xD0\xBE\xD0\xB3\xD0\xBE"})   // Милосердного
        EXPECT_NE(right.find(word), std::string::npos) << word << " in: " << right;
    // Page 5 on the left: the Arabic, read as Arabic and not as Cyrillic.
    std::string arabic = ReadTextInPicture(shot, 5, 180, 390, 330, "ara");
    EXPECT_NE(arabic.find(kArabicAllah), std::string::npos) << "the left page shows the Arabic text: " << arabic;
    // Read with the Russian data, Arabic script gives a few stray letters;
    // Arabic bytes drawn as Cyrillic would read as many as the Russian page.
    std::string asCyrillic = ReadTextInPicture(shot, 5, 180, 390, 330, "rus");
    EXPECT_GT(CyrillicLetters(right), 200);
    EXPECT_LT(CyrillicLetters(asCyrillic) * 3, CyrillicLetters(right)) << "no Cyrillic on the Arabic page: " << asCyrillic;
}

// A translation in the Western or Turkish character set beside the Arabic:
// its own letters read back from its page, the Arabic from the other.
struct BesideTheArabicCase {
    // Becomes part of the folder name, the picture's file name and the test's name. GoogleTest
    // accepts only letters, digits and underscores there, and each name must be unique.
    const char* name;
    const char* file;
    const char* language;
    // The recognition data to read the right page with, a different code from the language name
    // stored in the settings.
    const char* ocrLanguage;
    // UTF-8 words that contain letters of this language, so a page drawn in another character set
    // fails to match.
    std::vector<const char*> words;
};

// Adds the parameter to the Translations fixture, so Start and the clean-up work as in the tests
// above.
class BesideTheArabic : public Translations, public ::testing::WithParamInterface<BesideTheArabicCase> {};

TEST_P(BesideTheArabic, KeepsItsOwnLetters) {
    const BesideTheArabicCase& c = GetParam();
    ReaderFolder folder(std::string("vellora-") + c.name);
    folder.SetSettingsText(kSlot1File, c.file);
    folder.SetSettingsText(kSlot1Language, c.language);
    ASSERT_NE(Start(folder, 4), nullptr);
    std::string shot = UnixOutput(std::string(c.name) + "-arabic.png");
    ASSERT_TRUE(SaveXScreenshot(shot));
    std::string right = ReadTextInPicture(shot, 410, 150, 380, 400, c.ocrLanguage);
    for (const char* word : c.words) EXPECT_NE(right.find(word), std::string::npos) << word << " in: " << right;
    std::string arabic = ReadTextInPicture(shot, 5, 180, 390, 330, "ara");
    EXPECT_NE(arabic.find(kArabicAllah), std::string::npos) << arabic;
}

// Spanish keeps its accents (lost in the Arabic character set). In the
// Western character set the Turkish bytes are other letters: a dotless i is
// y-acute there, s-cedilla a thorn, g-breve an eth.
INSTANTIATE_TEST_SUITE_P(
    Translations, BesideTheArabic,
    ::testing::Values(
        BesideTheArabicCase{"spanish", "spatext.tx_", "SPANISH", "spa",
                            {"creaci\xC3\xB3n", "Se\xC3\xB1or", "D\xC3\xAD" "a", "\xC2\xA1Gu\xC3\xAD" "anos"}},
        BesideTheArabicCase{"turkish", "turtext.tx_", "TURKISH", "tur",
                            {"ad\xC4\xB1yla", "yaln\xC4\xB1z", "yard\xC4\xB1m dileriz", "do\xC4\x9Fru",
                             "eri\xC5\x9Ftir", "G\xC3\xBCn\xC3\xBCn\xC3\xBCn", "sap\xC4\xB1tanlar\xC4\xB1n"}}),
    [](const ::testing::TestParamInfo<BesideTheArabicCase>& info) { return std::string(info.param.name); });

}  // namespace
