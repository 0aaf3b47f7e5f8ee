#include "loading_screen.h"

#include <stdlib.h>
#include <string.h>

#include "app_paths.h"
#include "app_state.h"
#include "book_text.h"
#include "error_box.h"
#include "gdi_book_surface.h"
#include "navigation.h"
#include "page_picture.h"
#include "paginator.h"
#include "reading_position.h"
#include "shaped_text_gdi.h"
#include "shipped_fonts.h"
#include "text_fonts.h"

namespace {
IndexedPicture LoadingPicture;
HPALETTE LoadingPalette;
}  // namespace

HWND ShowLoadingScreen(void) {
    char path[kPathMax];
    BuildAppPath(path, sizeof path, "zvjezde.bmp");
    if (ReadIndexedPicture(path, &LoadingPicture) != kPictureOk) {
        ErrorBox(Shell.mainWindow, kErrorCannotOpen, path, kGoOn);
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
                                  Display.screenWidth, Display.screenHeight, Shell.mainWindow, 0, Shell.instance, 0);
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
    SetDIBitsToDevice(dc, (Display.screenWidth - h.width) / 2, (Display.screenHeight - rows) / 2, h.width, rows, 0, 0, 0, rows,
                      LoadingPicture.pixels, (BITMAPINFO*)&info, DIB_RGB_COLORS);
    if (old) SelectPalette(dc, old, FALSE);
}

void RemoveLoadingScreen(HWND screen) {
    if (screen) DestroyWindow(screen);
    free(LoadingPicture.pixels);
    LoadingPicture.pixels = 0;
    if (LoadingPalette) DeleteObject(LoadingPalette);
    LoadingPalette = 0;
}

namespace {
// The exact text is drawn only through its own font: without that font its
// letters would show as other characters, so the reader names the missing
// file (once a run) and goes on.
void SayWhenTheQuranFontIsMissing() {
    static bool said;
    if (said || !(SlotUtf8[0] || SlotUtf8[1]) || PageShaper()) return;
    said = true;
    char path[kPathMax] = "";
    QuranFontPath(path, sizeof path);
    ErrorBox(Shell.mainWindow, kErrorCannotOpen, path, kGoOn);
}
}  // namespace

int LoadBookOnLoadingScreen(HWND* loadingScreen) {
    *loadingScreen = ShowLoadingScreen();
    HWND surfaceWindow = *loadingScreen ? *loadingScreen : Shell.mainWindow;
    HDC dc = GetDC(surfaceWindow);
    // The progress is drawn relative to the loading picture's corner.
    SetViewportOrgEx(dc, (Display.screenWidth - 800) / 2, (Display.screenHeight - 600) / 2, 0);
    HDC measure = CreateCompatibleDC(dc);
    int result;
    {
        GdiBookSurface surface(measure, TextFonts.pages[0].text, dc, DoubleMode ? TextFonts.pages[1].text : 0, PageShaper());
        result = LoadBook(surface);
    }
    DeleteDC(measure);
    ReleaseDC(surfaceWindow, dc);
    if (result == kLoadDone) SayWhenTheQuranFontIsMissing();
    return result;
}

int ReloadBook(void) {
    SetupTextFonts();
    HWND screen = 0;
    int result = LoadBookOnLoadingScreen(&screen);
    RemoveLoadingScreen(screen);
    if (result == kLoadDone) {
        App.bookLoaded = 1;
        ForgetPlaces();
        return 1;
    }
    MessageBoxA(Shell.mainWindow, "Error while opening or reading from Vellora file.\nYou should restart the program.", Shell.title,
                MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
    return 0;
}

int ReloadBookAtReadingPlace(void) {
    int position = GetReadingPosition();
    if (!ReloadBook()) return 0;
    CurrentPage = PreviousPage = FindReadingPosition(position & 0xFFFF, position >> 16);
    return 1;
}
