#include "menu_bar.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include "app_state.h"
#include "command_descriptions.h"
#include "command_ids.h"
#include "menu_records.h"
#include "page_pictures.h"
#include "pictora.h"
#include "reader_keys.h"

MenuBarState MenuBar;

namespace {

enum { kToolbarId = 500, kToolbarBitmap = 102, kToolbarImageSize = 34, kToolbarImageSlots = 26,
       kCheckMarkIcon = 4001, kPictureSize = 16 };
// A command's key stands right-aligned in its entry, at least a gap after the text.
enum { kKeyLabelMax = 32, kKeyLabelGap = 20, kKeyLabelMargin = 8 };

MenuItem Items[kMaxMenuItems];
int ItemCount;
HFONT MeasureFont;
HICON CheckMark;
HBRUSH HighlightBrush, MenuBackBrush, Light3DBrush;

const char kDescriptionFormat[] = "%s - Menu desciption:   %s";

// Setting the caption redraws the frame and with it the menu bar, so it is
// only set when it changes.
void SetCaption(const char* text) {
    char current[400];
    GetWindowTextA(Shell.mainWindow, current, sizeof current);
    if (strcmp(current, text) != 0) SetWindowTextA(Shell.mainWindow, text);
}

void DeleteIfAny(HGDIOBJ* object) {
    if (*object) DeleteObject(*object);
    *object = 0;
}

}  // namespace

void BuildMenu(HWND window) {
    HMENU old = GetMenu(window);
    HMENU bar = CreateMenu();
    SetMenu(window, bar);
    if (old) DestroyMenu(old);
    ItemCount = 0;
    HRSRC found = FindResourceA(Shell.instance, "RCDATA_TAVMENU", MAKEINTRESOURCEA(10));
    HGLOBAL loaded = found ? LoadResource(Shell.instance, found) : 0;
    const void* bytes = loaded ? LockResource(loaded) : 0;
    if (!bytes) return;   // no resource: the program runs without a menu
    ItemCount = ParseMenuRecords(bytes, SizeofResource(Shell.instance, found), Items, kMaxMenuItems);

    HMENU current = 0;
    HMENU parents[kMaxMenuItems];
    int depth = 0;
    for (int i = 0; i < ItemCount; i++) {
        MenuItem& item = Items[i];
        switch (item.kind) {
            case kMenuPopup:
                current = CreatePopupMenu();
                depth = 0;
                AppendMenuA(bar, MF_OWNERDRAW | MF_POPUP, (UINT_PTR)current, (LPCSTR)&item);
                break;
            case kMenuNestedPopup: {
                if (!current) break;
                HMENU nested = CreatePopupMenu();
                AppendMenuA(current, MF_OWNERDRAW | MF_POPUP, (UINT_PTR)nested, (LPCSTR)&item);
                parents[depth++] = current;
                current = nested;
                break;
            }
            case kMenuNestedEnd:
                if (depth > 0) current = parents[--depth];
                break;
            case kMenuCommand:
            case kMenuSeparator:
                if (current) AppendMenuA(current, MF_OWNERDRAW, item.commandId, (LPCSTR)&item);
                break;
            default:
                break;
        }
    }
    DrawMenuBar(window);
}

