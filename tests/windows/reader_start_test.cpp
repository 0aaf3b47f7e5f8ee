// The reader as a user starts it: shipped and missing configurations, damaged
// files, page pictures, the options dialog. Runs on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "reader_session.h"
#include "window_driver.h"
#include "command_ids.h"

namespace {

class ReaderStart : public ReaderSession {};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)tolower(c); });
    return s;
}

TEST_F(ReaderStart, ShippedConfigurationShowsTheSavedSpread) {
    ReaderFolder folder("vellora-shipped");
    ASSERT_NE(Start(folder), nullptr);
    EXPECT_EQ(WindowText(main), kReaderTitle);
    RECT r;
    GetWindowRect(main, &r);
    EXPECT_EQ(r.right - r.left, 808);
    EXPECT_EQ(r.bottom - r.top, 608);
    EXPECT_EQ(r.left, -4);
    EXPECT_EQ(r.top, -4);

    std::string shot = UnixOutput("shipped.png");
    ASSERT_TRUE(SaveXScreenshot(shot));
    // Page 4 on the right: the English text of chapter 1; page 5 on the left: its Arabic.
    std::string title = Lower(ReadTextInPicture(shot, 420, 105, 370, 45));
    EXPECT_NE(title.find("opener"), std::string::npos) << title;
    std::string right = Lower(ReadTextInPicture(shot, 410, 150, 380, 400));
    for (const char* words : {"praise", "lord of the worlds", "sovereign of the day", "straight path"})
        EXPECT_NE(right.find(words), std::string::npos) << words << " in: " << right;
    std::string arabic = ReadTextInPicture(shot, 5, 180, 390, 330, "ara");
    EXPECT_NE(arabic.find("\xD8\xA7\xD9\x84\xD9\x84\xD9\x87"), std::string::npos)
        << "the left page shows the Arabic text: " << arabic;
    EXPECT_NE(arabic.find("[1.2]"), std::string::npos) << arabic;
    // The page numbers are small for OCR: they are matched against the text
    // drawn in the page-number font instead.
    HFONT numberFont = CreateFontA(15, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, FF_SWISS, 0);
    EXPECT_TRUE(ScreenShowsText(numberFont, "-- 4 --", RECT{540, 550, 660, 600})) << "right page number";
    EXPECT_TRUE(ScreenShowsText(numberFont, "-- 5 --", RECT{140, 550, 260, 600})) << "left page number";
    EXPECT_FALSE(ScreenShowsText(numberFont, "-- 6 --", RECT{140, 550, 660, 600}));
    DeleteObject(numberFont);
    EXPECT_EQ(Close(), 0);
}

TEST_F(ReaderStart, MissingConfigurationUsesBuiltInValuesAndWritesAFullFile) {
    ReaderFolder folder("vellora-nocfg");
    folder.Remove("vellora.cfg");
    std::vector<std::string> messages;
    ASSERT_NE(StartAnswering(folder, &messages), nullptr);
    ASSERT_GE(messages.size(), 1u);
    EXPECT_EQ(messages[0].rfind("Unable to open a file:\n ", 0), 0u) << messages[0];
    EXPECT_NE(messages[0].find("vellora.cfg"), std::string::npos) << messages[0];
    // The built-in slot 1 language (BOSNIAN) asks for a script font the
    // built-in font settings do not choose by themselves.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "This Language need a script font to view it correctly\nFor more informations look at the Help file");
    EXPECT_EQ(Close(), 0);
    std::string cfg = folder.Read("vellora.cfg");
    ASSERT_EQ(cfg.size(), 2647u);
    EXPECT_STREQ(cfg.c_str() + kSlot1File, "engtext.tx_") << "the missing built-in slot 1 file falls back";
    EXPECT_STREQ(cfg.c_str() + kSlot1Language, "ENGLISH");
    EXPECT_STREQ(cfg.c_str() + kSlot2File, "engtext.tx_");
    EXPECT_EQ(cfg[400], 0);
    struct { size_t offset; int32_t value; } fields[] = {
        {kAskResolution, 0}, {kPageAnimation, 1}, {409, 1}, {kBeginningSound, 1}, {kAnimationDelay, 0},
        {kCurrentPage, 0}, {kPreviousPage, 0}, {kBookClosed, 0}, {1535, 1}, {kDoubleMode, 1}, {1543, 1},
        {2631, 1}, {2635, 1}, {2643, 1}};
    for (auto& f : fields) EXPECT_EQ(Int32At(cfg, f.offset), f.value) << "offset " << f.offset;
    EXPECT_STREQ(cfg.c_str() + kPageImage, "page.bmp");
    EXPECT_STREQ(cfg.c_str() + kFirstPageImage, "book.bmp");
    EXPECT_STREQ(cfg.c_str() + 1547, "default.qsd");
}

