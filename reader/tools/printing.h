// Printing (kCommandPrintSetup and kCommandPrint): the page setup dialog
// with its preview, and the print job with its abort dialog.
#pragma once
#include <windows.h>

#include "print_layout.h"

// Print settings, for the run; not saved.
struct PrintSettingsRecord {
    int range;            // PrintRange
    int style;            // PageStyle
    unsigned margins[4];  // left, top, right, bottom
    int centre, autoSize, multiply;
    int bits;             // 1 or 24
    int zoom;             // 0 ... 11
    int portrait, doubleSide;
};
extern PrintSettingsRecord PrintSettings;

LRESULT OnPageSetupCommand(HWND window, int id, int code, LPARAM lParam);
LRESULT OnPrintCommand(HWND window, int id, int code, LPARAM lParam);

// Draws page n (or kFirstPagePicture) into dc's rectangle, in the colours of
// the print settings. false when the picture or its conversion failed.
bool PrintPageInto(HDC dc, int page, const PrintRect& slot);
