// The night page from the keyboard: Ctrl+N darkens the pages and lights the
// text, which OCR still reads as on the day page; Ctrl+N again gives back
// the day page pixel for pixel; the choice is kept in view.ini and comes
// back at the next start, and vellora.cfg keeps its size.
#include <gtest/gtest.h>

#include <windows.h>

#include <ctype.h>

#include <set>
#include <string>
#include <vector>

#include "book_on_screen.h"
#include "command_ids.h"
#include "reader_session.h"
#include "window_driver.h"

namespace {

const int kStartPage = 40;
const size_t kSettingsSize = 2647;

int Brightness(unsigned c) {
    PixelColour p(c);
    return (p.r * 77 + p.g * 150 + p.b * 29) >> 8;
}

int MeanBrightness(const std::vector<unsigned>& pixels) {
    long long sum = 0;
    for (unsigned c : pixels) sum += Brightness(c);
    return pixels.empty() ? 0 : (int)(sum / (long long)pixels.size());
}

int CountLight(const std::vector<unsigned>& pixels, int atLeast) {
    int n = 0;
    for (unsigned c : pixels) n += Brightness(c) >= atLeast;
    return n;
}

class NightPage : public ReaderSession {
protected:
    HWND Start(ReaderFolder& folder) {
        PrepareQuietStart(folder, kStartPage);
        return ReaderSession::Start(folder);
    }
    // The words OCR reads in the upper half of the right page (the translation's).
    static std::set<std::string> RightPageWords(const std::string& shot) {
        return OcrWords(ReadTextInPicture(shot, 400, 40, 400, 240));
    }
    bool WaitForDark() {
        return WaitForBookAtRest(main, [&] { return MeanBrightness(ScreenArea(BookArea(main))) < kDarkBook; });
    }
    static constexpr int kDarkBook = 60, kLightText = 150;
};

TEST_F(NightPage, SwitchedByCtrlNReadableAndRemembered) {
    ReaderFolder folder("vellora-night");
    ASSERT_NE(Start(folder), nullptr);
    const RECT book = BookArea(main), rightText = PageTextArea(main, true);
    std::vector<unsigned> day = ScreenArea(book);
    EXPECT_GT(MeanBrightness(day), 150) << "the day page is light";
    const std::string dayShot = UnixOutput("night-day-page.png");
    ASSERT_TRUE(SaveXScreenshot(dayShot));
    std::set<std::string> dayWords = RightPageWords(dayShot);
    ASSERT_GE(dayWords.size(), 8u);

    ASSERT_TRUE(TypeKeys("ctrl+n"));
    ASSERT_TRUE(WaitForDark()) << "Ctrl+N darkens the book";
    std::vector<unsigned> night = ScreenArea(book);
    // Light text on the dark page: many light pixels where the lines are.
    EXPECT_GT(CountLight(ScreenArea(rightText), kLightText), 2000);
    // The paper keeps its grain: not one flat colour.
    std::set<unsigned> shades(night.begin(), night.end());
    EXPECT_GT(shades.size(), 50u);
    const std::string nightShot = UnixOutput("night-page.png");
    ASSERT_TRUE(SaveXScreenshot(nightShot));
    std::set<std::string> nightWords = RightPageWords(nightShot);
    int common = 0;
    for (const std::string& w : dayWords) common += nightWords.count(w) ? 1 : 0;
    EXPECT_GE(common, (int)dayWords.size() * 3 / 4) << common << " of " << dayWords.size() << " words read at night";

    // Back to the day page, exactly as it was.
    ASSERT_TRUE(TypeKeys("ctrl+n"));
    EXPECT_TRUE(WaitForBookAtRest(main, [&] { return ScreenArea(book) == day; })) << "Ctrl+N again gives the day page";
    EXPECT_EQ(folder.Read("view.ini"), "nightpage=0\r\n");

    // Night again, kept over a restart.
    ASSERT_TRUE(TypeKeys("ctrl+n"));
    ASSERT_TRUE(WaitForDark());
    EXPECT_EQ(folder.Read("view.ini"), "nightpage=1\r\n");
    ASSERT_EQ(Close(), 0);
    EXPECT_EQ(folder.Read("vellora.cfg").size(), kSettingsSize);
    ASSERT_NE(ReaderSession::Start(folder), nullptr);
    EXPECT_TRUE(WaitForBookAtRest(main, [&] { return ScreenArea(BookArea(main)) == night; }))
        << "the night page comes back at the start";
    EXPECT_EQ(GetMenuState(GetMenu(main), kCommandNightPage, MF_BYCOMMAND) & MF_CHECKED, (UINT)MF_CHECKED);
}

// The night's hit and underline colours on the dark page: a light red and a
// light blue, told apart from each other and from the light grey text.
bool IsNightRed(unsigned c) {
    PixelColour p(c);
    return p.r > 200 && p.g < 150 && p.b < 150 && p.r - p.g > 80;
}
bool IsNightBlue(unsigned c) {
    PixelColour p(c);
    return p.b > 200 && p.r < 150 && p.g < 150 && p.b - p.r > 80;
}
int CountOnBook(HWND main, bool (*colour)(unsigned)) {
    int n = 0;
    for (bool right : {true, false})
        for (unsigned c : ScreenArea(PageTextArea(main, right))) n += colour(c) ? 1 : 0;
    return n;
}

enum { kSearchText = 100, kUnderlineHit = 101, kNextHit = 107, kStatus = 120 };

TEST_F(NightPage, HitsAndUnderlinesKeepTheirOwnColours) {
    ReaderFolder folder("vellora-night-hits");
    folder.Write("view.ini", "nightpage=1\r\n");
    PrepareQuietStart(folder, 10);
    ASSERT_NE(ReaderSession::Start(folder), nullptr);
    ASSERT_TRUE(WaitForDark());
    EXPECT_EQ(CountOnBook(main, IsNightRed), 0);
    EXPECT_EQ(CountOnBook(main, IsNightBlue), 0);

    HWND dialog = OpenDialog(kCommandSearch, "Vellora - Search", kReaderDialogClass);
    ASSERT_NE(dialog, nullptr);
    SetControlUnicodeText(dialog, kSearchText, u"whisperer");
    PressButtonAndWait(dialog, IDOK);
    ASSERT_EQ(ControlText(dialog, kStatus), "Total cases found = 1");
    PressButtonAndWait(dialog, kNextHit);
    EXPECT_TRUE(WaitForBookAtRest(main, [&] { return CountOnBook(main, IsNightRed) > 30; })) << "the hit in light red";
    RECT book = BookArea(main);
    RECT rightPage = {(book.left + book.right) / 2, book.top, book.right, book.bottom};   // the dialog stands left
    EXPECT_LT(MeanBrightness(ScreenArea(rightPage)), (int)kDarkBook) << "still the night page";
    SaveXScreenshot(UnixOutput("night-search-hit.png"));
    PressButtonAndWait(dialog, kUnderlineHit);
    EXPECT_TRUE(WaitForBookAtRest(main, [&] { return CountOnBook(main, IsNightBlue) > 30; }))
        << "the underlined line in light blue";
    SaveXScreenshot(UnixOutput("night-underline.png"));
    AnswerBox(dialog, IDCANCEL);
}

}  // namespace
