#include "sound_lists_dialog.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include "../resources/resource_ids.h"
#include "app_paths.h"
#include "app_state.h"
#include "chapter_names.h"
#include "error_box.h"
#include "command_ids.h"
#include "help.h"
#include "file_dialog.h"
#include "list_view.h"
#include "settings.h"
#include "sound_bar.h"
#include "folder_dialog.h"
#include "sound_list.h"
#include "verse_recital.h"
#include "verse_timing.h"
#include "web_page.h"

#include <string>
#include "window_dispatch.h"

namespace {

const char kDownloadPage[] = "https://vellora.example.org/recitations/";
int ChosenChapter;        // row of the list view being edited (0-based)
int Modified;
HIMAGELIST SoundImages;

void ListPath(char* path, size_t size) {
    if (!BuildSoundPath(path, size, Settings.SoundList)) path[0] = 0;
}

// Fills the list view's rows from the current list file.
void FillRows(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_SOUND_FILES);
    SetDlgItemTextA(dialog, IDC_LIST_NAME, Settings.SoundList);
    SendMessageA(list, LVM_SETITEMCOUNT, 0, 0);
    char path[MAX_PATH + 16];
    ListPath(path, sizeof path);
    if (path[0] && ReadSoundListFile(path, 0)) SendMessageA(list, LVM_SETITEMCOUNT, kSoundChapters, 0);
    InvalidateRect(list, 0, TRUE);
}

int SelectedRow(HWND dialog) {
    return (int)SendDlgItemMessageA(dialog, IDC_SOUND_FILES, LVM_GETNEXTITEM, (WPARAM)-1, LVNI_SELECTED);
}

// --- The chapter's files (IDD_MP3_SOUND_SURA) -------------------------------

void FillFiles(HWND dialog) {
    HWND box = GetDlgItem(dialog, IDC_SURA_FILES);
    SendMessageA(box, LB_RESETCONTENT, 0, 0);
    const char* entry = SoundEntry(ChosenChapter + 1);
    int count = SoundEntryNameCount(entry);
    for (int k = 0; k < count; k++) {
        char name[kSoundFileField], line[kSoundFileField + 16];
        if (!SoundEntryName(entry, k, name, sizeof name)) break;
        snprintf(line, sizeof line, "%d. %s.mp3", k + 1, name);
        int item = (int)SendMessageA(box, LB_ADDSTRING, 0, (LPARAM)line);
        SendMessageA(box, LB_SETITEMDATA, item, k);
    }
}

LRESULT OnSuraInit(HWND dialog, UINT, WPARAM, LPARAM) {
    char caption[64];
    snprintf(caption, sizeof caption, "MP3 sound list, Sura: %s", ChapterNames[ChosenChapter]);
    SetWindowTextA(dialog, caption);
    FillFiles(dialog);
    return TRUE;
}

LRESULT OnAdd(HWND dialog, int, int, LPARAM) {
    char path[512], bare[260], title[64];
    snprintf(title, sizeof title, "The Qur'an sura: %s", ChapterNames[ChosenChapter]);
    if (!AskForExistingFile(dialog, title, "MP3 sound file(*.mp3)\0\0", "sound" DIR_SEP "*.mp3", "mp3", path,
                            sizeof path, bare, sizeof bare))
        return TRUE;

    char upper[260], destination[MAX_PATH + 16], base[kSoundFileField];
    snprintf(upper, sizeof upper, "%s", bare);
    CharUpperA(upper);
    if (!BuildSoundPath(destination, sizeof destination, upper)) return TRUE;
    int made = MakeSoundBaseName(bare, base, sizeof base);
    if (made != kSoundNameOk && made != kSoundNameTooLong) return TRUE;
    char* entry = SoundEntry(ChosenChapter + 1);
    if (made == kSoundNameTooLong || !SoundEntryHasRoom(entry, base)) {
        MessageBoxA(dialog,
                    "Can't hold any more Mp3 file names.\nTo resolve this problem, rename your Mp3 files to smaller "
                    "words.",
                    0, MB_OK | MB_ICONERROR);
        return TRUE;
    }
    if (lstrcmpiA(path, destination) != 0) {
        // The file moves into the sound folder.
        if (!CopyFileA(path, destination, FALSE)) {
            MessageBoxA(dialog, "Error was ocured while installing\na new sound file", 0, MB_OK | MB_ICONERROR);
            return TRUE;
        }
        DeleteFileA(path);
    }
    if (AppendSoundFile(entry, base) == 1) {
        Modified = 1;
        FillFiles(dialog);
    }
    return TRUE;
}

