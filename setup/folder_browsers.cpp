// The installer's two folder browsers: the program folder's (drives, free
// space, the folder name) and the Start menu's.
#include <windows.h>

#include <commctrl.h>
#include <stdio.h>

#include <algorithm>

#include "install_folders.h"
#include "setup_ids.h"
#include "setup_state.h"
#include "window_dispatch.h"

namespace {

const char kUpEntry[] = "........";

// The folder a list shows, and whether its first item is the up entry.
struct FolderList {
    std::string folder;
    bool hasUp = false;
};
FolderList ProgramList, StartMenuList;

HIMAGELIST FolderIcons() {
    static HIMAGELIST icons;
    if (!icons) {
        icons = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0);
        for (int id : {IDI_FOLDER, IDI_FOLDER_UP, IDI_FOLDER_NEW})
            ImageList_AddIcon(icons, (HICON)LoadImageA(SetupInstance, MAKEINTRESOURCEA(id), IMAGE_ICON, 16, 16, 0));
    }
    return icons;
}

std::vector<std::string> Subfolders(const std::string& folder) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(ChildFolder(folder, "*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && found.cFileName[0] != '.')
            names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return lstrcmpiA(a.c_str(), b.c_str()) < 0;
    });
    return names;
}

void AddItem(HWND list, const std::string& text, int icon) {
    LVITEMA item = {};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = ListView_GetItemCount(list);
    item.pszText = (LPSTR)text.c_str();
    item.iImage = icon;
    ListView_InsertItem(list, &item);
}

// Up entry (while the folder is longer than `upAfter` characters), the
// subfolders, and the folder name last.
void FillList(HWND list, FolderList& shown, size_t upAfter) {
    ListView_DeleteAllItems(list);
    ListView_SetImageList(list, FolderIcons(), LVSIL_SMALL);
    shown.hasUp = shown.folder.size() > upAfter;
    if (shown.hasUp) AddItem(list, kUpEntry, 1);
    for (const std::string& name : Subfolders(shown.folder)) AddItem(list, name, 0);
    AddItem(list, FolderName, 2);
}

// A double-click: up, or into a subfolder; true when the folder changed.
bool OpenItem(HWND list, FolderList& shown, int item) {
    int count = ListView_GetItemCount(list);
    if (item < 0 || item >= count - 1) return false;   // the last item is the folder to be made
    if (shown.hasUp && item == 0) {
        shown.folder = ParentFolder(shown.folder);
        return true;
    }
    char name[MAX_PATH] = "";
    ListView_GetItemText(list, item, 0, name, sizeof name);
    shown.folder = ChildFolder(shown.folder, name);
    return true;
}

int DoubleClickedItem(LPARAM lParam) {
    NMHDR* header = (NMHDR*)lParam;
    if (header->code != NM_DBLCLK) return -1;
    return ((NMITEMACTIVATE*)lParam)->iItem;
}

// --- Program folder ----------------------------------------------------

void ShowProgramFolder(HWND dialog) {
    SetDlgItemTextA(dialog, IDC_BROWSE_PATH, ProgramFolder(ProgramList.folder, FolderName).c_str());
    char space[100];
    snprintf(space, sizeof space, " Available: %lu KB, Required: %d KB", FreeSpace, (int)kRequiredKilobytes);
    SetDlgItemTextA(dialog, IDC_BROWSE_SPACE, space);
}

void RefillProgramList(HWND dialog) {
    FillList(GetDlgItem(dialog, IDC_BROWSE_LIST), ProgramList, 3);
    BaseFolder = ProgramList.folder;
    ShowProgramFolder(dialog);
}

std::string PreviousName;

LRESULT OnBrowseInit(HWND dialog, UINT, WPARAM, LPARAM) {
    HWND drives = GetDlgItem(dialog, IDC_BROWSE_DRIVES);
    for (size_t i = 0; i < Drives.size(); i++) {
        int at = (int)SendMessageA(drives, CB_ADDSTRING, 0, (LPARAM)Drives[i].c_str());
        SendMessageA(drives, CB_SETITEMDATA, at, (LPARAM)i);
        if ((int)i == SelectedDrive) SendMessageA(drives, CB_SETCURSEL, at, 0);
    }
    ProgramList.folder = BaseFolder;
    PreviousName = FolderName = kProgramName;
    SetDlgItemTextA(dialog, IDC_BROWSE_NAME, FolderName.c_str());
    RefillProgramList(dialog);
    return TRUE;
}