HBITMAP Recolour16(HBITMAP picture, int depth) {
    if (!picture || depth != 4) return picture;
    HDC screen = GetDC(0);
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[16];
    } info = {};
    info.header.biSize = sizeof info.header;
    if (!GetDIBits(screen, picture, 0, 0, 0, (BITMAPINFO*)&info, DIB_RGB_COLORS)) {
        ReleaseDC(0, screen);
        return picture;
    }
    info.header.biBitCount = 4;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 16;
    int height = info.header.biHeight < 0 ? -info.header.biHeight : info.header.biHeight;
    int stride = ((info.header.biWidth * 4 + 31) / 32) * 4;
    unsigned char* bits = (unsigned char*)malloc((size_t)stride * height);
    HBITMAP result = picture;
    if (bits && GetDIBits(screen, picture, 0, height, bits, (BITMAPINFO*)&info, DIB_RGB_COLORS)) {
        COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
        if (highlight == 0) highlight = RGB(255, 255, 255);
        const struct { int entry; COLORREF colour; } swaps[] = {
            {0, GetSysColor(COLOR_3DDKSHADOW)}, {7, GetSysColor(COLOR_GRAYTEXT)},
            {8, GetSysColor(COLOR_BTNFACE)}, {15, highlight}};
        for (auto& s : swaps)
            info.colours[s.entry] = {GetBValue(s.colour), GetGValue(s.colour), GetRValue(s.colour), 0};
        HBITMAP recoloured = CreateDIBitmap(screen, &info.header, CBM_INIT, bits, (BITMAPINFO*)&info, DIB_RGB_COLORS);
        if (recoloured) {
            DeleteObject(picture);
            result = recoloured;
        }
    }
    free(bits);
    ReleaseDC(0, screen);
    return result;
}

void SetupMenuLook(HWND window) {
    DeleteIfAny((HGDIOBJ*)&MeasureFont);
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    MeasureFont = CreateFontA(GetSystemMetrics(SM_CYMENU) > 4 ? GetSystemMetrics(SM_CYMENU) - 4 : 13, 0, 0, 0, 400, 0,
                              0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    for (int i = 0; i < ItemCount; i++) {
        MenuItem& item = Items[i];
        DeleteIfAny((HGDIOBJ*)&item.picture);
        if (item.bitmapId)
            item.picture = Recolour16(LoadBitmapA(Shell.instance, MAKEINTRESOURCEA(item.bitmapId)), 4);
    }
    if (!CheckMark)
        CheckMark = (HICON)LoadImageA(Shell.instance, MAKEINTRESOURCEA(kCheckMarkIcon), IMAGE_ICON, 16, 16, 0);
    MenuBar.backColour = GetSysColor(COLOR_MENU);
    MenuBar.highlightStartColour = GetSysColor(COLOR_GRAYTEXT);
    MenuBar.lightColour = Display.isWindowsNT4 ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNHIGHLIGHT);
    MenuBar.darkColour = Display.isWindowsNT4 ? RGB(0, 0, 0) : GetSysColor(COLOR_3DDKSHADOW);
    MenuBar.light3DColour = Display.isWindowsNT4 ? RGB(0xE0, 0xE0, 0xE0) : GetSysColor(COLOR_3DLIGHT);
    DeleteIfAny((HGDIOBJ*)&HighlightBrush);
    DeleteIfAny((HGDIOBJ*)&MenuBackBrush);
    DeleteIfAny((HGDIOBJ*)&Light3DBrush);
    HighlightBrush = CreateSolidBrush(MenuBar.highlightStartColour);
    MenuBackBrush = CreateSolidBrush(MenuBar.backColour);
    Light3DBrush = CreateSolidBrush(MenuBar.light3DColour);
    // The dialog background pattern follows the system colours too.
    HBITMAP pattern = Recolour16(LoadBitmapA(Shell.instance, MAKEINTRESOURCEA(4000)), 4);
    if (pattern) {
        DeleteIfAny((HGDIOBJ*)&Shell.dialogPatternBrush);
        Shell.dialogPatternBrush = CreatePatternBrush(pattern);
        DeleteObject(pattern);
    }
    DrawMenuBar(window);
}

namespace {
// The key of an entry's command as the entry shows it ("Ctrl+G"); "" for none.
int EntryKeyLabel(const MenuItem* item, char* label, size_t size) {
    label[0] = 0;
    const ReaderKey* key = item && item->kind == kMenuCommand ? KeyOfCommand((CommandId)item->commandId) : 0;
    return key ? (int)KeyLabel(*key, label, size) : 0;
}
}  // namespace

