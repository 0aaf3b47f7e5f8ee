#include "book_loading.h"

#include "app_state.h"
#include "paginator.h"
#include "reading_position.h"
#include "book_text.h"
#include "gdi_book_surface.h"
#include "page_view.h"
#include "shaped_text_gdi.h"
#include "text_fonts.h"

int LoadBookOnLoadingScreen(HWND* loadingScreen) {
    *loadingScreen = ShowLoadingScreen();
    HWND surfaceWindow = *loadingScreen ? *loadingScreen : MainWindow;
    HDC dc = GetDC(surfaceWindow);
    // The progress is drawn relative to the loading picture's corner.
    SetViewportOrgEx(dc, (ScreenWidth - 800) / 2, (ScreenHeight - 600) / 2, 0);
    HDC measure = CreateCompatibleDC(dc);
    int result;
    {
        GdiBookSurface surface(measure, PageFonts[0].text, dc, DoubleMode ? PageFonts[1].text : 0, PageShaper());
        result = LoadBook(surface);
    }
    DeleteDC(measure);
    ReleaseDC(surfaceWindow, dc);
    return result;
}

int ReloadBook(void) {
    SetupTextFonts();
    HWND screen = 0;
    int result = LoadBookOnLoadingScreen(&screen);
    RemoveLoadingScreen(screen);
    if (result == kLoadDone) {
        BookLoaded = 1;
        return 1;
    }
    MessageBoxA(MainWindow, "Error while opening or reading from Vellora file.\nYou should restart the program.", Title,
                MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
    return 0;
}

int ReloadBookAtReadingPlace(void) {
    int position = GetReadingPosition();
    if (!ReloadBook()) return 0;
    CurrentPage = PreviousPage = FindReadingPosition(position & 0xFFFF, position >> 16);
    return 1;
}
