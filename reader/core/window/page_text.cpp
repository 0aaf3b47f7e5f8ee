#include "page_text.h"

#include <stdio.h>
#include <string.h>

#include "app_state.h"
#include "book_text.h"
#include "book_view_state.h"
#include "night_page.h"
#include "recitation_highlight.h"
#include "search_highlight.h"
#include "settings.h"
#include "shaped_book_surface.h"
#include "spread_announcer.h"
#include "shaped_text_gdi.h"
#include "spreads.h"
#include "text_fonts.h"
#include "text_shaper.h"
#include "title_fit.h"
#include "verse_labels.h"

int LinePositions[2][kPositionTableSize];

namespace {

const int kPageNumberDx = 155, kPageNumberDy = 460;
const int kTitleAdvance = 20, kSubtitleAdvance = 27, kIntroductionAdvance = 18;
const int kLineWidth = 340;   // the width the loader lays lines out in
const int kCentringWidth = 350;   // titles and subtitles are centred in this width

// The slot whose lines a page shows: slot 1 alone in single mode.
int SlotOfScript(int scriptIndex) { return DoubleMode ? scriptIndex & 1 : 0; }

int TextWidth(HDC dc, const char* text, int length) {
    SIZE size;
    return GetTextExtentPoint32A(dc, text, length, &size) ? size.cx : 0;
}

void DrawCentred(HDC dc, int x, int y, const char* text, int length) {
    TextOutA(dc, x + (kCentringWidth - TextWidth(dc, text, length)) / 2, y, text, length);
}

void DrawTitle(HDC dc, HFONT font, int x, int y, const char* text) {
    SelectObject(dc, font);
    char title[kMaxLineChars + 3];
    snprintf(title, sizeof title, "%s", text);
    int length = FitTitle(title, (int)strlen(title), kCentringWidth, kLineWidth,
                          [dc](const char* text, int n) { return TextWidth(dc, text, n); });
    DrawCentred(dc, x, y, title, length);
}

// Returns the new y.
int DrawSubtitle(HDC dc, HFONT font, int x, int y, const char* text, bool arabic) {
    SelectObject(dc, font);
    int length = (int)strlen(text);
    SIZE size;
    GetTextExtentPoint32A(dc, text, length, &size);
    y += size.cy;
    if (size.cx > kCentringWidth && !arabic) {
        int cut = length / 2 - 5;
        if (cut < 0) cut = 0;
        while (cut < length && text[cut] != ' ') cut++;
        int firstX = x + (kCentringWidth - TextWidth(dc, text, cut)) / 2;
        TextOutA(dc, firstX, y, text, cut);
        int rest = cut < length ? cut + 1 : cut;
        TextOutA(dc, firstX + 5, y + size.cy, text + rest, length - rest);
        // The second line takes the line the layout reserved for it.
        return y + kSubtitleAdvance + size.cy;
    }
    DrawCentred(dc, x, y, text, length);
    return y + kSubtitleAdvance;
}

// The exact Arabic text (a slot in UTF-8), drawn by the page shaper: its
// baseline one em below the line's top leaves the marks above the letters
// inside the line, and those below them above the next line's marks.
const int kShapedBaselineTenthsOfEm = 10;
const int kShapedTitleBaselineQuartersOfEm = 3;

struct ShapedPage {
    TextShaper* shaper;   // 0: the slot is in its code page
    const PageFontSet* fonts;
};

int ShapedBaseline(int top) { return top + TextFonts.shapedTextEm * kShapedBaselineTenthsOfEm / 10; }

void DrawShapedCentred(HDC dc, const ShapedPage& page, HFONT font, HFONT latinFont, int x, int baseline,
                       const char* text) {
    int length = (int)strlen(text);
    int width = MeasureShapedLine(dc, *page.shaper, latinFont, text, length);
    DrawShapedLine(dc, *page.shaper, font, latinFont, x + (kCentringWidth + width) / 2, baseline, text, length);
}

void DrawShapedTitle(HDC dc, const ShapedPage& page, int x, int y, const char* text) {
    page.shaper->SetEmPixels(TextFonts.shapedTitleEm);
    DrawShapedCentred(dc, page, page.fonts->shapedTitle, page.fonts->title, x,
                      y + TextFonts.shapedTitleEm * kShapedTitleBaselineQuartersOfEm / 4, text);
    page.shaper->SetEmPixels(TextFonts.shapedTextEm);
}

// The subtitle (the invocation) in the text's size, where the layout keeps it.
int DrawShapedSubtitle(HDC dc, const ShapedPage& page, int x, int y, const char* text) {
    SelectObject(dc, page.fonts->subtitle);
    SIZE size;
    GetTextExtentPoint32A(dc, "X", 1, &size);
    y += size.cy;
    DrawShapedCentred(dc, page, page.fonts->shaped, page.fonts->subtitle, x, ShapedBaseline(y), text);
    return y + kSubtitleAdvance;
}

void DrawOrdinaryLine(HDC dc, int x, int y, int line, bool arabic, const ShapedPage& page) {
    ShownText shown = ShownLineText(LineStore[line], (int)strlen(LineStore[line]), VerseMarkEnd[line], arabic,
                                    Settings.ShowVerseLabels != 0);
    const char* text = shown.text;
    int length = shown.length;
    if (page.shaper) {
        while (length > 0 && text[length - 1] == ' ') length--;
        DrawShapedLine(dc, *page.shaper, page.fonts->shaped, page.fonts->text, x + kLineWidth, ShapedBaseline(y),
                       text, length);
    } else if (arabic) {
        UINT align = SetTextAlign(dc, TA_RIGHT | TA_RTLREADING);
        TextOutA(dc, x + kLineWidth, y, text, length);
        SetTextAlign(dc, align);
    } else {
        TextOutA(dc, x, y, text, length);
    }
}

// Draws lines first ... end - 1 with the page number (none without a
// table); positions, when given, gets where each line was drawn.
void DrawLines(Picture& target, int x, int y, int kind, PageNumberPlace place, int* positions, int first, int end,
               int scriptIndex, const PageColours& colours) {
    HDC screen = GetDC(Shell.mainWindow);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(Shell.mainWindow, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, target.bitmap);
    const PageFontSet& fonts = TextFonts.pages[SlotOfScript(scriptIndex)];
    HGDIOBJ oldFont = SelectObject(dc, fonts.text);
    SetBkMode(dc, TRANSPARENT);
    bool searchKind = IsSearchKind(kind);
    COLORREF textColour = searchKind ? colours.search : colours.text;
    SetTextColor(dc, textColour);
    int slot = SlotOfScript(scriptIndex);
    bool arabic = ScriptKind[slot] == kScriptArabic;
    ShapedPage shaped = {SlotUtf8[slot] ? PageShaper() : 0, &fonts};
    if (first < 0) first = 0;
    if (end > LineCount) end = LineCount;

    int h = shaped.shaper ? ShapedLineHeight(*shaped.shaper) : 0;
    for (int line = first; line < end && !h; line++)
        if (LineTag[line] == kLineOrdinary && LineStore[line]) {
            SIZE size;
            GetTextExtentPoint32A(dc, LineStore[line], (int)strlen(LineStore[line]), &size);
            h = size.cy;
        }
    if (!h) {
        TEXTMETRICA metrics;
        GetTextMetricsA(dc, &metrics);
        h = metrics.tmHeight;
    }

    if (place.table >= 0) {
        SelectObject(dc, Gdi.pageNumberFont);
        char text[32];
        int length = snprintf(text, sizeof text, "-- %d --", place.number);
        TextOutA(dc, x + kPageNumberDx, y + kPageNumberDy, text, length);
        if (positions) positions[0] = 5;
    }

    bool introduction = first <= PageStart[DoubleMode ? 3 : 0];
    int cy = y;
    for (int line = first; line < end; line++) {
        const char* text = LineStore[line];
        if (!text) continue;
        int tag = LineTag[line];
        int drawnAt = cy;
        if (tag < kLineOrdinary) {
            if (line != first) break;
            if (shaped.shaper)
                DrawShapedTitle(dc, shaped, x, cy, text);
            else
                DrawTitle(dc, fonts.title, x, cy, text);
            cy += kTitleAdvance;
        } else if (tag == kLineSubtitle) {
            cy = shaped.shaper ? DrawShapedSubtitle(dc, shaped, x, cy, text)
                               : DrawSubtitle(dc, fonts.subtitle, x, cy, text, arabic);
        } else if (introduction) {
            SelectObject(dc, Gdi.pageNumberFont);
            TextOutA(dc, x, cy, text, (int)strlen(text));
            cy += kIntroductionAdvance;
        } else {
            int mark = LineMarks[line];
            SelectObject(dc, fonts.text);
            const bool recited = !searchKind && mark <= 100 && RecitedLine(line);
            if (recited) SetTextColor(dc, colours.recitation);
            if (!searchKind && mark > 100)
                SetTextColor(dc, mark == 255 ? colours.underline : colours.search);
            if (!searchKind && mark > 100 && mark != 255 && !IsTurningKind(kind)) Highlight.shownX = x;
            DrawOrdinaryLine(dc, x, cy, line, arabic, shaped);
            if (recited || (!searchKind && mark > 100)) SetTextColor(dc, textColour);
            cy += h;
        }
        int index = line - first + 1;
        if (positions && index < kPositionTableSize) positions[index] = drawnAt;
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteDC(dc);
}

}  // namespace

void DrawPageText(Picture& target, int x, int y, int kind, int first, int end, int scriptIndex) {
    if (!target.bitmap || !LineStore) return;
    PageNumberPlace place = PageNumberOfKind(kind, CurrentPage, PreviousPage);
    DrawLines(target, x, y, kind, place, place.table >= 0 ? LinePositions[place.table] : 0, first, end, scriptIndex,
              ShownPageColours());
}

const unsigned char* DrawPageForPrint(int page) {
    if (page == kFirstPagePicture) return FirstPagePicturePixels();
    if (page < 0 || page >= PageCount || !LineStore) return 0;
    bool left = page % 2 != 0;
    Picture* copy = CleanPageCopy(left);
    if (!copy) return 0;
    PageNumberPlace own = {page, 1};
    // Printed pages keep the day's colours, whatever the screen shows.
    DrawLines(*copy, kLeftTextX, kTextY, kTurnRightCurrent, own, 0, PageStart[page], PageStart[page + 1], left ? 1 : 0,
              DayPageColours());
    GdiFlush();
    return copy->bits;
}

HPALETTE PrintPalette(int page) { return page == kFirstPagePicture ? FirstPagePicturePalette() : DayPagePalette(); }

void DrawSpreadText(void) {
    int p = CurrentPage;
    DrawPageText(Pictures.book, kLeftTextX, kTextY, kLeftCurrent, PageStart[p + 1], PageStart[p + 2], 1);
    DrawPageText(Pictures.book, kRightTextX, kTextY, kRightCurrent, PageStart[p], PageStart[p + 1], 0);
}

namespace {
void ShowOnWindow() {
    HDC dc = GetDC(Shell.mainWindow);
    PaintBook(dc);
    ReleaseDC(Shell.mainWindow, dc);
}
}  // namespace

void DrawSpread(void) {
    if (!App.bookLoaded || BookLoading || !Pictures.book.bitmap || BookView.turnTimer) return;
    if (CurrentPage == 0 && Settings.BookClosed) {
        BookView.closed = 1;
        ShowOnWindow();
    } else {
        Settings.BookClosed = 0;
        BookView.closed = 0;
        RestoreBookPicture();
        DrawSpreadText();
        ShowOnWindow();
    }
    HighlightSpreadDrawn();
    AnnounceShownSpread();
}

void DrawFirstSpread(void) {
    CurrentPage = SpreadOfPage(CurrentPage);
    PreviousPage = SpreadOfPage(PreviousPage);
    // A page outside the book (a damaged or old configuration) opens the book at its start.
    if (!IsSpreadInBook(CurrentPage, PageCount) || !IsSpreadInBook(PreviousPage, PageCount))
        CurrentPage = PreviousPage = 0;
    BookView.closed = CurrentPage == 0 && Settings.BookClosed;
    DrawSpreadText();
}
