#include "page_pictures.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "app_paths.h"
#include "app_state.h"
#include "book_view_state.h"
#include "error_box.h"
#include "night_page.h"
#include "page_picture.h"
#include "pictora.h"
#include "settings.h"

PagePictures Pictures;

namespace {

// A header with room for a 256-entry colour table, shared by the pictures.
struct PictureHeader {
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

PictureHeader PageHeader, FirstPageHeader;
Picture PageCopy;   // a page drawn alone (for the printer)
unsigned char *RightPageClean, *LeftPageClean, *BookClean, *FrameBackground;
// The page picture in its colour mode, before any night shading: what is
// printed, and what the shown pages are made from.
unsigned char* DayPage;
unsigned char* FirstPagePixels;
HPALETTE FirstPagePalette;
HPALETTE DayPalettePicture;   // the day page's palette while the night page is shown, made for printing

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

void Stop(HWND owner, const char* message) { MessageBoxA(owner, message, Shell.title, MB_OK | MB_ICONSTOP); }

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

// The shown pages, spread and clean copies made from the day page: shaded
// for the night page, with a palette of what is shown.
void BuildShownPictures() {
    memcpy(Pictures.rightPage.bits, DayPage, kPagePixelBytes);
    if (NightPage.on) {
        NightShade(&PageHeader.header, Pictures.rightPage.bits);
        if (Settings.ImageColourMode[0] != kColourBlackWhite) {
            DeletePalette(&Pictures.palette);
            Pictures.palette = CreateBIPalette(&PageHeader.header, Pictures.rightPage.bits, 0);
        }
    }
    MirrorPage(Pictures.rightPage.bits, Pictures.leftPage.bits);
    ComposeBook(Pictures.leftPage.bits, Pictures.rightPage.bits, Pictures.book.bits);
    memcpy(RightPageClean, Pictures.rightPage.bits, kPagePixelBytes);
    memcpy(LeftPageClean, Pictures.leftPage.bits, kPagePixelBytes);
    memcpy(BookClean, Pictures.book.bits, kBookPixelBytes);
}

HPALETTE DayPalette(const unsigned char* pixels) {
    return Settings.ImageColourMode[0] == kColourBlackWhite ? CreatePaletteBlackWhite()
                                                           : CreateBIPalette(&PageHeader.header, pixels, 0);
}

void InstallPagePicture(unsigned char* pixels, bool treat) {
    DeletePalette(&Pictures.palette);
    DeletePalette(&DayPalettePicture);   // made again for the new picture when asked for
    SetUpHeader(PageHeader, kPageWidth, kPageHeight);
    if (treat)
        Pictures.palette = TreatColours(PageHeader, pixels, Settings.ImageColourMode[0]);
    else
        Pictures.palette = DayPalette(pixels);
    memcpy(DayPage, pixels, kPagePixelBytes);
    BuildShownPictures();
}

bool AllocatePictures() {
    if (Pictures.book.bitmap) return true;
    bool ok = CreatePicture(Pictures.book, kBookWidth, kPageHeight) && CreatePicture(Pictures.rightPage, kPageWidth, kPageHeight) &&
              CreatePicture(Pictures.leftPage, kPageWidth, kPageHeight);
    RightPageClean = (unsigned char*)malloc(kPagePixelBytes);
    LeftPageClean = (unsigned char*)malloc(kPagePixelBytes);
    BookClean = (unsigned char*)malloc(kBookPixelBytes);
    FrameBackground = (unsigned char*)malloc(kBookPixelBytes);
    FirstPagePixels = (unsigned char*)malloc(kPagePixelBytes);
    DayPage = (unsigned char*)malloc(kPagePixelBytes);
    if (!ok || !RightPageClean || !LeftPageClean || !BookClean || !FrameBackground || !FirstPagePixels || !DayPage)
        return false;
    // Until a page picture is read the pages are plain white.
    memset(RightPageClean, 0xFF, kPagePixelBytes);
    memset(LeftPageClean, 0xFF, kPagePixelBytes);
    memset(DayPage, 0xFF, kPagePixelBytes);
    memset(BookClean, 0xFF, kBookPixelBytes);
    memset(Pictures.book.bits, 0xFF, kBookPixelBytes);
    memset(FirstPagePixels, 0, kPagePixelBytes);
    SetUpHeader(FirstPageHeader, kPageWidth, kPageHeight);
    return true;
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
    DeletePicture(Pictures.book);
    DeletePicture(PageCopy);
    DeletePicture(Pictures.rightPage);
    DeletePicture(Pictures.leftPage);
    free(RightPageClean);
    free(LeftPageClean);
    free(BookClean);
    free(FrameBackground);
    free(FirstPagePixels);
    free(DayPage);
    RightPageClean = LeftPageClean = BookClean = FrameBackground = FirstPagePixels = DayPage = 0;
    DeletePalette(&Pictures.palette);
    DeletePalette(&FirstPagePalette);
    DeletePalette(&DayPalettePicture);
}

void RestoreBookPicture(void) { memcpy(Pictures.book.bits, BookClean, kBookPixelBytes); }
void RestoreRightPagePicture(void) { memcpy(Pictures.rightPage.bits, RightPageClean, kPagePixelBytes); }
void RestoreLeftPagePicture(void) { memcpy(Pictures.leftPage.bits, LeftPageClean, kPagePixelBytes); }
void PutFirstPageIntoLeftPicture(void) { memcpy(Pictures.leftPage.bits, FirstPagePixels, kPagePixelBytes); }
void SaveFrameBackground(void) { memcpy(FrameBackground, Pictures.book.bits, kBookPixelBytes); }
void RestoreFrameBackground(void) { memcpy(Pictures.book.bits, FrameBackground, kBookPixelBytes); }

Picture* CleanPageCopy(bool left) {
    if (!DayPage) return 0;
    if (!PageCopy.bitmap && !CreatePicture(PageCopy, kPageWidth, kPageHeight)) return 0;
    if (left)
        MirrorPage(DayPage, PageCopy.bits);
    else
        memcpy(PageCopy.bits, DayPage, kPagePixelBytes);
    return &PageCopy;
}

HPALETTE DayPagePalette(void) {
    if (!NightPage.on || Settings.ImageColourMode[0] == kColourBlackWhite) return Pictures.palette;
    if (!DayPalettePicture) DayPalettePicture = DayPalette(DayPage);
    return DayPalettePicture;
}

void ShadePagePictures(void) {
    if (!DayPage || !Pictures.book.bitmap) return;
    DeletePalette(&DayPalettePicture);
    if (!NightPage.on) {
        DeletePalette(&Pictures.palette);
        Pictures.palette = DayPalette(DayPage);
    }
    BuildShownPictures();
}

const unsigned char* FirstPagePicturePixels(void) { return FirstPagePixels; }

HPALETTE FirstPagePicturePalette(void) { return FirstPagePalette; }

void ShowBook(HDC dc) {
    if (!Pictures.book.bitmap) return;
    HPALETTE oldPalette = 0;
    if (Display.bitsPerPixel <= 8 && Pictures.palette) {
        oldPalette = SelectPalette(dc, Pictures.palette, FALSE);
        RealizePalette(dc);
    }
    PictureHeader h;
    SetUpHeader(h, kBookWidth, kPageHeight);
    SetDIBitsToDevice(dc, BookView.x, BookView.y, kBookWidth, kPageHeight, 0, 0, 0, kPageHeight, Pictures.book.bits,
                      (BITMAPINFO*)&h, DIB_RGB_COLORS);
    if (oldPalette) SelectPalette(dc, oldPalette, FALSE);
}

void DrawClosedBook(HDC dc) {
    HCURSOR old = SetCursor(LoadCursor(0, IDC_WAIT));
    RECT book = {BookView.x, BookView.y, BookView.x + kBookWidth, BookView.y + kPageHeight};
    FillRect(dc, &book, (HBRUSH)GetStockObject(BLACK_BRUSH));
    HPALETTE oldPalette = 0;
    if (FirstPagePalette) {
        oldPalette = SelectPalette(dc, FirstPagePalette, FALSE);
        RealizePalette(dc);
    }
    if (FirstPagePixels)
        SetDIBitsToDevice(dc, BookView.x + ClosedBookOffset(BookView.turnSteps), BookView.y, kPageWidth, kPageHeight, 0, 0, 0, kPageHeight,
                          FirstPagePixels, (BITMAPINFO*)&FirstPageHeader, DIB_RGB_COLORS);
    if (oldPalette) SelectPalette(dc, oldPalette, FALSE);
    SetCursor(old);
}

void PaintBook(HDC dc) {
    if (BookView.animating)
        ShowBookShifted(dc, BookView.shift);
    else if (BookView.closed)
        DrawClosedBook(dc);
    else
        ShowBook(dc);
}

void ShowBookShifted(HDC dc, int shift) {
    if (shift > 0) {
        RECT strip = {BookView.x, BookView.y, BookView.x + shift, BookView.y + kPageHeight};
        FillRect(dc, &strip, (HBRUSH)GetStockObject(BLACK_BRUSH));
    }
    PictureHeader h;
    SetUpHeader(h, kBookWidth, kPageHeight);
    SetDIBitsToDevice(dc, BookView.x + shift, BookView.y, kBookWidth - shift, kPageHeight, 0, 0, 0, kPageHeight,
                      Pictures.book.bits, (BITMAPINFO*)&h, DIB_RGB_COLORS);
}

void ShowFirstPage(HDC dc, int offset) {
    RECT book = {BookView.x, BookView.y, BookView.x + kBookWidth, BookView.y + kPageHeight};
    FillRect(dc, &book, (HBRUSH)GetStockObject(BLACK_BRUSH));
    if (FirstPagePixels)
        SetDIBitsToDevice(dc, BookView.x + offset, BookView.y, kPageWidth, kPageHeight, 0, 0, 0, kPageHeight, FirstPagePixels,
                          (BITMAPINFO*)&FirstPageHeader, DIB_RGB_COLORS);
}
