#include "printing.h"

#include <commctrl.h>
#include <commdlg.h>
#include <stdio.h>
#include <string.h>

#include "../resources/resource_ids.h"
#include "app_state.h"
#include "book_text.h"
#include "chapter_pages.h"
#include "error_box.h"
#include "help.h"
#include "page_picture.h"
#include "page_text.h"
#include "pictora.h"
#include "window_dispatch.h"

PrintSettingsRecord PrintSettings = {kRangeRight, kStyleCompute, {0, 0, 50, 50}, 1, 1, 0, 24, 4, 1, 0};

namespace {

const char kPrintError[] = "An error was ocured while printing";
const char kNoPrinter[] =
    "There is no printer installed.\nAdd a printer in the system's printer settings to print Holy Qur'an pages.";
const char kVerticalWarning[] =
    "You were selected Vertical style for double side printing.\nI recommanded that you use Horizontal type,\n"
    "becouse I am not tested printing Qur'an\nwith the Vertical style and probably it does not work correctly.";

// The printer choice of the last print or print-setup dialog.
HGLOBAL PrinterModes, PrinterNames;
DWORD PrintFlags = PD_RETURNDC | PD_SHOWHELP;

HWND AbortDialog;
int Aborted;

int EditingMargins;

bool PrinterInstalled() {
    DWORD needed = 0, count = 0;
    EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, 0, 4, 0, 0, &needed, &count);
    return needed > 0;
}

void SayNoPrinter(HWND owner) { MessageBoxA(owner, kNoPrinter, Shell.title, MB_OK | MB_ICONEXCLAMATION); }

void KeepChoice(const PRINTDLGA& dialog) {
    PrinterModes = dialog.hDevMode;
    PrinterNames = dialog.hDevNames;
}

// Orientation and double-side mode of the chosen printer; the vertical
// style is switched to the horizontal one, with a word to the user.
void ReadPrinterModes() {
    DEVMODEA* mode = PrinterModes ? (DEVMODEA*)GlobalLock(PrinterModes) : 0;
    if (!mode) return;
    PrintSettings.portrait = !(mode->dmFields & DM_ORIENTATION) || mode->dmOrientation == DMORIENT_PORTRAIT;
    PrintSettings.doubleSide = (mode->dmFields & DM_DUPLEX) && mode->dmDuplex != DMDUP_SIMPLEX;
    if (PrintSettings.doubleSide && mode->dmDuplex == DMDUP_VERTICAL) {
        MessageBoxA(Shell.mainWindow, kVerticalWarning, "Warning", MB_OK | MB_ICONEXCLAMATION);
        mode->dmDuplex = DMDUP_HORIZONTAL;
    }
    GlobalUnlock(PrinterModes);
}

void TakeDefaultChoice() {
    if (PrinterModes) return;
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.Flags = PD_RETURNDEFAULT;
    if (PrintDlgA(&dialog)) KeepChoice(dialog);
    ReadPrinterModes();
}

// A context on the chosen printer, or the default one.
HDC CreatePrinterContext() {
    char name[256] = "";
    if (PrinterNames) {
        const DEVNAMES* names = (const DEVNAMES*)GlobalLock(PrinterNames);
        if (names) snprintf(name, sizeof name, "%s", (const char*)names + names->wDeviceOffset);
        GlobalUnlock(PrinterNames);
    }
    if (!name[0]) {
        char device[300];
        GetProfileStringA("windows", "device", "", device, sizeof device);
        char* comma = strchr(device, ',');
        if (comma) *comma = 0;
        snprintf(name, sizeof name, "%s", device);
    }
    if (!name[0]) return 0;
    DEVMODEA* mode = PrinterModes ? (DEVMODEA*)GlobalLock(PrinterModes) : 0;
    HDC dc = CreateDCA("WINSPOOL", name, 0, mode);
    if (mode) GlobalUnlock(PrinterModes);
    return dc;
}

