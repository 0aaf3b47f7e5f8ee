#include "html_export_dialog.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "../resources/resource_ids.h"
#include "app_paths.h"
#include "app_state.h"
#include "book_text.h"
#include "colour_chooser.h"
#include "error_box.h"
#include "help.h"
#include "folder_dialog.h"
#include "html_pages.h"
#include "settings.h"
#include "text_file.h"
#include "web_page.h"
#include "whole_file.h"
#include "window_dispatch.h"

namespace {

enum { kLevels = 10, kBackground = 0, kText = 1 };

void Message(HWND dialog, const char* text, const char* caption) {
    MessageBoxA(dialog, text, caption, MB_OK | MB_ICONERROR);
}

// The colour a button sets: background, text, hyperlink, title, border out, border in.
int ColourOfButton(int id) {
    switch (id) {
    case IDC_HTML_BACKGROUND_COLOUR: return 0;
    case IDC_HTML_TEXT_COLOUR: return 1;
    case IDC_HTML_LINK_COLOUR: return 2;
    case IDC_HTML_TITLE_COLOUR: return 3;
    case IDC_HTML_BORDER_OUT_COLOUR: return 4;
    default: return 5;
    }
}

LRESULT OnInit(HWND dialog, UINT, WPARAM, LPARAM) {
    SetDlgItemTextA(dialog, IDC_HTML_FOLDER, Settings.HtmlFolder);
    SetDlgItemTextA(dialog, IDC_HTML_IMAGE, Settings.HtmlBackgroundImage);
    CheckDlgButton(dialog, IDC_HTML_SEARCH_ENGINE, Settings.HtmlSearchEngine ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_HTML_EMPTY_ROWS, Settings.HtmlEmptyRows ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(dialog, IDC_HTML_BIG_FONT, IDC_HTML_SMALL_FONT,
                     Settings.HtmlFontSize ? IDC_HTML_SMALL_FONT : IDC_HTML_BIG_FONT);
    HWND levels = GetDlgItem(dialog, IDC_HTML_LEVEL);
    for (int i = 1; i <= kLevels; i++) {
        char text[16];
        snprintf(text, sizeof text, "LEVEL %d", i);
        SendMessageA(levels, CB_ADDSTRING, 0, (LPARAM)text);
    }
    SendMessageA(levels, CB_SETCURSEL, Settings.HtmlDirectoryLevel, 0);
    return TRUE;
}

LRESULT OnDrawItem(HWND, UINT, WPARAM wParam, LPARAM lParam) {
    int colour = (int)wParam - IDC_HTML_FIRST_SAMPLE;
    if (colour < 0 || colour > 5) return FALSE;
    const DRAWITEMSTRUCT* item = (const DRAWITEMSTRUCT*)lParam;
    HBRUSH brush = CreateSolidBrush(Settings.HtmlColours[colour]);
    FillRect(item->hDC, &item->rcItem, brush);
    DeleteObject(brush);
    return TRUE;
}

LRESULT OnColour(HWND dialog, int id, int, LPARAM) {
    int colour = ColourOfButton(id);
    Settings.HtmlColours[colour] = PickColour(dialog, Settings.HtmlColours[colour], CustomColours);
    InvalidateRect(GetDlgItem(dialog, IDC_HTML_FIRST_SAMPLE + colour), 0, TRUE);
    return TRUE;
}

LRESULT OnBrowse(HWND dialog, int, int, LPARAM) {
    char folder[600];
    if (!BrowseFolder(dialog, folder, sizeof folder)) return TRUE;
    snprintf(Settings.HtmlFolder, sizeof Settings.HtmlFolder, "%s", folder);
    SetDlgItemTextA(dialog, IDC_HTML_FOLDER, Settings.HtmlFolder);
    return TRUE;
}

LRESULT OnPickImage(HWND dialog, int, int, LPARAM) {
    // The dialog starts in the folder of the current picture.
    char path[kLongPathField] = "*.*";
    const char* slash = strrchr(Settings.HtmlBackgroundImage, '\\');
    if (slash)
        snprintf(path, sizeof path, "%.*s\\*.*", (int)(slash - Settings.HtmlBackgroundImage), Settings.HtmlBackgroundImage);
    OPENFILENAMEA open = {};
    open.lStructSize = sizeof open;
    open.hwndOwner = dialog;
    open.lpstrFilter = "Background image(*.*)\0\0";
    open.lpstrFile = path;
    open.nMaxFile = sizeof path;
    open.lpstrTitle = "Open";
    open.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetOpenFileNameA(&open)) return TRUE;
    snprintf(Settings.HtmlBackgroundImage, sizeof Settings.HtmlBackgroundImage, "%s", path);
    SetDlgItemTextA(dialog, IDC_HTML_IMAGE, Settings.HtmlBackgroundImage);
    return TRUE;
}

std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    return text;
}

// Makes the folder and whichever folders above it are missing (the shipped
// C:\Vellora\html where the program went elsewhere); a folder that cannot be
// made shows when its pages cannot be written.
void CreateFolders(const std::string& folder) {
    for (size_t at = folder.find('\\'); at != std::string::npos; at = folder.find('\\', at + 1))
        if (at > 0 && folder[at - 1] != ':' && folder[at - 1] != '\\') CreateDirectoryA(folder.substr(0, at).c_str(), 0);
    CreateDirectoryA(folder.c_str(), 0);
}