LRESULT OnDriveChosen(HWND dialog, int, int code, LPARAM) {
    if (code != CBN_SELCHANGE && code != CBN_SELENDOK) return FALSE;
    HWND drives = GetDlgItem(dialog, IDC_BROWSE_DRIVES);
    int at = (int)SendMessageA(drives, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR) return TRUE;
    SelectedDrive = (int)SendMessageA(drives, CB_GETITEMDATA, at, 0);
    ProgramList.folder = Drives[SelectedDrive];
    MeasureFreeSpace();
    RefillProgramList(dialog);
    return TRUE;
}

LRESULT OnNameTyped(HWND dialog, int, int code, LPARAM) {
    if (code != EN_CHANGE) return FALSE;
    char name[200] = "";
    int length = GetDlgItemTextA(dialog, IDC_BROWSE_NAME, name, sizeof name);
    if (length >= 100) {
        SetDlgItemTextA(dialog, IDC_BROWSE_NAME, PreviousName.c_str());
        MessageBeep(0);
        return TRUE;
    }
    PreviousName = FolderName = name;
    ShowProgramFolder(dialog);
    return TRUE;
}

LRESULT OnBrowseOk(HWND dialog, int, int, LPARAM) {
    char name[100] = "";
    GetDlgItemTextA(dialog, IDC_BROWSE_NAME, name, sizeof name);
    FolderName = name;
    if (FolderName.empty()) {
        MessageBoxA(dialog, "You forget to select a directory", "Warning", MB_OK | MB_ICONWARNING);
        SetFocus(GetDlgItem(dialog, IDC_BROWSE_NAME));
        return TRUE;
    }
    if (FreeSpace < kRequiredKilobytes) {
        ShowNotEnoughSpace(dialog);
        return TRUE;
    }
    EndDialog(dialog, 0);
    return TRUE;
}

LRESULT OnBrowseNotify(HWND dialog, UINT, WPARAM, LPARAM lParam) {
    HWND list = GetDlgItem(dialog, IDC_BROWSE_LIST);
    if (((NMHDR*)lParam)->hwndFrom == list && OpenItem(list, ProgramList, DoubleClickedItem(lParam)))
        RefillProgramList(dialog);
    return 0;
}

const CommandMapEntry kBrowseCommands[] = {
    {IDOK, OnBrowseOk}, {IDCANCEL, EndDialogCancel}, {IDC_BROWSE_DRIVES, OnDriveChosen}, {IDC_BROWSE_NAME, OnNameTyped}};
const CommandMap kBrowseCommandMap = {MAP_SIZE(kBrowseCommands), kBrowseCommands};

const MessageMapEntry kBrowseMessages[] = {{WM_INITDIALOG, OnBrowseInit}, {WM_NOTIFY, OnBrowseNotify}};
const MessageMap kBrowseMap = {MAP_SIZE(kBrowseMessages), kBrowseMessages, kFallbackNone, &kBrowseCommandMap};

// --- Start menu --------------------------------------------------------

void RefillStartMenuList(HWND dialog) {
    FillList(GetDlgItem(dialog, IDC_SHORTCUT_LIST), StartMenuList, 21);
    StartMenuFolder = StartMenuList.folder;
    SetDlgItemTextA(dialog, IDC_SHORTCUT_PATH, ChildFolder(StartMenuList.folder, FolderName).c_str());
}

LRESULT OnStartMenuInit(HWND dialog, UINT, WPARAM, LPARAM) {
    StartMenuList.folder = StartMenuFolder;
    RefillStartMenuList(dialog);
    return TRUE;
}

LRESULT OnStartMenuNotify(HWND dialog, UINT, WPARAM, LPARAM lParam) {
    HWND list = GetDlgItem(dialog, IDC_SHORTCUT_LIST);
    if (((NMHDR*)lParam)->hwndFrom == list && OpenItem(list, StartMenuList, DoubleClickedItem(lParam)))
        RefillStartMenuList(dialog);
    return 0;
}

// The list takes the folder as the user moves through it: OK only closes.
const CommandMapEntry kStartMenuCommands[] = {{IDOK, EndDialogCancel}, {IDCANCEL, EndDialogCancel}};
const CommandMap kStartMenuCommandMap = {MAP_SIZE(kStartMenuCommands), kStartMenuCommands};

const MessageMapEntry kStartMenuMessages[] = {{WM_INITDIALOG, OnStartMenuInit}, {WM_NOTIFY, OnStartMenuNotify}};
const MessageMap kStartMenuMap = {
    MAP_SIZE(kStartMenuMessages), kStartMenuMessages, kFallbackNone, &kStartMenuCommandMap};

}  // namespace

INT_PTR CALLBACK FolderBrowser(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kBrowseMap, dialog, message, wParam, lParam);
}
INT_PTR CALLBACK StartMenuBrowser(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kStartMenuMap, dialog, message, wParam, lParam);
}