// The printable area: the device's origin is its corner.
PaperMetrics MeasureContext(HDC dc) {
    return {GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), GetDeviceCaps(dc, LOGPIXELSX),
            GetDeviceCaps(dc, LOGPIXELSY)};
}

PaperMetrics MeasurePrinter() {
    PaperMetrics paper = {0, 0, 0, 0};
    HDC dc = CreatePrinterContext();
    if (!dc) return paper;
    paper = MeasureContext(dc);
    DeleteDC(dc);
    return paper;
}

PictureSetup CurrentSetup() {
    PictureSetup s = {PrintSettings.style, PrintSettings.portrait != 0, PrintSettings.centre != 0, {}};
    memcpy(s.margins, PrintSettings.margins, sizeof s.margins);
    return s;
}

PageRange CurrentRange() {
    int pages[kChapterCount];
    for (int k = 0; k < kChapterCount; k++) pages[k] = ChapterTitlePage(k);
    return PrintPageRange(PrintSettings.range, CurrentPage, PageCount, pages, kChapterCount);
}

// The job or the preview on one paper.
struct Layout {
    PrintRect picture;
    SlotGrid grid;
    PageRange range;
    bool orderBacks;
    std::vector<SheetSide> sides;
};

Layout LayOut(const PaperMetrics& paper) {
    Layout l;
    l.picture = PictureRectangle(CurrentSetup(), paper, kPageWidth, kPageHeight);
    l.grid = LayOutSlots(l.picture, paper.width, paper.height, PrintSettings.multiply != 0);
    l.range = CurrentRange();
    l.orderBacks = OrdersBacks(PrintSettings.multiply != 0, PrintSettings.doubleSide != 0, l.grid);
    l.sides = LayOutSides(l.range, l.grid, l.orderBacks);
    return l;
}

// --- Abort dialog ----------------------------------------------------------

LRESULT OnAbortInit(HWND dialog, UINT, WPARAM, LPARAM) {
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    return FALSE;
}

LRESULT OnAbortCommand(HWND, UINT, WPARAM, LPARAM) {
    Aborted = 1;
    return TRUE;
}

const MessageMapEntry kAbortMessages[] = {{WM_INITDIALOG, OnAbortInit}, {WM_COMMAND, OnAbortCommand}};
const MessageMap kAbortMessageMap = {MAP_SIZE(kAbortMessages), kAbortMessages, kFallbackNone};

INT_PTR CALLBACK AbortDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kAbortMessageMap, dialog, message, wParam, lParam);
}

