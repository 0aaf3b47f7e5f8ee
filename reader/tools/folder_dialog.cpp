#include "folder_dialog.h"

#include <commctrl.h>
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "../resources/resource_ids.h"
#include "app_paths.h"
#include "app_state.h"
#include "folder_paths.h"
#include "window_dispatch.h"

namespace {

enum { kMaxDrives = 20, kNameField = 100, kUpItem = 0, kFolderIcon = 0, kUpIcon = 1 };
const char kUpEntry[] = "........";

std::vector<std::string> Drives;
int DefaultDrive;          // kept between openings
std::string Folder;        // the folder listed
std::string Result;        // the folder listed last
HIMAGELIST FolderIcons;

std::string Upper(std::string text) {
    for (char& c : text) c = (char)toupper((unsigned char)c);
    return text;
}

void AddItem(HWND list, const char* text, int icon) {
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = ListView_GetItemCount(list);
    item.pszText = (char*)text;
    item.iImage = icon;
    SendMessageA(list, LVM_INSERTITEMA, 0, (LPARAM)&item);
}

void ListFolder(HWND dialog) {
    HWND list = GetDlgItem(dialog, IDC_FOLDER_LIST);
    ListView_DeleteAllItems(list);
    bool root = IsDriveRoot(Folder);
    if (!root) AddItem(list, kUpEntry, kUpIcon);
    std::string pattern = Folder + (root ? "*.*" : "\\*.*");
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && found.cFileName[0] != '.')
                AddItem(list, found.cFileName, kFolderIcon);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    Result = Folder;
    SetDlgItemTextA(dialog, IDC_FOLDER_CURRENT, Folder.c_str());
}

LRESULT OnInit(HWND dialog, UINT, WPARAM, LPARAM) {
    char strings[100] = "";
    GetLogicalDriveStringsA(sizeof strings - 1, strings);
    Drives.clear();
    std::string appDir = Upper(AppDir);
    HWND drives = GetDlgItem(dialog, IDC_FOLDER_DRIVES);
    for (const char* d = strings; *d && (int)Drives.size() < kMaxDrives; d += strlen(d) + 1) {
        std::string drive = Upper(d);
        if (!appDir.empty() && drive[0] == appDir[0]) DefaultDrive = (int)Drives.size();
        LRESULT row = SendMessageA(drives, CB_ADDSTRING, 0, (LPARAM)drive.c_str());
        if (row >= 0) SendMessageA(drives, CB_SETITEMDATA, (WPARAM)row, Drives.size());
        Drives.push_back(drive);
    }
    if (DefaultDrive >= (int)Drives.size()) DefaultDrive = 0;
    SendMessageA(drives, CB_SETCURSEL, DefaultDrive, 0);
    Folder = Drives.empty() ? "C:\\" : Drives[DefaultDrive];
    FolderIcons = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0);
    if (FolderIcons) {
        ImageList_AddIcon(FolderIcons, (HICON)LoadImageA(Shell.instance, "BFOLDER_ON", IMAGE_ICON, 16, 16, 0));
        ImageList_AddIcon(FolderIcons, (HICON)LoadImageA(Shell.instance, "BFOLDER_ROOT", IMAGE_ICON, 16, 16, 0));
        SendDlgItemMessageA(dialog, IDC_FOLDER_LIST, LVM_SETIMAGELIST, LVSIL_SMALL, (LPARAM)FolderIcons);
    }
    ListFolder(dialog);
    SetDlgItemTextA(dialog, IDC_FOLDER_NEW_NAME, "");
    return TRUE;
}

LRESULT OnNotify(HWND dialog, UINT, WPARAM, LPARAM lParam) {
    const NMHDR* header = (const NMHDR*)lParam;
    if (header->idFrom != IDC_FOLDER_LIST || header->code != NM_DBLCLK) return 0;
    HWND list = GetDlgItem(dialog, IDC_FOLDER_LIST);
    int item = ListView_GetNextItem(list, -1, LVNI_SELECTED);
    if (item >= 0) {
        char name[261] = "";
        ListView_GetItemText(list, item, 0, name, sizeof name);
        if (!IsDriveRoot(Folder) && strcmp(name, kUpEntry) == 0)
            Folder = ParentFolder(Folder);
        else
            Folder = ChildFolder(Folder, name);
    }
    ListFolder(dialog);
    return 0;
}

LRESULT OnDrive(HWND dialog, int, int code, LPARAM) {
    if (code != CBN_SELENDOK) return FALSE;
    LRESULT row = SendDlgItemMessageA(dialog, IDC_FOLDER_DRIVES, CB_GETCURSEL, 0, 0);
    if (row < 0) return TRUE;
    int index = (int)SendDlgItemMessageA(dialog, IDC_FOLDER_DRIVES, CB_GETITEMDATA, (WPARAM)row, 0);
    if (index < 0 || index >= (int)Drives.size()) return TRUE;
    DefaultDrive = index;
    Folder = Upper(Drives[index]);
    ListFolder(dialog);
    return TRUE;
}

LRESULT OnCreateFolder(HWND dialog, int, int, LPARAM) {
    char name[kNameField + 1] = "";
    GetDlgItemTextA(dialog, IDC_FOLDER_NEW_NAME, name, sizeof name);
    std::string path = ChildFolder(Folder, name);
    if (!name[0] || !CreateDirectoryA(path.c_str(), 0)) {
        MessageBoxA(dialog, "Directory already exsist or disk isn't writeable.", 0, MB_YESNO | MB_ICONQUESTION);
        return TRUE;
    }
    ListFolder(dialog);
    return TRUE;
}

void EndBrowse(HWND dialog, int result) {
    if (FolderIcons) ImageList_Destroy(FolderIcons);
    FolderIcons = 0;
    EndDialog(dialog, result);
}

LRESULT OnOk(HWND dialog, int, int, LPARAM) {
    std::string chosen = ChosenFolder(Result);
    if (chosen.empty()) {
        MessageBoxA(dialog, "You must select a directory. Example C:\\", 0, MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(dialog, IDC_FOLDER_NEW_NAME));
        return TRUE;
    }
    Result = chosen;
    EndBrowse(dialog, 1);
    return TRUE;
}

LRESULT OnCancel(HWND dialog, int, int, LPARAM) {
    EndBrowse(dialog, 0);
    return TRUE;
}

const CommandMapEntry kCommands[] = {
    {IDOK, OnOk}, {IDCANCEL, OnCancel}, {IDC_FOLDER_CREATE, OnCreateFolder}, {IDC_FOLDER_DRIVES, OnDrive}};
const CommandMap kCommandMap = {MAP_SIZE(kCommands), kCommands};

const MessageMapEntry kMessages[] = {{WM_INITDIALOG, OnInit}, {WM_NOTIFY, OnNotify}};
const MessageMap kMessageMap = {MAP_SIZE(kMessages), kMessages, kFallbackNone, &kCommandMap};

INT_PTR CALLBACK BrowseProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

bool BrowseFolder(HWND owner, char* result, size_t size) {
    InitCommonControls();
    Result.clear();
    if (DialogBoxParamA(Shell.instance, MAKEINTRESOURCEA(IDD_BROWSE_FOLDER), owner, BrowseProc, 0) != 1) return false;
    snprintf(result, size, "%s", Result.c_str());
    return true;
}