// Writes the pages; false when it stopped with a message.
bool Generate(HWND dialog) {
    std::string folder = Settings.HtmlFolder;
    if (!folder.empty() && folder.back() == '\\') folder.pop_back();
    // The folder first: the background picture is copied into it.
    CreateFolders(folder);
    HtmlOptions o = {};
    std::string image = Settings.HtmlBackgroundImage;
    if (!image.empty()) {
        size_t slash = image.rfind('\\');
        o.backgroundName = slash == std::string::npos ? image : image.substr(slash + 1);
        if (!CopyFileA(image.c_str(), (folder + "\\" + o.backgroundName).c_str(), FALSE)) {
            Message(dialog, "Can't copy background image !!!", image.c_str());
            return false;
        }
    }
    for (int i = 0; i < 6; i++) o.colours[i] = Settings.HtmlColours[i];
    o.searchEngine = Settings.HtmlSearchEngine != 0;
    o.smallFont = Settings.HtmlFontSize != 0;
    o.emptyRows = Settings.HtmlEmptyRows != 0;
    o.directoryLevel = Settings.HtmlDirectoryLevel;
    o.directory = folder;
    o.chinese = lstrcmpiA(TranslationSlots[0].File, "chntext.tx_") == 0;

    char language[kLanguageField];
    TextStream* stream = TextOpen(TranslationSlots[0].File, language);
    if (!stream) {
        Message(dialog, "Error while opening or reading from Vellora file", "");
        return false;
    }
    std::string text((const char*)stream->data, (size_t)stream->size);
    o.utf8 = stream->utf8 != 0;
    // The exact Arabic text ends each verse with its label. (The Windows-1256
    // file's pages keep the form they always had.)
    o.labelsAtEnd = o.utf8 && ScriptKindOfLanguage(language) == kScriptArabic;
    TextStreamClose(stream);
    RemoveExpandedText(TranslationSlots[0].File);

    for (const HtmlPage& page : MakeHtmlPages(text, o)) {
        std::string path = LowerAscii(folder + "\\" + page.fileName);
        SetDlgItemTextA(dialog, IDC_HTML_FOLDER, path.c_str());
        UpdateWindow(GetDlgItem(dialog, IDC_HTML_FOLDER));
        if (!ReplaceWholeFile(path.c_str(), page.bytes)) {
            Message(dialog, "Can not create HTML file.", Shell.title);
            return false;
        }
    }
    MessageBoxA(dialog, "EllhamduliAllah, Holy Qur'an pages was successfuly created", Shell.title, MB_OK | MB_ICONINFORMATION);
    OpenWebPage(dialog, (folder + "\\qindex.html").c_str());
    return true;
}

LRESULT OnCreate(HWND dialog, int, int, LPARAM) {
    GetDlgItemTextA(dialog, IDC_HTML_FOLDER, Settings.HtmlFolder, sizeof Settings.HtmlFolder);
    GetDlgItemTextA(dialog, IDC_HTML_IMAGE, Settings.HtmlBackgroundImage, sizeof Settings.HtmlBackgroundImage);
    if (!Settings.HtmlFolder[0]) {
        Message(dialog, "You must select an directory where to place all HTML files", Shell.title);
        return TRUE;
    }
    if (!Settings.HtmlBackgroundImage[0] && Settings.HtmlColours[kBackground] == Settings.HtmlColours[kText]) {
        Message(dialog, "Background and Text color can not be the same.", Shell.title);
        return TRUE;
    }
    Settings.HtmlSearchEngine = IsDlgButtonChecked(dialog, IDC_HTML_SEARCH_ENGINE) == BST_CHECKED;
    Settings.HtmlEmptyRows = IsDlgButtonChecked(dialog, IDC_HTML_EMPTY_ROWS) == BST_CHECKED;
    Settings.HtmlFontSize = IsDlgButtonChecked(dialog, IDC_HTML_BIG_FONT) == BST_CHECKED ? 0 : 1;
    LRESULT level = SendDlgItemMessageA(dialog, IDC_HTML_LEVEL, CB_GETCURSEL, 0, 0);
    if (level < 0) {
        Settings.HtmlDirectoryLevel = 0;
        Message(dialog, "Can't get directory LEVEL from the combo box", Shell.title);
        return TRUE;
    }
    Settings.HtmlDirectoryLevel = (int32_t)level;
    Generate(dialog);
    // A started browser has ended the dialog already.
    if (IsWindow(dialog)) EndDialog(dialog, 1);
    return TRUE;
}

LRESULT OnHelp(HWND, int, int, LPARAM) {
    ShowHelp(1015);
    return TRUE;
}

const CommandMapEntry kCommands[] = {
    {IDOK, OnCreate},
    {IDCANCEL, EndDialogCancel},
    {IDC_HELP_BUTTON, OnHelp},
    {IDC_HTML_BROWSE, OnBrowse},
    {IDC_HTML_PICK_IMAGE, OnPickImage},
    {IDC_HTML_BACKGROUND_COLOUR, OnColour},
    {IDC_HTML_TEXT_COLOUR, OnColour},
    {IDC_HTML_LINK_COLOUR, OnColour},
    {IDC_HTML_TITLE_COLOUR, OnColour},
    {IDC_HTML_BORDER_OUT_COLOUR, OnColour},
    {IDC_HTML_BORDER_IN_COLOUR, OnColour},
};
const CommandMap kCommandMap = {MAP_SIZE(kCommands), kCommands};

const MessageMapEntry kMessages[] = {{WM_INITDIALOG, OnInit}, {WM_DRAWITEM, OnDrawItem}};
const MessageMap kMessageMap = {MAP_SIZE(kMessages), kMessages, kFallbackNone, &kCommandMap};

INT_PTR CALLBACK HtmlProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

LRESULT OnHtmlExportCommand(HWND window, int, int, LPARAM) {
    if (!App.bookLoaded || BookLoading) return 0;
    DialogBoxParamA(Shell.instance, "IDD_QHTML", window, HtmlProc, 0);
    return 0;
}