// Lets the abort dialog answer while the spooler works.
BOOL CALLBACK AbortProc(HDC, int) {
    MSG message;
    while (!Aborted && PeekMessageA(&message, 0, 0, 0, PM_REMOVE))
        if (!AbortDialog || !IsDialogMessageA(AbortDialog, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    return !Aborted;
}

void ShowStatus(int page, int end, const SheetSide& side) {
    char text[100];
    snprintf(text, sizeof text, "Page: %d  until page %d, Paper %d - %d. side", page, end, side.sheet, side.back ? 2 : 1);
    SetDlgItemTextA(AbortDialog, IDC_ABORT_STATUS, text);
}

// Sends one side; false when the device or a picture failed.
bool PrintSide(HDC dc, const Layout& layout, const SheetSide& side) {
    if (StartPage(dc) <= 0) return false;
    bool ok = true;
    for (size_t i = 0; i < side.pages.size() && ok && !Aborted; i++) {
        int page = side.pages[i];
        if (page == kEmptySlot) continue;
        ShowStatus(page, layout.range.single ? page + 1 : layout.range.end, side);
        ok = PrintPageInto(dc, page, layout.grid.slots[i]);
        AbortProc(dc, 0);
    }
    if (Aborted) return ok;
    return EndPage(dc) > 0 && ok;
}

// Copies asked for in the dialog: the job repeats them itself, so the
// device is told to print one.
CopyRequest TakeCopies(HDC dc, const PRINTDLGA& dialog) {
    bool collate = (dialog.Flags & PD_COLLATE) != 0;
    DEVMODEA* mode = dialog.hDevMode ? (DEVMODEA*)GlobalLock(dialog.hDevMode) : 0;
    if (!mode) return RequestedCopies(dialog.nCopies, collate, false, 0, false, false);
    CopyRequest request = RequestedCopies(dialog.nCopies, collate, (mode->dmFields & DM_COPIES) != 0, mode->dmCopies,
                                          (mode->dmFields & DM_COLLATE) != 0, mode->dmCollate == DMCOLLATE_TRUE);
    if ((mode->dmFields & DM_COPIES) && mode->dmCopies > 1) {
        mode->dmCopies = 1;
        ResetDCA(dc, mode);
    }
    GlobalUnlock(dialog.hDevMode);
    return request;
}

void RunJob(HWND window, HDC dc, const CopyRequest& copies) {
    DOCINFOA doc = {};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = "Vellora(Qur'an) - Print";
    Aborted = 0;
    SetAbortProc(dc, AbortProc);
    if (StartDocA(dc, &doc) <= 0) {
        DeleteDC(dc);
        MessageBoxA(window, kPrintError, "", MB_OK | MB_ICONERROR);
        return;
    }
    HCURSOR oldCursor = SetCursor(LoadCursor(0, IDC_WAIT));
    AbortDialog = CreateDialogParamA(Shell.instance, "ABORTDLG", window, AbortDialogProc, 0);
    if (!AbortDialog) {
        AbortDoc(dc);
        DeleteDC(dc);
        SetCursor(oldCursor);
        return;
    }
    ShowWindow(AbortDialog, SW_SHOW);
    EnableWindow(window, FALSE);

    Layout layout = LayOut(MeasureContext(dc));
    std::vector<SheetSide> sides = WithCopies(layout.sides, copies.copies, copies.collate, PrintSettings.doubleSide != 0);
    bool ok = !sides.empty();
    for (size_t i = 0; i < sides.size() && ok && !Aborted; i++) ok = PrintSide(dc, layout, sides[i]);
    // A cancelled document is thrown away, not finished.
    if (Aborted)
        AbortDoc(dc);
    else if (EndDoc(dc) <= 0)
        ok = false;
    EnableWindow(window, TRUE);
    DestroyWindow(AbortDialog);
    AbortDialog = 0;
    DeleteDC(dc);
    SetCursor(oldCursor);
    if (!ok && !Aborted) MessageBoxA(window, kPrintError, "", MB_OK | MB_ICONERROR);
}

// --- Page setup dialog -----------------------------------------------------

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }

void EnableFields(HWND dialog) {
    bool custom = PrintSettings.style == kStyleCustom;
    for (int id : {IDC_SETUP_LEFT, IDC_SETUP_TOP, IDC_SETUP_RIGHT, IDC_SETUP_LEFT_SPIN, IDC_SETUP_LEFT_SPIN + 1,
                   IDC_SETUP_LEFT_SPIN + 2, IDC_SETUP_AUTO_SIZE})
        EnableWindow(GetDlgItem(dialog, id), custom);
    bool bottom = custom && !PrintSettings.autoSize;
    EnableWindow(GetDlgItem(dialog, IDC_SETUP_BOTTOM), bottom);
    EnableWindow(GetDlgItem(dialog, IDC_SETUP_BOTTOM_SPIN), bottom);
    EnableWindow(GetDlgItem(dialog, IDC_SETUP_CENTRE), PrintSettings.style == kStyleCompute);
}

// The zoom text and the statistics; the preview is drawn again.
void Refresh(HWND dialog) {
    SetDlgItemTextA(dialog, IDC_SETUP_ZOOM_TEXT, ZoomText(PrintSettings.zoom).c_str());
    Layout layout = LayOut(MeasurePrinter());
    int pages = layout.range.single ? 1 : layout.range.end - layout.range.from;
    if (pages < 0) pages = 0;
    char text[32];
    snprintf(text, sizeof text, "%d", NeededPapers(layout.range, (int)layout.grid.slots.size(), layout.orderBacks));
    SetDlgItemTextA(dialog, IDC_SETUP_PAPERS, text);
    snprintf(text, sizeof text, "%d", pages);
    SetDlgItemTextA(dialog, IDC_SETUP_PAGES, text);
    snprintf(text, sizeof text, "%d", PrintSettings.range == kRangeChapter ? layout.range.chapter + 1 : 1);
    SetDlgItemTextA(dialog, IDC_SETUP_CHAPTER_NUMBER, text);
    SetDlgItemTextA(dialog, IDC_SETUP_DISK_SPACE,
                    RequiredDiskSpaceText(PrintSettings.style, PrintSettings.bits, PrintSettings.margins, kPageWidth,
                                          kPageHeight, pages)
                        .c_str());
    InvalidateRect(GetDlgItem(dialog, IDC_SETUP_PREVIEW), 0, FALSE);
}

LRESULT OnSetupInit(HWND dialog, UINT, WPARAM, LPARAM) {
    TakeDefaultChoice();
    if (!DrawPageForPrint(kFirstPagePicture)) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    EditingMargins = 1;
    CheckRadioButton(dialog, IDC_SETUP_ALL, IDC_SETUP_LEFT_PAGE, PrintSettings.range);
    CheckRadioButton(dialog, IDC_SETUP_COMPUTE, IDC_SETUP_CUSTOM, PrintSettings.style);
    CheckRadioButton(dialog, IDC_SETUP_ONE_BIT, IDC_SETUP_24_BIT, PrintSettings.bits == 1 ? IDC_SETUP_ONE_BIT : IDC_SETUP_24_BIT);
    CheckDlgButton(dialog, IDC_SETUP_CENTRE, PrintSettings.centre ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_SETUP_AUTO_SIZE, PrintSettings.autoSize ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_SETUP_MULTIPLY, PrintSettings.multiply ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < 4; i++) {
        HWND spin = GetDlgItem(dialog, IDC_SETUP_LEFT_SPIN + i);
        SendMessageA(spin, UDM_SETBUDDY, (WPARAM)GetDlgItem(dialog, IDC_SETUP_LEFT + i), 0);
        SendMessageA(spin, UDM_SETRANGE32, 0, kMarginLimit);
        SendMessageA(spin, UDM_SETPOS32, 0, PrintSettings.margins[i]);
        SetDlgItemInt(dialog, IDC_SETUP_LEFT + i, PrintSettings.margins[i], FALSE);
    }
    EditingMargins = 0;
    EnableFields(dialog);
    Refresh(dialog);
    SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

void RunPrinterSetup(HWND dialog) {
    PRINTDLGA setup = {};
    setup.lStructSize = sizeof setup;
    setup.hwndOwner = dialog;
    setup.hDevMode = PrinterModes;
    setup.hDevNames = PrinterNames;
    setup.Flags = PD_PRINTSETUP | PD_SHOWHELP;
    BOOL chosen = PrintDlgA(&setup);
    KeepChoice(setup);
    if (chosen) ReadPrinterModes();
}

LRESULT OnSetupButton(HWND dialog, int id, int code, LPARAM) {
    if (code != BN_CLICKED) return TRUE;
    switch (id) {
        case IDC_SETUP_COMPUTE: case IDC_SETUP_FIT: case IDC_SETUP_CUSTOM: PrintSettings.style = id; break;
        case IDC_SETUP_ALL: case IDC_SETUP_CHAPTER: case IDC_SETUP_RIGHT_PAGE: case IDC_SETUP_BOOK_PAGE:
        case IDC_SETUP_LEFT_PAGE: PrintSettings.range = id; break;
        case IDC_SETUP_CENTRE: PrintSettings.centre = Checked(dialog, id); break;
        case IDC_SETUP_AUTO_SIZE: PrintSettings.autoSize = Checked(dialog, id); break;
        case IDC_SETUP_MULTIPLY: PrintSettings.multiply = Checked(dialog, id); break;
        case IDC_SETUP_ONE_BIT: PrintSettings.bits = 1; break;
        case IDC_SETUP_24_BIT: PrintSettings.bits = 24; break;
        case IDC_SETUP_ZOOM_IN: if (PrintSettings.zoom < kZoomLevels - 1) PrintSettings.zoom++; break;
        case IDC_SETUP_ZOOM_OUT: if (PrintSettings.zoom > 0) PrintSettings.zoom--; break;
        case IDC_SETUP_PRINTER: RunPrinterSetup(dialog); break;
        default: break;   // "Apply size": only the new preview
    }
    EnableFields(dialog);
    Refresh(dialog);
    return TRUE;
}

LRESULT OnMarginEdit(HWND dialog, int id, int code, LPARAM) {
    if (code != EN_CHANGE || EditingMargins) return TRUE;
    EditingMargins = 1;
    char text[16] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    int field = id - IDC_SETUP_LEFT;
    unsigned value = PrintSettings.margins[field];
    MarginEdit edit = ReadMarginField(text, &value);
    if (edit != kMarginKeep) PrintSettings.margins[field] = value;
    if (edit == kMarginReset) SetDlgItemTextA(dialog, id, "0");
    if (edit == kMarginTake && id == IDC_SETUP_RIGHT && PrintSettings.autoSize) {
        PrintSettings.margins[3] = value;
        SetDlgItemInt(dialog, IDC_SETUP_BOTTOM, value, FALSE);
    }
    EditingMargins = 0;
    return TRUE;
}

LRESULT OnSetupOk(HWND dialog, int, int, LPARAM) {
    for (int id = IDC_SETUP_COMPUTE; id <= IDC_SETUP_CUSTOM; id++)
        if (Checked(dialog, id)) PrintSettings.style = id;
    EndDialog(dialog, 1);
    return TRUE;
}

LRESULT OnSetupHelp(HWND, int, int, LPARAM) {
    ShowHelp(1005);
    return TRUE;
}

// The first side, scaled down by the zoom, on the grey area.
void DrawPreview(const DRAWITEMSTRUCT* item) {
    FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_SCROLLBAR));
    PaperMetrics paper = MeasurePrinter();
    Layout layout = LayOut(paper);
    if (layout.sides.empty()) return;
    int divisor = ZoomDivisor(PrintSettings.zoom);
    int saved = SaveDC(item->hDC);
    IntersectClipRect(item->hDC, item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom);
    const SheetSide& side = layout.sides[0];
    for (size_t i = 0; i < side.pages.size(); i++) {
        if (side.pages[i] == kEmptySlot) continue;
        const PrintRect& s = layout.grid.slots[i];
        PrintRect scaled = {s.x / divisor, s.y / divisor, s.w / divisor, s.h / divisor};
        if (scaled.w > 0 && scaled.h > 0) PrintPageInto(item->hDC, side.pages[i], scaled);
    }
    RestoreDC(item->hDC, saved);
}