// The exact text's font gone from the fonts folder: the reader names the
// file it cannot open and goes on; a reload does not say it again.
TEST_F(ReaderStart, AMissingQuranFontIsNamedOnceAndTheReaderGoesOn) {
    ReaderFolder folder("vellora-no-quran-font");
    ASSERT_NE(folder.Read("vellora.cfg").find("uthmtext.tx_"), std::string::npos) << "the exact text is shown";
    folder.Remove("fonts\\AmiriQuran.ttf");
    std::vector<std::string> messages;
    ASSERT_NE(StartAnswering(folder, &messages), nullptr);
    EXPECT_EQ(messages, std::vector<std::string>{"Unable to open a file:\n " + folder.File("fonts\\AmiriQuran.ttf")});
    EXPECT_TRUE(Answers(main));
    // OK in the translations dialog lays the book out again.
    HWND translations = OpenDialog(kCommandTranslations, "Vellora - The Holy Qur'an translations");
    ASSERT_NE(translations, nullptr);
    ASSERT_TRUE(AnswerAndRepaint(translations, IDOK)) << "the book laid out again without a box";
    EXPECT_EQ(WaitForBox(kReaderTitle, 0), nullptr);
    EXPECT_EQ(Close(), 0);
}

TEST_F(ReaderStart, ExitSavesThePageRoundedDownToEven) {
    ReaderFolder folder("vellora-odd");
    PrepareQuietStart(folder);
    folder.SetSettingsInt(kCurrentPage, 11);
    folder.SetSettingsInt(kPreviousPage, 9);
    ASSERT_NE(Start(folder), nullptr);
    EXPECT_EQ(Close(), 0);
    std::string cfg = folder.Read("vellora.cfg");
    ASSERT_EQ(cfg.size(), 2647u);
    EXPECT_EQ(Int32At(cfg, kCurrentPage), 10);
    EXPECT_EQ(Int32At(cfg, kPreviousPage), 8);
}

// Damaged configurations still give a working reader that closes cleanly.
TEST_F(ReaderStart, DamagedConfigurationsStillGiveAWorkingReader) {
    std::string shipped;
    {
        ReaderFolder folder("vellora-read");
        shipped = folder.Read("vellora.cfg");
    }
    ASSERT_EQ(shipped.size(), 2647u);
    auto with = [&](size_t offset, const std::string& bytes) {
        std::string cfg = shipped;
        memcpy(&cfg[offset], bytes.data(), bytes.size());
        return cfg;
    };
    auto int32 = [](int32_t v) { return std::string((const char*)&v, 4); };
    std::string garbage(2647, '\0');
    for (size_t i = 0; i < garbage.size(); i++) garbage[i] = (char)(i * 131 + 17);
    struct { const char* what; std::string cfg; } cases[] = {
        {"short", shipped.substr(0, 1000)},
        {"long", shipped + std::string(500, 'x')},
        {"garbage", garbage},
        {"page far out", with(kCurrentPage, int32(999999)) },
        {"negative page", with(kCurrentPage, int32(-7))},
        {"unterminated strings", with(0, std::string(400, 'A'))},
        {"picture outside the folder", with(kPageImage, std::string("..\\..\\..\\windows\\win.ini\0", 26))},
        {"absolute picture", with(kFirstPageImage, std::string("C:\\windows\\win.ini\0", 19))},
        {"slot file outside qtext", with(kSlot1File, std::string("..\\vellora.cfg\0", 15))},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderFolder folder("vellora-damaged");
        std::string cfg = c.cfg;
        if (cfg.size() > kBeginningSound + 4) memcpy(&cfg[kBeginningSound], "\0\0\0\0", 4);
        folder.Write("vellora.cfg", cfg);
        std::vector<std::string> messages;
        ASSERT_NE(StartAnswering(folder, &messages), nullptr);
        EXPECT_EQ(Close(), 0);
        EXPECT_EQ(folder.Read("vellora.cfg").size(), 2647u);
    }
}

struct PictureCase {
    const char* what;
    std::string bytes;   // empty: the file is removed
    const char* message;
};

std::string BitmapBytes(int width, int height, int bits) {
    int stride = ((width * bits + 31) / 32) * 4;
    int colours = bits <= 8 ? 256 : 0;
    uint32_t offset = 54 + colours * 4;
    std::string f(offset + (size_t)stride * height, '\x40');
    f[0] = 'B';
    f[1] = 'M';
    memcpy(&f[10], &offset, 4);
    BITMAPINFOHEADER h = {40, width, height, 1, (WORD)bits, 0, (DWORD)(stride * height), 0, 0, 0, 0};
    memcpy(&f[14], &h, 40);
    return f;
}