LRESULT OnRemove(HWND dialog, int, int, LPARAM) {
    int line = (int)SendDlgItemMessageA(dialog, IDC_SURA_FILES, LB_GETCURSEL, 0, 0);
    if (line < 0) return TRUE;
    int position = (int)SendDlgItemMessageA(dialog, IDC_SURA_FILES, LB_GETITEMDATA, line, 0);
    RemoveSoundFile(SoundEntry(ChosenChapter + 1), position);
    Modified = 1;
    FillFiles(dialog);
    return TRUE;
}

// Button 9, the help button elsewhere, is this dialog's "Exit".
const CommandMapEntry kSuraCommands[] = {{IDOK, OnAdd}, {IDCANCEL, OnRemove}, {IDC_HELP_BUTTON, EndDialogCancel}};
const CommandMap kSuraCommandMap = {MAP_SIZE(kSuraCommands), kSuraCommands};

const MessageMapEntry kSuraMessages[] = {{WM_INITDIALOG, OnSuraInit}};
const MessageMap kSuraMessageMap = {MAP_SIZE(kSuraMessages), kSuraMessages, kFallbackNone, &kSuraCommandMap};

INT_PTR CALLBACK SuraProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kSuraMessageMap, dialog, message, wParam, lParam);
}

// --- New list name (IDD_NEWNAME) ----------------------------------------------

LRESULT OnNameInit(HWND dialog, UINT, WPARAM, LPARAM) {
    SetDlgItemTextA(dialog, IDC_NEW_NAME, "");
    SetFocus(GetDlgItem(dialog, IDC_NEW_NAME));
    return FALSE;
}

LRESULT OnNameOk(HWND dialog, int, int, LPARAM) {
    char name[256] = "";
    GetDlgItemTextA(dialog, IDC_NEW_NAME, name, sizeof name);
    char file[kLongPathField];
    // An empty name, or one that is not a bare file name, keeps the dialog open.
    if (!name[0] || snprintf(file, sizeof file, "%s.qsd", name) >= (int)sizeof file ||
        strpbrk(name, "\\/:") || strstr(name, "..")) {
        SetFocus(GetDlgItem(dialog, IDC_NEW_NAME));
        return TRUE;
    }
    snprintf(Settings.SoundList, sizeof Settings.SoundList, "%s", file);
    EndDialog(dialog, 1);
    return TRUE;
}

const CommandMapEntry kNameCommands[] = {{IDOK, OnNameOk}, {IDCANCEL, EndDialogCancel}};
const CommandMap kNameCommandMap = {MAP_SIZE(kNameCommands), kNameCommands};

const MessageMapEntry kNameMessages[] = {{WM_INITDIALOG, OnNameInit}};
const MessageMap kNameMessageMap = {MAP_SIZE(kNameMessages), kNameMessages, kFallbackNone, &kNameCommandMap};

INT_PTR CALLBACK NameProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kNameMessageMap, dialog, message, wParam, lParam);
}

// --- The sound-list dialog (IDD_MP3SOUNDS) -------------------------------------