LRESULT OnSetupDrawItem(HWND, UINT, WPARAM wParam, LPARAM lParam) {
    if (wParam != IDC_SETUP_PREVIEW) return FALSE;
    DrawPreview((const DRAWITEMSTRUCT*)lParam);
    return TRUE;
}

const CommandMapEntry kSetupCommands[] = {
    {IDOK, OnSetupOk},
    {IDCANCEL, EndDialogCancel},
    {IDC_HELP_BUTTON, OnSetupHelp},
    {IDC_SETUP_COMPUTE, OnSetupButton},
    {IDC_SETUP_FIT, OnSetupButton},
    {IDC_SETUP_CUSTOM, OnSetupButton},
    {IDC_SETUP_ALL, OnSetupButton},
    {IDC_SETUP_CHAPTER, OnSetupButton},
    {IDC_SETUP_RIGHT_PAGE, OnSetupButton},
    {IDC_SETUP_BOOK_PAGE, OnSetupButton},
    {IDC_SETUP_LEFT_PAGE, OnSetupButton},
    {IDC_SETUP_PRINTER, OnSetupButton},
    {IDC_SETUP_CENTRE, OnSetupButton},
    {IDC_SETUP_AUTO_SIZE, OnSetupButton},
    {IDC_SETUP_MULTIPLY, OnSetupButton},
    {IDC_SETUP_ZOOM_IN, OnSetupButton},
    {IDC_SETUP_ZOOM_OUT, OnSetupButton},
    {IDC_SETUP_APPLY, OnSetupButton},
    {IDC_SETUP_ONE_BIT, OnSetupButton},
    {IDC_SETUP_24_BIT, OnSetupButton},
    {IDC_SETUP_LEFT, OnMarginEdit},
    {IDC_SETUP_TOP, OnMarginEdit},
    {IDC_SETUP_RIGHT, OnMarginEdit},
    {IDC_SETUP_BOTTOM, OnMarginEdit},
};
const CommandMap kSetupCommandMap = {MAP_SIZE(kSetupCommands), kSetupCommands};

