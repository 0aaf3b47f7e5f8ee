#include "translations_dialog.h"


#include <initializer_list>
#include <stdio.h>
#include <string.h>

#include "../resources/resource_ids.h"
#include "app_paths.h"
#include "app_state.h"
#include "loading_screen.h"
#include "book_surface.h"
#include "book_text.h"
#include "error_box.h"
#include "help.h"
#include "file_dialog.h"
#include "page_text.h"
#include "web_page.h"
#include "window_dispatch.h"

namespace {

const char kTranslationsPage[] = "https://vellora.example.org/translations/";
int DoubleModeWhenOpened;

void ShowSlots(HWND dialog) {
    SetDlgItemTextA(dialog, IDC_SLOT1_FILE, TranslationSlots[0].File);
    SetDlgItemTextA(dialog, IDC_SLOT1_LANGUAGE, TranslationSlots[0].Language);
    SetDlgItemTextA(dialog, IDC_SLOT2_FILE, TranslationSlots[1].File);
    SetDlgItemTextA(dialog, IDC_SLOT2_LANGUAGE, TranslationSlots[1].Language);
}

void EnableSlotTwo(HWND dialog, bool on) {
    for (int id : {IDC_PICK_SLOT2, IDC_SLOT2_FILE, IDC_SLOT2_LANGUAGE}) EnableWindow(GetDlgItem(dialog, id), on);
}

LRESULT OnInit(HWND dialog, UINT, WPARAM, LPARAM) {
    DoubleModeWhenOpened = DoubleMode;
    CheckDlgButton(dialog, DoubleMode ? IDC_DOUBLE_MODE : IDC_SINGLE_MODE, BST_CHECKED);
    ShowSlots(dialog);
    EnableSlotTwo(dialog, DoubleMode != 0);
    return TRUE;
}

LRESULT OnMode(HWND dialog, int id, int, LPARAM) {
    DoubleMode = id == IDC_DOUBLE_MODE;
    EnableSlotTwo(dialog, DoubleMode != 0);
    return TRUE;
}

LRESULT OnPick(HWND dialog, int id, int, LPARAM) {
    PickTranslation(dialog, id == IDC_PICK_SLOT1 ? 0 : 1);
    ShowSlots(dialog);
    return TRUE;
}

LRESULT OnDownload(HWND dialog, int, int, LPARAM) {
    OpenWebPage(dialog, kTranslationsPage);
    return TRUE;
}

LRESULT OnOk(HWND dialog, int, int, LPARAM) {
    bool differ = lstrcmpiA(TranslationSlots[0].File, TranslationSlots[1].File) != 0;
    DoubleMode = differ && IsDlgButtonChecked(dialog, IDC_DOUBLE_MODE) == BST_CHECKED;
    EndDialog(dialog, 1);
    if (ReloadBookAtReadingPlace()) DrawSpread();
    return TRUE;
}

LRESULT OnCancel(HWND dialog, int, int, LPARAM) {
    DoubleMode = DoubleModeWhenOpened;
    EndDialog(dialog, 0);
    return TRUE;
}

LRESULT OnHelp(HWND, int, int, LPARAM) {
    ShowHelp(1004);
    return TRUE;
}

const CommandMapEntry kCommands[] = {
    {IDC_SINGLE_MODE, OnMode}, {IDC_PICK_SLOT1, OnPick},  {IDC_DOUBLE_MODE, OnMode},
    {IDC_PICK_SLOT2, OnPick},  {IDC_DOWNLOAD_TRANSLATION, OnDownload},
    {IDOK, OnOk},              {IDCANCEL, OnCancel},       {IDC_HELP_BUTTON, OnHelp},
};
const CommandMap kCommandMap = {MAP_SIZE(kCommands), kCommands};

const MessageMapEntry kMessages[] = {{WM_INITDIALOG, OnInit}};
const MessageMap kMessageMap = {MAP_SIZE(kMessages), kMessages, kFallbackNone, &kCommandMap};

INT_PTR CALLBACK TranslationsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

int PickTranslation(HWND owner, int slot) {
    char path[MAX_PATH], name[MAX_PATH];
    if (!AskForExistingFile(owner, "Open", "CompressedTextFile(*.tx_)\0\0", "qtext" DIR_SEP "*.tx_", "tx_", path,
                            sizeof path, name, sizeof name))
        return 0;
    if (strlen(name) >= kFileNameField) return 0;
    char language[kLanguageField];
    TextStream* stream = TextOpen(name, language);
    if (!stream) return 0;   // not a translation file: ignored
    TextStreamClose(stream);
    if (lstrcmpiA(name, TranslationSlots[1 - slot].File) == 0) {
        MessageBoxA(owner, "You can not add the same translation, twice.", Shell.title, MB_OK | MB_ICONSTOP);
        return 0;
    }
    snprintf(TranslationSlots[slot].File, kFileNameField, "%s", name);
    snprintf(TranslationSlots[slot].Language, kLanguageField, "%s", language);
    return 1;
}

LRESULT OnTranslationsCommand(HWND window, int, int, LPARAM) {
    if (!App.bookLoaded || BookLoading) return 0;
    DialogBoxParamA(Shell.instance, "IDD_VELLORA_TRANSLATIONS", window, TranslationsProc, 0);
    return 0;
}
