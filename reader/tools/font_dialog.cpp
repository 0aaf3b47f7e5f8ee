#include "font_dialog.h"

#include <commdlg.h>
#include <string.h>

#include <initializer_list>

#include "../resources/resource_ids.h"
#include "app_state.h"
#include "loading_screen.h"
#include "book_text.h"
#include "colour_chooser.h"
#include "error_box.h"
#include "help.h"
#include "page_pictures.h"
#include "page_text.h"
#include "palette_colour_dialog.h"
#include "settings.h"
#include "text_size_steps.h"
#include "window_dispatch.h"

namespace {

// The settings as the dialog found them: Cancel puts them back, OK compares.
struct FontSettings {
    uint32_t colours[3];
    uint8_t size;
    int32_t bold, autoScript, useDefault;
    uint8_t chosenFont[kLogFontSize];
};
FontSettings AtOpening;
bool FontChosen;

FontSettings Current() {
    FontSettings s;
    for (int i = 0; i < 3; i++) s.colours[i] = *TextColourSetting(i);
    s.size = Settings.FontSize;
    s.bold = Settings.Bold;
    s.autoScript = Settings.AutoScript;
    s.useDefault = Settings.UseDefaultFont;
    memcpy(s.chosenFont, Settings.ChosenFont, kLogFontSize);
    return s;
}

void PutBack(const FontSettings& s) {
    for (int i = 0; i < 3; i++) *TextColourSetting(i) = s.colours[i];
    Settings.FontSize = s.size;
    Settings.Bold = s.bold;
    Settings.AutoScript = s.autoScript;
    Settings.UseDefaultFont = s.useDefault;
    memcpy(Settings.ChosenFont, s.chosenFont, kLogFontSize);
}

// The default font's options act only with the default font; the system
// font only without it.
void EnableOptions(HWND dialog) {
    bool useDefault = Settings.UseDefaultFont != 0;
    for (int id : {IDC_FONT_BIG, IDC_FONT_SMALL, IDC_FONT_AUTO_SCRIPT, IDC_FONT_BOLD})
        EnableWindow(GetDlgItem(dialog, id), useDefault);
    EnableWindow(GetDlgItem(dialog, IDC_FONT_GET), !useDefault);
}

void FillSample(HWND dialog, int target) {
    HWND sample = GetDlgItem(dialog, IDC_FONT_TEXT_SAMPLE + target);
    RECT r;
    GetClientRect(sample, &r);
    HDC dc = GetDC(sample);
    // Palette-relative colours need the page palette realised.
    HPALETTE old = Pictures.palette ? SelectPalette(dc, Pictures.palette, FALSE) : 0;
    if (old) RealizePalette(dc);
    HBRUSH brush = CreateSolidBrush(*TextColourSetting(target));
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    if (old) SelectPalette(dc, old, FALSE);
    ReleaseDC(sample, dc);
}

LRESULT OnInit(HWND dialog, UINT, WPARAM, LPARAM) {
    AtOpening = Current();
    FontChosen = false;
    CheckDlgButton(dialog, IDC_FONT_USE_DEFAULT, Settings.UseDefaultFont ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FONT_AUTO_SCRIPT, Settings.AutoScript ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_FONT_BOLD, Settings.Bold ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(dialog, IDC_FONT_BIG, IDC_FONT_SMALL, IDC_FONT_BIG + (Settings.FontSize ? 1 : 0));
    EnableOptions(dialog);
    return TRUE;
}

LRESULT OnPaint(HWND dialog, UINT, WPARAM, LPARAM) {
    PAINTSTRUCT paint;
    BeginPaint(dialog, &paint);
    EndPaint(dialog, &paint);
    for (int target = 0; target < 3; target++) FillSample(dialog, target);
    return 0;
}

LRESULT OnColourButton(HWND dialog, int id, int, LPARAM) {
    int target = id - IDC_FONT_TEXT_COLOUR;
    if (Display.bitsPerPixel <= 8) {
        ChoosePaletteColours(dialog, target);
        for (int t = 0; t < 3; t++) FillSample(dialog, t);
        return TRUE;
    }
    *TextColourSetting(target) = PickColour(dialog, *TextColourSetting(target), CustomColours);
    FillSample(dialog, target);
    return TRUE;
}

LRESULT OnGetFont(HWND dialog, int, int, LPARAM) {
    LOGFONTA font;
    memcpy(&font, Settings.ChosenFont, sizeof font);
    CHOOSEFONTA choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = dialog;
    choose.lpLogFont = &font;
    choose.Flags = CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS | CF_FORCEFONTEXIST | CF_LIMITSIZE;
    choose.nSizeMin = 0;
    choose.nSizeMax = kLargestChosenPoints;
    if (!ChooseFontA(&choose)) return TRUE;
    memcpy(Settings.ChosenFont, &font, sizeof font);
    FontChosen = true;
    return TRUE;
}

LRESULT OnUseDefault(HWND dialog, int, int, LPARAM) {
    Settings.UseDefaultFont = !Settings.UseDefaultFont;
    CheckDlgButton(dialog, IDC_FONT_USE_DEFAULT, Settings.UseDefaultFont ? BST_CHECKED : BST_UNCHECKED);
    EnableOptions(dialog);
    return TRUE;
}

LRESULT OnDefaultOption(HWND dialog, int id, int, LPARAM) {
    if (!Settings.UseDefaultFont) return TRUE;
    int32_t& option = id == IDC_FONT_BOLD ? Settings.Bold : Settings.AutoScript;
    option = !option;
    CheckDlgButton(dialog, id, option ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

LRESULT OnOk(HWND dialog, int, int, LPARAM) {
    Settings.FontSize = IsDlgButtonChecked(dialog, IDC_FONT_BIG) == BST_CHECKED ? kBigFont : kSmallFont;
    bool defaultOptionsSame = Settings.Bold == AtOpening.bold && Settings.AutoScript == AtOpening.autoScript &&
                              Settings.FontSize == AtOpening.size;
    if (!FontChosen && Settings.UseDefaultFont == AtOpening.useDefault &&
        (defaultOptionsSame || !Settings.UseDefaultFont)) {
        // Only colours changed (or options of a font not in use): a redraw does.
        Settings.Bold = AtOpening.bold;
        Settings.AutoScript = AtOpening.autoScript;
        Settings.FontSize = AtOpening.size;
        EndDialog(dialog, 1);
        DrawSpread();
        return TRUE;
    }
    EndDialog(dialog, 1);
    ReloadBookAtReadingPlace();
    DrawSpread();
    return TRUE;
}

LRESULT OnCancel(HWND dialog, int, int, LPARAM) {
    PutBack(AtOpening);
    EndDialog(dialog, 0);
    return TRUE;
}

LRESULT OnHelp(HWND, int, int, LPARAM) {
    ShowHelp(1009);
    return TRUE;
}

const CommandMapEntry kCommands[] = {
    {IDOK, OnOk},
    {IDCANCEL, OnCancel},
    {IDC_HELP_BUTTON, OnHelp},
    {IDC_FONT_TEXT_COLOUR, OnColourButton},
    {IDC_FONT_UNDERLINE_COLOUR, OnColourButton},
    {IDC_FONT_SEARCH_COLOUR, OnColourButton},
    {IDC_FONT_GET, OnGetFont},
    {IDC_FONT_USE_DEFAULT, OnUseDefault},
    {IDC_FONT_AUTO_SCRIPT, OnDefaultOption},
    {IDC_FONT_BOLD, OnDefaultOption},
};
const CommandMap kCommandMap = {MAP_SIZE(kCommands), kCommands};

const MessageMapEntry kMessages[] = {{WM_INITDIALOG, OnInit}, {WM_PAINT, OnPaint}};
const MessageMap kMessageMap = {MAP_SIZE(kMessages), kMessages, kFallbackNone, &kCommandMap};

INT_PTR CALLBACK FontProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

LRESULT OnFontCommand(HWND window, int, int, LPARAM) {
    if (!App.bookLoaded || BookLoading) return 0;
    // Closed by its frame, the dialog leaves the settings as they were.
    if (DialogBoxParamA(Shell.instance, "IDD_FONT", window, FontProc, 0) != 1) PutBack(AtOpening);
    return 0;
}