LRESULT OnInit(HWND dialog, UINT, WPARAM, LPARAM) {
    Modified = 0;
    HWND list = GetDlgItem(dialog, IDC_SOUND_FILES);
    RECT client;
    GetClientRect(list, &client);
    AddListColumn(list, 0, "The Qur'an - Sura name", 150);
    AddListColumn(list, 1, "The Qur'an - MP3 sound file/s", client.right - 168);
    SoundImages = AttachRowIcon(list, "IDI_SOUNDS");
    if (!SoundImages) {
        MessageBoxA(Shell.mainWindow, "Can't create image list", 0, MB_OK | MB_ICONERROR);
        return TRUE;
    }
    FillRows(dialog);
    return TRUE;
}

LRESULT OnNotify(HWND dialog, UINT, WPARAM, LPARAM lParam) {
    NMHDR* header = (NMHDR*)lParam;
    if (header->idFrom != IDC_SOUND_FILES) return 0;
    if (header->code == LVN_GETDISPINFOA) {
        NMLVDISPINFOA* info = (NMLVDISPINFOA*)lParam;
        int row = info->item.iItem;
        if ((info->item.mask & LVIF_TEXT) && row >= 0 && row < kSoundChapters)
            snprintf(info->item.pszText, info->item.cchTextMax, "%s",
                     info->item.iSubItem == 0 ? ChapterNames[row] : SoundEntry(row + 1));
        if (info->item.mask & LVIF_IMAGE) info->item.iImage = 0;
    } else if (header->code == NM_DBLCLK) {
        int row = SelectedRow(dialog);
        if (row >= 0 && row < kSoundChapters) {
            ChosenChapter = row;
            DialogBoxParamA(Shell.instance, "IDD_MP3_SOUND_SURA", dialog, SuraProc, 0);
            SendDlgItemMessageA(dialog, IDC_SOUND_FILES, LVM_REDRAWITEMS, row, row);
        }
    }
    return 0;
}

void Finish(HWND dialog, int result) {
    int row = SelectedRow(dialog);
    FillChapterList();
    if (row >= 0) SelectChapter(row + 1, kSelectFromDialog);
    if (SoundImages) ImageList_Destroy(SoundImages);
    SoundImages = 0;
    EndDialog(dialog, result);
}

LRESULT OnSave(HWND dialog, int, int, LPARAM) {
    SaveSoundList(dialog);
    Finish(dialog, 1);
    return TRUE;
}

LRESULT OnCancel(HWND dialog, int, int, LPARAM) {
    if (Modified) {
        char path[MAX_PATH + 16];
        ListPath(path, sizeof path);
        if (path[0]) ReadSoundListFile(path, 0);
    }
    Finish(dialog, 0);
    return TRUE;
}

LRESULT OnHelp(HWND, int, int, LPARAM) {
    ShowHelp(1017);
    return TRUE;
}

LRESULT OnLoadList(HWND dialog, int, int, LPARAM) {
    char path[512], bare[260];
    if (!AskForExistingFile(dialog, "Sound list", "MP3 sound list file(*.qsd)\0\0", "sound" DIR_SEP "*.qsd", "qsd",
                            path, sizeof path, bare, sizeof bare))
        return TRUE;
    snprintf(Settings.SoundList, sizeof Settings.SoundList, "%s", bare);
    FillRows(dialog);
    return TRUE;
}

LRESULT OnSaveAs(HWND dialog, int, int, LPARAM) {
    if (DialogBoxParamA(Shell.instance, "IDD_NEWNAME", dialog, NameProc, 0) == 1) {
        SetDlgItemTextA(dialog, IDC_LIST_NAME, Settings.SoundList);
        SaveSoundList(dialog);
    }
    return TRUE;
}