const MessageMapEntry kSetupMessages[] = {{WM_INITDIALOG, OnSetupInit}, {WM_DRAWITEM, OnSetupDrawItem}};
const MessageMap kSetupMessageMap = {MAP_SIZE(kSetupMessages), kSetupMessages, kFallbackNone, &kSetupCommandMap};

INT_PTR CALLBACK SetupProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kSetupMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

bool PrintPageInto(HDC dc, int page, const PrintRect& slot) {
    const unsigned char* pixels = DrawPageForPrint(page);
    if (!pixels) return false;
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info = {};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = kPageWidth;
    info.header.biHeight = kPageHeight;
    info.header.biPlanes = 1;
    info.header.biBitCount = 24;
    info.header.biSizeImage = kPagePixelBytes;
    bool oneBit = PrintSettings.bits == 1;
    HPALETTE blackWhite = oneBit ? CreatePaletteBlackWhite() : 0;
    HPALETTE palette = oneBit ? blackWhite : PrintPalette(page);
    HPALETTE oldPalette = 0;
    if (palette) {
        oldPalette = SelectPalette(dc, palette, FALSE);
        RealizePalette(dc);
    }
    SetStretchBltMode(dc, COLORONCOLOR);
    bool ok = false;
    const void* bits = pixels;
    void* converted = oneBit ? CrnoBijeloBit(&info.header, pixels) : 0;
    if (oneBit) bits = converted;
    if (bits)
        ok = StretchDIBits(dc, slot.x, slot.y, slot.w, slot.h, 0, 0, kPageWidth, kPageHeight, bits, (BITMAPINFO*)&info,
                           DIB_RGB_COLORS, SRCCOPY) > 0;
    if (converted) VirtualFree(converted, 0, MEM_RELEASE);
    if (oldPalette) SelectPalette(dc, oldPalette, FALSE);
    if (blackWhite) DeleteObject(blackWhite);
    return ok;
}

LRESULT OnPageSetupCommand(HWND window, int, int, LPARAM) {
    if (!App.bookLoaded || BookLoading) return 0;
    if (!PrinterInstalled()) {
        SayNoPrinter(window);
        return 0;
    }
    DialogBoxParamA(Shell.instance, "PAGESETUPBOX", window, SetupProc, 0);
    return 0;
}

LRESULT OnPrintCommand(HWND window, int, int, LPARAM) {
    if (!App.bookLoaded || BookLoading) return 0;
    if (!PrinterInstalled()) {
        SayNoPrinter(window);
        return 0;
    }
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window;
    dialog.hDevMode = PrinterModes;
    dialog.hDevNames = PrinterNames;
    dialog.Flags = PrintFlags;
    dialog.nCopies = 1;
    BOOL chosen = PrintDlgA(&dialog);
    KeepChoice(dialog);
    if (!chosen || !dialog.hDC) {
        if (CommDlgExtendedError()) SayNoPrinter(window);
        return 0;
    }
    PrintFlags = dialog.Flags | PD_RETURNDC;
    ReadPrinterModes();
    CopyRequest copies = TakeCopies(dialog.hDC, dialog);
    RunJob(window, dialog.hDC, copies);
    return 0;
}
