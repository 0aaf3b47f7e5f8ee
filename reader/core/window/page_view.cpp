#include "page_view.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "app_paths.h"
#include "app_state.h"
#include "book_text.h"
#include "error_box.h"
#include "navigation.h"
#include "page_picture.h"
#include "page_turn_steps.h"
#include "pictora.h"
#include "search_dialog.h"
#include "settings.h"
#include "shaped_book_surface.h"
#include "shaped_text_gdi.h"
#include "text_fonts.h"
#include "text_shaper.h"

Picture BookPicture;
Picture RightPagePicture, LeftPagePicture;
int BookX, BookY;
int LinePositions[2][kPositionTableSize];
int ShownHitX;
int BookIsClosed;
HPALETTE PagePalette;

namespace {

const int kPageNumberDx = 155, kPageNumberDy = 460;
const int kTitleAdvance = 20, kSubtitleAdvance = 27, kIntroductionAdvance = 18;
const int kLineWidth = 340;   // the width the loader lays lines out in

// A header with room for a 256-entry colour table, shared by the pictures.
struct PictureHeader {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

PictureHeader PageHeader, FirstPageHeader;
Picture PrintPicture;   // a page drawn for the printer
unsigned char *RightPageClean, *LeftPageClean, *BookClean, *FrameBackground;
unsigned char* FirstPagePixels;
HPALETTE FirstPagePalette;

IndexedPicture LoadingPicture;
HPALETTE LoadingPalette;

void SetUpHeader(PictureHeader& h, int width, int height) {
    memset(&h, 0, sizeof h);
    h.header.biSize = sizeof h.header;
    h.header.biWidth = width;
    h.header.biHeight = height;
    h.header.biPlanes = 1;
    h.header.biBitCount = 24;
    h.header.biSizeImage = (DWORD)(((width * 3 + 3) & ~3) * height);
}

bool CreatePicture(Picture& p, int width, int height) {
    PictureHeader h;
    SetUpHeader(h, width, height);
    void* bits = 0;
    p.bitmap = CreateDIBSection(0, (BITMAPINFO*)&h, DIB_RGB_COLORS, &bits, 0, 0);
    p.bits = (unsigned char*)bits;
    p.width = width;
    p.height = height;
    return p.bitmap != 0;
}

void DeletePicture(Picture& p) {
    if (p.bitmap) DeleteObject(p.bitmap);
    p = Picture{};
}

void DeletePalette(HPALETTE* palette) {
    if (*palette) DeleteObject(*palette);
    *palette = 0;
}

void Stop(HWND owner, const char* message) { MessageBoxA(owner, message, Title, MB_OK | MB_ICONSTOP); }

void StopWithName(HWND owner, const char* before, const char* name, const char* after) {
    char message[600];
    snprintf(message, sizeof message, "%s%s%s", before, name, after);
    Stop(owner, message);
}

// The pixels of a picture that was read, or the reader's message for what
// was wrong with it (no memory at start-up ends the program) and 0.
unsigned char* PixelsOrMessage(HWND owner, PictureResult result, unsigned char* pixels, const char* path,
                               int noMemoryMode) {
    switch (result) {
        case kPictureOk: return pixels;
        case kPictureCannotOpen: ErrorBox(owner, kErrorCannotOpen, path, kGoOn); break;
        case kPictureShortRead: ErrorBox(owner, kErrorCannotRead, path, kGoOn); break;
        case kPictureNotBitmap: StopWithName(owner, "This is not a Bitmap file:\n", path, ""); break;
        case kPictureWrongFormat:
            Stop(owner, "Page Bitmap must be with the following dimension and BPP:\nWidth=396\nHeight=516\nBits per pixel=24");
            break;
        case kPictureNoMemory: ErrorBox(owner, kErrorNoMemory, 0, noMemoryMode); break;
        default: break;
    }
    return 0;
}

// Reads one picture with the fallback to its default name; 0 when nothing
// usable was read.
unsigned char* ReadPictureWithFallback(HWND owner, char* nameField, const char* defaultName) {
    char path[kPathMax];
    BuildAppPath(path, sizeof path, nameField);
    unsigned char* pixels = 0;
    PictureResult result = ReadPagePicture(path, &pixels);
    if (result == kPictureCannotOpen) {
        StopWithName(owner, "Unable to open Page Bitmap:\n", path, "\nNow program will try to open default bitmap");
        snprintf(nameField, kPictureNameField, "%s", defaultName);
        BuildAppPath(path, sizeof path, nameField);
        result = ReadPagePicture(path, &pixels);
    }
    return PixelsOrMessage(owner, result, pixels, path, kExitProgram);
}

// The colour treatment of a picture and the palette that goes with it.
HPALETTE TreatColours(PictureHeader& h, unsigned char* pixels, int mode) {
    if (mode == kColourGrey) GrayScale(&h.header, pixels);
    if (mode == kColourBlackWhite) {
        CrnoBijelo(&h.header, pixels);
        return CreatePaletteBlackWhite();
    }
    return CreateBIPalette(&h.header, pixels, 0);
}

void InstallPagePicture(unsigned char* pixels, bool treat) {
    DeletePalette(&PagePalette);
    SetUpHeader(PageHeader, kPageWidth, kPageHeight);
    if (treat)
        PagePalette = TreatColours(PageHeader, pixels, Settings.ImageColourMode[0]);
    else
        PagePalette = Settings.ImageColourMode[0] == kColourBlackWhite ? CreatePaletteBlackWhite()
                                                                       : CreateBIPalette(&PageHeader.header, pixels, 0);
    memcpy(RightPagePicture.bits, pixels, kPagePixelBytes);
    MirrorPage(RightPagePicture.bits, LeftPagePicture.bits);
    ComposeBook(LeftPagePicture.bits, RightPagePicture.bits, BookPicture.bits);
    memcpy(RightPageClean, RightPagePicture.bits, kPagePixelBytes);
    memcpy(LeftPageClean, LeftPagePicture.bits, kPagePixelBytes);
    memcpy(BookClean, BookPicture.bits, kBookPixelBytes);
}

bool AllocatePictures() {
    if (BookPicture.bitmap) return true;
    bool ok = CreatePicture(BookPicture, kBookWidth, kPageHeight) && CreatePicture(RightPagePicture, kPageWidth, kPageHeight) &&
              CreatePicture(LeftPagePicture, kPageWidth, kPageHeight);
    RightPageClean = (unsigned char*)malloc(kPagePixelBytes);
    LeftPageClean = (unsigned char*)malloc(kPagePixelBytes);
    BookClean = (unsigned char*)malloc(kBookPixelBytes);
    FrameBackground = (unsigned char*)malloc(kBookPixelBytes);
    FirstPagePixels = (unsigned char*)malloc(kPagePixelBytes);
    if (!ok || !RightPageClean || !LeftPageClean || !BookClean || !FrameBackground || !FirstPagePixels) return false;
    // Until a page picture is read the pages are plain white.
    memset(RightPageClean, 0xFF, kPagePixelBytes);
    memset(LeftPageClean, 0xFF, kPagePixelBytes);
    memset(BookClean, 0xFF, kBookPixelBytes);
    memset(BookPicture.bits, 0xFF, kBookPixelBytes);
    memset(FirstPagePixels, 0, kPagePixelBytes);
    SetUpHeader(FirstPageHeader, kPageWidth, kPageHeight);
    return true;
}

// The slot whose lines a page shows: slot 1 alone in single mode.
int SlotOfScript(int scriptIndex) { return DoubleMode ? scriptIndex & 1 : 0; }

int PageNumberOfKind(int kind, int* side) {
    switch (kind) {
        case kLeftCurrent: case kLeftSearch: *side = 0; return CurrentPage + 1;
        case kLeftPrevious: *side = 0; return PreviousPage + 1;
        case kRightCurrent: case kRightSearch: *side = 1; return CurrentPage;
        case kRightPrevious: *side = 1; return PreviousPage;
        case kTurnRightPrevious: *side = 0; return PreviousPage;
        case kTurnLeftPrevious: *side = 0; return PreviousPage + 1;
        case kTurnLeftCurrent: *side = 1; return CurrentPage + 1;
        case kTurnRightCurrent: *side = 1; return CurrentPage;
        default: *side = -1; return -1;
    }
}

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
    int length = (int)strlen(title);
    if (TextWidth(dc, title, length) > kCentringWidth) {
        while (length > 1 && TextWidth(dc, title, length) > 340) length -= 2;
        if (length < 1) length = 1;
        title[length] = title[length + 1] = '.';
        length += 2;
    }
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

int ShapedBaseline(int top) { return top + ShapedTextEm * kShapedBaselineTenthsOfEm / 10; }

void DrawShapedCentred(HDC dc, const ShapedPage& page, HFONT font, HFONT latinFont, int x, int baseline,
                       const char* text) {
    int length = (int)strlen(text);
    int width = MeasureShapedLine(dc, *page.shaper, latinFont, text, length);
    DrawShapedLine(dc, *page.shaper, font, latinFont, x + (kCentringWidth + width) / 2, baseline, text, length);
}

void DrawShapedTitle(HDC dc, const ShapedPage& page, int x, int y, const char* text) {
    page.shaper->SetEmPixels(ShapedTitleEm);
    DrawShapedCentred(dc, page, page.fonts->shapedTitle, page.fonts->title, x,
                      y + ShapedTitleEm * kShapedTitleBaselineQuartersOfEm / 4, text);
    page.shaper->SetEmPixels(ShapedTextEm);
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

// Where a verse line's label begins when labels are hidden; the whole line otherwise.
int ShownLength(const char* text, int length, int mark, bool arabic, const char** shown) {
    *shown = text;
    if (Settings.ShowVerseLabels || !mark) return length;
    if (arabic) return mark < length ? mark : length;
    const char* close = strchr(text, ']');
    if (!close) return length;
    *shown = close + 1;
    const char* next = strchr(*shown, ']');
    return next ? (int)(next - *shown) : (int)strlen(*shown);
}

void DrawOrdinaryLine(HDC dc, int x, int y, int line, bool arabic, const ShapedPage& page) {
    const char* text;
    int length = ShownLength(LineStore[line], (int)strlen(LineStore[line]), VerseMarkEnd[line], arabic, &text);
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

}  // namespace

void LoadPagePictures(HWND owner) {
    if (!AllocatePictures()) {
        ErrorBox(owner, kErrorNoMemory, 0, kExitProgram);
        return;
    }
    unsigned char* page = ReadPictureWithFallback(owner, Settings.PageImage, "page.bmp");
    if (page) {
        InstallPagePicture(page, true);
        free(page);
    }
    unsigned char* first = ReadPictureWithFallback(owner, Settings.FirstPageImage, "book.bmp");
    if (first) {
        DeletePalette(&FirstPagePalette);
        SetUpHeader(FirstPageHeader, kPageWidth, kPageHeight);
        FirstPagePalette = TreatColours(FirstPageHeader, first, Settings.ImageColourMode[1]);
        memcpy(FirstPagePixels, first, kPagePixelBytes);
        free(first);
    }
}

unsigned char* ReadPagePictureReporting(HWND owner, const char* name) {
    char path[kPathMax];
    BuildAppPath(path, sizeof path, name);
    unsigned char* pixels = 0;
    PictureResult result = ReadPagePicture(path, &pixels);
    return PixelsOrMessage(owner, result, pixels, path, kGoOn);
}

void InstallPagePixels(unsigned char* pixels) { InstallPagePicture(pixels, false); }

void InstallFirstPagePixels(const unsigned char* pixels) {
    DeletePalette(&FirstPagePalette);
    SetUpHeader(FirstPageHeader, kPageWidth, kPageHeight);
    memcpy(FirstPagePixels, pixels, kPagePixelBytes);
    FirstPagePalette = CreateBIPalette(&FirstPageHeader.header, FirstPagePixels, 0);
}

void FreePagePictures(void) {
    DeletePicture(BookPicture);
    DeletePicture(PrintPicture);
    DeletePicture(RightPagePicture);
    DeletePicture(LeftPagePicture);
    free(RightPageClean);
    free(LeftPageClean);
    free(BookClean);
    free(FrameBackground);
    free(FirstPagePixels);
    RightPageClean = LeftPageClean = BookClean = FrameBackground = FirstPagePixels = 0;
    DeletePalette(&PagePalette);
    DeletePalette(&FirstPagePalette);
}

namespace {

// Draws lines first ... end - 1 with the page number (none when side < 0);
// positions, when given, gets where each line was drawn.
void DrawLines(Picture& target, int x, int y, int kind, int number, int side, int* positions, int first, int end,
               int scriptIndex) {
    HDC screen = GetDC(MainWindow);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(MainWindow, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, target.bitmap);
    const PageFontSet& fonts = PageFonts[SlotOfScript(scriptIndex)];
    HGDIOBJ oldFont = SelectObject(dc, fonts.text);
    SetBkMode(dc, TRANSPARENT);
    bool searchKind = kind == kLeftSearch || kind == kRightSearch;
    COLORREF textColour = searchKind ? Settings.SearchColour : Settings.TextColour;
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

    if (side >= 0) {
        SelectObject(dc, PageNumberFont);
        char text[32];
        int length = snprintf(text, sizeof text, "-- %d --", number);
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
            SelectObject(dc, PageNumberFont);
            TextOutA(dc, x, cy, text, (int)strlen(text));
            cy += kIntroductionAdvance;
        } else {
            int mark = LineMarks[line];
            SelectObject(dc, fonts.text);
            if (!searchKind && mark > 100)
                SetTextColor(dc, mark == 255 ? Settings.UnderlineColour : Settings.SearchColour);
            if (!searchKind && mark > 100 && mark != 255 && kind < kTurnRightPrevious) ShownHitX = x;
            DrawOrdinaryLine(dc, x, cy, line, arabic, shaped);
            if (!searchKind && mark > 100) SetTextColor(dc, textColour);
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
    int side;
    int number = PageNumberOfKind(kind, &side);
    DrawLines(target, x, y, kind, number, side, side >= 0 ? LinePositions[side] : 0, first, end, scriptIndex);
}

const unsigned char* DrawPageForPrint(int page) {
    if (page == kFirstPagePicture) return FirstPagePixels;
    if (!RightPageClean || page < 0 || page >= PageCount || !LineStore) return 0;
    if (!PrintPicture.bitmap && !CreatePicture(PrintPicture, kPageWidth, kPageHeight)) return 0;
    bool left = page % 2 != 0;
    memcpy(PrintPicture.bits, left ? LeftPageClean : RightPageClean, kPagePixelBytes);
    DrawLines(PrintPicture, kLeftTextX, kTextY, kTurnRightCurrent, page, 1, 0, PageStart[page], PageStart[page + 1],
              left ? 1 : 0);
    GdiFlush();
    return PrintPicture.bits;
}

HPALETTE PrintPalette(int page) { return page == kFirstPagePicture ? FirstPagePalette : PagePalette; }

namespace {
void DrawSpreadText() {
    int p = CurrentPage;
    DrawPageText(BookPicture, kLeftTextX, kTextY, kLeftCurrent, PageStart[p + 1], PageStart[p + 2], 1);
    DrawPageText(BookPicture, kRightTextX, kTextY, kRightCurrent, PageStart[p], PageStart[p + 1], 0);
}

void ShowOnWindow() {
    HDC dc = GetDC(MainWindow);
    PaintBook(dc);
    ReleaseDC(MainWindow, dc);
}
}  // namespace

void DrawSpread(void) {
    if (!BookLoaded || BookLoading || !BookPicture.bitmap || TurnTimer) return;
    if (CurrentPage == 0 && Settings.BookClosed) {
        BookIsClosed = 1;
        ShowOnWindow();
    } else {
        Settings.BookClosed = 0;
        BookIsClosed = 0;
        memcpy(BookPicture.bits, BookClean, kBookPixelBytes);
        DrawSpreadText();
        ShowOnWindow();
    }
    FinishShownHit();
}

void DrawFirstSpread(void) {
    CurrentPage = CurrentPage / 2 * 2;
    PreviousPage = PreviousPage / 2 * 2;
    // A page outside the book (a damaged or old configuration) opens the book at its start.
    if (CurrentPage < 0 || CurrentPage > PageCount - 2 || PreviousPage < 0 || PreviousPage > PageCount - 2)
        CurrentPage = PreviousPage = 0;
    BookIsClosed = CurrentPage == 0 && Settings.BookClosed;
    DrawSpreadText();
}

void ShowBook(HDC dc) {
    if (!BookPicture.bitmap) return;
    HPALETTE oldPalette = 0;
    if (ScreenBitsPerPixel <= 8 && PagePalette) {
        oldPalette = SelectPalette(dc, PagePalette, FALSE);
        RealizePalette(dc);
    }
    PictureHeader h;
    SetUpHeader(h, kBookWidth, kPageHeight);
    SetDIBitsToDevice(dc, BookX, BookY, kBookWidth, kPageHeight, 0, 0, 0, kPageHeight, BookPicture.bits,
                      (BITMAPINFO*)&h, DIB_RGB_COLORS);
    if (oldPalette) SelectPalette(dc, oldPalette, FALSE);
}

void DrawClosedBook(HDC dc) {
    HCURSOR old = SetCursor(LoadCursor(0, IDC_WAIT));
    RECT book = {BookX, BookY, BookX + kBookWidth, BookY + kPageHeight};
    FillRect(dc, &book, (HBRUSH)GetStockObject(BLACK_BRUSH));
    HPALETTE oldPalette = 0;
    if (FirstPagePalette) {
        oldPalette = SelectPalette(dc, FirstPagePalette, FALSE);
        RealizePalette(dc);
    }
    if (FirstPagePixels)
        SetDIBitsToDevice(dc, BookX + ClosedBookOffset(TurnStepTable), BookY, kPageWidth, kPageHeight, 0, 0, 0, kPageHeight,
                          FirstPagePixels, (BITMAPINFO*)&FirstPageHeader, DIB_RGB_COLORS);
    if (oldPalette) SelectPalette(dc, oldPalette, FALSE);
    SetCursor(old);
}

void PaintBook(HDC dc) {
    if (BookIsClosed)
        DrawClosedBook(dc);
    else
        ShowBook(dc);
}

void UpdateBookPosition(const RECT& client) {
    int width = client.right - client.left, height = client.bottom - client.top;
    BookX = width > kBookWidth ? (width - kBookWidth) / 2 : 0;
    BookY = client.top + (height > kPageHeight ? (height - kPageHeight) / 2 : 0);
}

HWND ShowLoadingScreen(void) {
    char path[kPathMax];
    BuildAppPath(path, sizeof path, "zvjezde.bmp");
    if (ReadIndexedPicture(path, &LoadingPicture) != kPictureOk) {
        ErrorBox(MainWindow, kErrorCannotOpen, path, kGoOn);
        return 0;
    }
    struct {
        WORD version, count;
        PALETTEENTRY entries[256];
    } logical = {0x300, 256, {}};
    for (int i = 0; i < 256; i++)
        logical.entries[i] = {LoadingPicture.colours[i][2], LoadingPicture.colours[i][1], LoadingPicture.colours[i][0], 0};
    LoadingPalette = CreatePalette((LOGPALETTE*)&logical);
    HWND screen = CreateWindowExA(WS_EX_TOPMOST, "STATIC", "", WS_POPUP | WS_VISIBLE | SS_OWNERDRAW, 0, 0,
                                  ScreenWidth, ScreenHeight, MainWindow, 0, AppInstance, 0);
    UpdateWindow(screen);
    return screen;
}

void DrawLoadingScreen(const DRAWITEMSTRUCT* item) {
    HDC dc = item->hDC;
    FillRect(dc, &item->rcItem, GetSysColorBrush(COLOR_WINDOWTEXT));
    if (!LoadingPicture.pixels) return;
    HPALETTE old = 0;
    if (LoadingPalette) {
        old = SelectPalette(dc, LoadingPalette, FALSE);
        RealizePalette(dc);
    }
    const BitmapInfoHeader& h = LoadingPicture.header;
    int rows = h.height < 0 ? -h.height : h.height;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info;
    memcpy(&info.header, &h, sizeof info.header);
    info.header.biSize = sizeof info.header;
    memcpy(info.colours, LoadingPicture.colours, sizeof info.colours);
    SetDIBitsToDevice(dc, (ScreenWidth - h.width) / 2, (ScreenHeight - rows) / 2, h.width, rows, 0, 0, 0, rows,
                      LoadingPicture.pixels, (BITMAPINFO*)&info, DIB_RGB_COLORS);
    if (old) SelectPalette(dc, old, FALSE);
}

void RemoveLoadingScreen(HWND screen) {
    if (screen) DestroyWindow(screen);
    free(LoadingPicture.pixels);
    LoadingPicture.pixels = 0;
    DeletePalette(&LoadingPalette);
}

void RestoreBookPicture(void) { memcpy(BookPicture.bits, BookClean, kBookPixelBytes); }
void RestoreRightPagePicture(void) { memcpy(RightPagePicture.bits, RightPageClean, kPagePixelBytes); }
void RestoreLeftPagePicture(void) { memcpy(LeftPagePicture.bits, LeftPageClean, kPagePixelBytes); }
void PutFirstPageIntoLeftPicture(void) { memcpy(LeftPagePicture.bits, FirstPagePixels, kPagePixelBytes); }
void SaveFrameBackground(void) { memcpy(FrameBackground, BookPicture.bits, kBookPixelBytes); }
void RestoreFrameBackground(void) { memcpy(BookPicture.bits, FrameBackground, kBookPixelBytes); }

void ShowBookShifted(HDC dc, int shift) {
    if (shift > 0) {
        RECT strip = {BookX, BookY, BookX + shift, BookY + kPageHeight};
        FillRect(dc, &strip, (HBRUSH)GetStockObject(BLACK_BRUSH));
    }
    PictureHeader h;
    SetUpHeader(h, kBookWidth, kPageHeight);
    SetDIBitsToDevice(dc, BookX + shift, BookY, kBookWidth - shift, kPageHeight, 0, 0, 0, kPageHeight,
                      BookPicture.bits, (BITMAPINFO*)&h, DIB_RGB_COLORS);
}

void ShowFirstPage(HDC dc, int offset) {
    RECT book = {BookX, BookY, BookX + kBookWidth, BookY + kPageHeight};
    FillRect(dc, &book, (HBRUSH)GetStockObject(BLACK_BRUSH));
    if (FirstPagePixels)
        SetDIBitsToDevice(dc, BookX + offset, BookY, kPageWidth, kPageHeight, 0, 0, 0, kPageHeight, FirstPagePixels,
                          (BITMAPINFO*)&FirstPageHeader, DIB_RGB_COLORS);
}