// A reciter's folder of verse files ("001001.mp3" ...) as the recitation of
// the chosen chapter, of every chapter, or of the chapters the folder holds.
LRESULT OnVerseFolder(HWND dialog, int, int, LPARAM) {
    char folder[MAX_PATH + 2];
    if (!BrowseFolder(dialog, folder, sizeof folder)) return TRUE;
    size_t length = strlen(folder);
    if (length > 3 && folder[length - 1] == '\\') folder[--length] = 0;
    char entry[kSoundEntryField];
    if (!MakeVerseFolderEntry(folder, entry, sizeof entry)) {
        MessageBoxA(dialog, "This folder can not be a verse folder: its path must be whole and hold no comma.",
                    Shell.title, MB_OK | MB_ICONINFORMATION);
        return TRUE;
    }
    const int row = SelectedRow(dialog);
    int answer = IDNO;
    if (row < 0)
        answer = MessageBoxA(dialog,
                             "Recite every chapter from this folder?\n\nYes: all 114 chapters.\nNo: only the "
                             "chapters whose first verse file is in the folder.",
                             Shell.title, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return TRUE;
    int assigned = 0;
    for (int chapter = 1; chapter <= kSoundChapters; chapter++) {
        bool take = row >= 0 ? chapter == row + 1 : answer == IDYES;
        if (row < 0 && answer == IDNO) {
            char name[kVerseFileNameLength + 1];
            std::string path = std::string(folder) + "\\";
            take = VerseFileName(chapter, 1, name, sizeof name) &&
                   GetFileAttributesA((path + name).c_str()) != INVALID_FILE_ATTRIBUTES;
        }
        if (!take) continue;
        memcpy(SoundEntry(chapter), entry, kSoundEntryField);
        assigned++;
    }
    if (assigned) Modified = 1;
    InvalidateRect(GetDlgItem(dialog, IDC_SOUND_FILES), 0, TRUE);
    if (!assigned)
        MessageBoxA(dialog, "The folder holds no verse file 001 of any chapter (such as 001001.mp3).", Shell.title,
                    MB_OK | MB_ICONINFORMATION);
    return TRUE;
}

// The repeat dialog opens once this dialog has closed (the list is kept as
// it was read), so that the recitation plays from the sound bar.
LRESULT OnRepeatVerses(HWND dialog, int, int, LPARAM) {
    if (Modified) {
        MessageBoxA(dialog, "Save the sound list (OK - Save) or cancel its changes first.", Shell.title,
                    MB_OK | MB_ICONINFORMATION);
        return TRUE;
    }
    PostMessageA(Shell.mainWindow, WM_COMMAND, kCommandRepeatVerse, 0);
    Finish(dialog, 0);
    return TRUE;
}

LRESULT OnDownload(HWND, int, int, LPARAM) {
    OpenWebPage(Shell.mainWindow, kDownloadPage);
    return TRUE;
}

const CommandMapEntry kCommands[] = {
    {IDOK, OnSave},           {IDCANCEL, OnCancel},          {IDC_HELP_BUTTON, OnHelp},
    {IDC_LOAD_LIST, OnLoadList}, {IDC_SAVE_LIST_AS, OnSaveAs}, {IDC_DOWNLOAD_MP3, OnDownload},
    {IDC_VERSE_FOLDER, OnVerseFolder}, {IDC_REPEAT_VERSES, OnRepeatVerses},
};
const CommandMap kCommandMap = {MAP_SIZE(kCommands), kCommands};

const MessageMapEntry kMessages[] = {{WM_INITDIALOG, OnInit}, {WM_NOTIFY, OnNotify}};
const MessageMap kMessageMap = {MAP_SIZE(kMessages), kMessages, kFallbackNone, &kCommandMap};

INT_PTR CALLBACK SoundListsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

int SaveSoundList(HWND owner) {
    char path[MAX_PATH + 16];
    ListPath(path, sizeof path);
    if (path[0] && WriteSoundListFile(path)) return 1;
    MessageBoxA(owner, "Can't get text from the List view window", 0, MB_OK | MB_ICONERROR);
    return 0;
}

void OpenSoundListsDialog(HWND owner) { DialogBoxParamA(Shell.instance, "IDD_MP3SOUNDS", owner, SoundListsProc, 0); }