LRESULT OnMeasureMenuItem(HWND window, UINT, WPARAM, LPARAM lParam) {
    MEASUREITEMSTRUCT* measure = (MEASUREITEMSTRUCT*)lParam;
    if (measure->CtlType != ODT_MENU) return TRUE;
    const MenuItem* item = (const MenuItem*)measure->itemData;
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, MeasureFont ? (HGDIOBJ)MeasureFont : GetStockObject(DEFAULT_GUI_FONT));
    const char* text = item && item->text[0] ? item->text : "x";
    SIZE size;
    GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
    char label[kKeyLabelMax];
    SIZE labelSize = {0, 0};
    int labelLength = EntryKeyLabel(item, label, sizeof label);
    if (labelLength) GetTextExtentPoint32A(dc, label, labelLength, &labelSize);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    if (item && item->kind == kMenuSeparator) {
        measure->itemWidth = 50;
        measure->itemHeight = size.cy / 2;
    } else {
        measure->itemWidth = size.cx + 24 + (labelLength ? kKeyLabelGap + labelSize.cx : 0);
        measure->itemHeight = size.cy + 5;
    }
    return TRUE;
}

bool DrawMenuItem(const DRAWITEMSTRUCT* draw) {
    if (draw->CtlType != ODT_MENU) return false;
    const MenuItem* item = (const MenuItem*)draw->itemData;
    if (!item) return true;
    HDC dc = draw->hDC;
    RECT r = draw->rcItem;
    int height = r.bottom - r.top;
    if (item->kind == kMenuSeparator) {
        int middle = r.top + height / 2;
        BrziTavorLine(dc, r.left, middle - 1, r.right - r.left, 0, MenuBar.darkColour, 1);
        BrziTavorLine(dc, r.left, middle, r.right - r.left, 0, MenuBar.lightColour, 1);
        return true;
    }
    HGDIOBJ oldFont = SelectObject(dc, Gdi.menuFont);
    if (item->kind == kMenuPopup) r.right -= 5;
    if (draw->itemState & ODS_SELECTED) {
        SetTextColor(dc, MenuBar.highlightStartColour);
        FillRect(dc, &r, Light3DBrush);
        BrziTavor(0, dc, r.left, r.top, r.right - r.left, r.bottom - r.top, MenuBar.highlightStartColour, MenuBar.lightColour, 1);
    } else {
        SetTextColor(dc, MenuBar.darkColour);
        FillRect(dc, &r, MenuBackBrush);
        BrziTavor(0, dc, r.left, r.top, r.right - r.left, r.bottom - r.top, MenuBar.backColour, MenuBar.backColour, 1);
    }
    if (item->picture) {
        HDC memory = CreateCompatibleDC(dc);
        HGDIOBJ oldBitmap = SelectObject(memory, (HBITMAP)item->picture);
        BitBlt(dc, r.left + 2, r.top + (height - kPictureSize) / 2, kPictureSize, kPictureSize, memory, 0, 0, SRCCOPY);
        SelectObject(memory, oldBitmap);
        DeleteDC(memory);
    }
    if ((draw->itemState & ODS_CHECKED) && CheckMark)
        DrawIconEx(dc, r.left + 13, r.top + (height - 16) / 2 + 3, CheckMark, 10, 10, 0, 0, DI_NORMAL);
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, r.left + 24, r.top + 3, item->text, lstrlenA(item->text));
    char label[kKeyLabelMax];
    int labelLength = EntryKeyLabel(item, label, sizeof label);
    if (labelLength) {
        RECT keyArea = {r.left + 24, r.top + 3, r.right - kKeyLabelMargin, r.bottom};
        DrawTextA(dc, label, labelLength, &keyArea, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
    return true;
}

LRESULT OnMenuSelect(HWND, UINT, WPARAM wParam, LPARAM lParam) {
    UINT flags = HIWORD(wParam);
    bool closed = flags == 0xFFFF && !lParam;
    // Separators, popups and the system menu's entries describe nothing.
    const char* description = closed || (flags & (MF_POPUP | MF_SYSMENU)) ? "" : CommandDescription(LOWORD(wParam));
    if (!description[0]) {
        SetCaption(Shell.title);
        return 0;
    }
    char caption[400];
    snprintf(caption, sizeof caption, kDescriptionFormat, Shell.title, description);
    SetCaption(caption);
    return 0;
}

// --- Toolbar ------------------------------------------------------------------

void CreateMainToolbar(HWND window) {
    const struct { int command, image; bool check; } buttons[26] = {
        {0, -1, false},
        {kCommandOpenUnderlines, 0, false},
        {kCommandSaveUnderlinesAs, 1, false},
        {0, -1, false},
        {kCommandPrintSetup, 2, false},
        {kCommandPrint, 3, false},
        {0, -1, false},
        {kCommandPrayers, 4, false},
        {0, -1, false},
        {kCommandOptions, 5, false},
        {kCommandTranslations, 6, false},
        {0, -1, false},
        {kCommandFont, 7, false},
        {kCommandSearch, 8, false},
        {kCommandPageImage, 9, false},
        {0, -1, false},
        {kCommandUnderlineCursor, 10, true},
        {kCommandJumpToUnderline, 11, false},
        {0, -1, false},
        {kCommandJumpToChapter, 12, false},
        {kCommandJumpToPage, 13, false},
        {0, -1, false},
        {kCommandToggleView, 14, true},
        {0, -1, false},
        {kCommandAbout, 15, false},
        {kCommandHelpTopics, 16, false}};
    TBBUTTON tb[26] = {};
    for (int i = 0; i < 26; i++) {
        tb[i].iBitmap = buttons[i].image < 0 ? 0 : buttons[i].image;
        tb[i].idCommand = buttons[i].command;
        tb[i].fsState = TBSTATE_ENABLED;
        tb[i].fsStyle = buttons[i].image < 0 ? BTNS_SEP : buttons[i].check ? BTNS_CHECK : BTNS_BUTTON;
    }
    MenuBar.toolbar = CreateToolbarEx(window, WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS, kToolbarId, kToolbarImageSlots,
                              Shell.instance, kToolbarBitmap, tb, 26, kToolbarImageSize, kToolbarImageSize,
                              kToolbarImageSize, kToolbarImageSize, sizeof(TBBUTTON));
    if (MenuBar.toolbar && Gdi.menuFont) {
        SendMessageA(MenuBar.toolbar, WM_SETFONT, (WPARAM)Gdi.menuFont, TRUE);
        HWND tips = (HWND)SendMessageA(MenuBar.toolbar, TB_GETTOOLTIPS, 0, 0);
        if (tips) SendMessageA(tips, WM_SETFONT, (WPARAM)Gdi.menuFont, TRUE);
    }
}

LRESULT OnToolbarNotify(HWND, UINT, WPARAM, LPARAM lParam) {
    NMHDR* header = (NMHDR*)lParam;
    if (header->code == TTN_GETDISPINFOA) {
        NMTTDISPINFOA* info = (NMTTDISPINFOA*)lParam;
        snprintf(info->szText, sizeof info->szText, "%s", CommandDescription((int)header->idFrom));
        info->lpszText = info->szText;
    }
    return 0;
}

RECT BookArea(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    if (App.toolbarShown && MenuBar.toolbar) {
        RECT bar;
        GetWindowRect(MenuBar.toolbar, &bar);
        MapWindowPoints(0, window, (POINT*)&bar, 2);
        client.top = bar.bottom + 2;
    }
    return client;
}

LRESULT OnToolbarToggle(HWND window, int, int, LPARAM) {
    App.toolbarShown = !App.toolbarShown;
    if (MenuBar.toolbar) ShowWindow(MenuBar.toolbar, App.toolbarShown ? SW_SHOW : SW_HIDE);
    CheckMenuItem(GetMenu(window), kCommandToolbar, App.toolbarShown ? MF_CHECKED : MF_UNCHECKED);
    RECT client;
    GetClientRect(window, &client);
    SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    HDC dc = GetDC(window);
    FillRect(dc, &client, (HBRUSH)GetStockObject(BLACK_BRUSH));
    PaintBook(dc);
    ReleaseDC(window, dc);
    return 0;
}