TEST_F(ReaderStart, BadPagePicturesGiveTheirMessagesAndTheReaderGoesOn) {
    PictureCase cases[] = {
        {"missing", "", "Unable to open Page Bitmap:\n"},
        {"eight bits", BitmapBytes(396, 516, 8),
         "Page Bitmap must be with the following dimension and BPP:\nWidth=396\nHeight=516\nBits per pixel=24"},
        {"wrong size", BitmapBytes(400, 516, 24),
         "Page Bitmap must be with the following dimension and BPP:\nWidth=396\nHeight=516\nBits per pixel=24"},
        {"not a bitmap", std::string("GIF89a") + std::string(1000, 'x'), "This is not a Bitmap file:\n"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderFolder folder("vellora-picture");
        PrepareQuietStart(folder);
        if (c.bytes.empty())
            folder.Remove("page.bmp");
        else
            folder.Write("page.bmp", c.bytes);
        std::vector<std::string> messages;
        ASSERT_NE(StartAnswering(folder, &messages), nullptr) << "the reader keeps running";
        ASSERT_EQ(messages.size(), c.bytes.empty() ? 2u : 1u);
        EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << messages[0];
        if (c.bytes.empty()) {
            // The default picture is the missing one: the common message follows.
            EXPECT_EQ(messages[1].rfind("Unable to open a file:\n ", 0), 0u) << messages[1];
        }
        EXPECT_EQ(Close(), 0);
    }
}

class OptionsDialog : public ReaderSession {
protected:
    HWND Open() { return OpenDialog(kCommandOptions, "Vellora - Options"); }
};

TEST_F(OptionsDialog, DelayBoxRules) {
    ReaderFolder folder("vellora-options");
    PrepareQuietStart(folder);
    ASSERT_NE(Start(folder), nullptr);
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    char className[32];
    GetClassNameA(dialog, className, sizeof className);
    EXPECT_STREQ(className, "Tavor_Class");
    EXPECT_EQ(ControlText(dialog, 306), "10");
    EXPECT_EQ(IsDlgButtonChecked(dialog, 502), BST_CHECKED) << "default speed";

    struct { const char* typed; const char* shown; } cases[] = {{"2000", "1000"}, {"abc", "10"}, {"5", "5"}};
    for (auto& c : cases) {
        SetControlText(dialog, 306, c.typed);
        WaitForControlText(dialog, 306, c.shown, 2000);
        EXPECT_EQ(ControlText(dialog, 306), c.shown) << c.typed;
    }
    PressButton(dialog, IDOK);
    EXPECT_TRUE(WaitForWindowGone(dialog, 5000));
    EXPECT_EQ(Close(), 0);
    EXPECT_EQ(Int32At(folder.Read("vellora.cfg"), kAnimationDelay), 10) << "\"5\" gives a delay of 10";
}

TEST_F(OptionsDialog, CancelRestoresTheSpeedAndUncheckingAnimationsSticks) {
    ReaderFolder folder("vellora-options-cancel");
    PrepareQuietStart(folder);
    ASSERT_NE(Start(folder), nullptr);
    HWND dialog = Open();
    ASSERT_NE(dialog, nullptr);
    SendMessageA(GetDlgItem(dialog, 501), BM_CLICK, 0, 0);   // "Fast animation"
    SendMessageA(GetDlgItem(dialog, 304), BM_CLICK, 0, 0);   // animations off
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 306))) << "the delay box is disabled at once";
    AnswerBox(dialog, IDCANCEL);

    dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 502), BST_CHECKED) << "Cancel restored the default speed";
    EXPECT_EQ(IsDlgButtonChecked(dialog, 304), BST_UNCHECKED) << "the animation switch was stored at once";
    AnswerBox(dialog, IDCANCEL);
    EXPECT_EQ(Close(), 0);
    EXPECT_EQ(Int32At(folder.Read("vellora.cfg"), kPageAnimation), 0);
}

TEST_F(ReaderStart, NamesOfGodAndAboutDialogs) {
    ReaderFolder folder("vellora-dialogs");
    PrepareQuietStart(folder);
    ASSERT_NE(Start(folder), nullptr);
    HWND names = OpenDialog(kCommandNamesOfAllah, "The names of Allah Subhanahu Wa Ta'ala");
    ASSERT_NE(names, nullptr);
    std::string text = ControlText(names, 421);
    EXPECT_NE(text.find("1. Ar-Rahman"), std::string::npos);
    EXPECT_NE(text.find("103. "), std::string::npos);
    AnswerBox(names, IDOK);
    HWND about = OpenDialog(kCommandAbout, "Vellora - About");
    ASSERT_NE(about, nullptr);
    HWND list = GetDlgItem(about, 429);
    EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 9);
    AnswerBox(about, IDOK);
    EXPECT_EQ(Close(), 0);
}

}  // namespace
