// The agreement, folder and shortcut pages of the installer.
#include <windows.h>

#include <ctype.h>

#include "install_folders.h"
#include "setup_ids.h"
#include "setup_state.h"
#include "window_dispatch.h"

// Null until the agreement page loads it; the pages after it rely on that order for their picture.
HBITMAP PagePicture;
std::vector<std::string> Drives;
// Index into Drives, or -1 when no drive was matched.
int SelectedDrive;
std::string BaseFolder, FolderName = kProgramName, StartUpFolder, StartMenuFolder, GroupFolderMade;
unsigned long FreeSpace;

// Built anew from the two globals at each call, so a change to either one shows in the next
// result.
std::string ProgramFolderNow() { return ProgramFolder(BaseFolder, FolderName); }

void MeasureFreeSpace() {
    // Zero stands for no valid drive or a failed query as well, so OnFolderNext refuses in those
    // cases too.
    FreeSpace = 0;
    if (SelectedDrive < 0 || SelectedDrive >= (int)Drives.size()) return;
    ULARGE_INTEGER available, total, free;
    if (GetDiskFreeSpaceExA(Drives[SelectedDrive].c_str(), &available, &total, &free))
        FreeSpace = FreeKilobytes(available.QuadPart);
}

bool ConfirmCancel(HWND page) {
    return MessageBoxA(page, "Are you sure you want to cancel the setup?", kSetupCaption,
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Modal: returns when the page calls EndDialog, with the value given there. OnRunWizard steers by
// these values.
INT_PTR ShowPage(const char* name, DLGPROC procedure, HWND owner) {
    return DialogBoxParamA(SetupInstance, name, owner, procedure, 0);
}

void PaintBitmap(HWND window, HBITMAP bitmap) {
    PAINTSTRUCT paint;
    // Needed even without a bitmap: BeginPaint marks the window's area as valid, and without it
    // Windows would keep sending WM_PAINT.
    HDC dc = BeginPaint(window, &paint);
    if (bitmap) {
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, bitmap);
        BITMAP b;
        GetObject(bitmap, sizeof b, &b);
        BitBlt(dc, 0, 0, b.bmWidth, b.bmHeight, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }
    EndPaint(window, &paint);
}

LRESULT PaintPagePicture(HWND page, UINT, WPARAM, LPARAM) {
    PaintBitmap(page, PagePicture);
    return 0;
}

namespace {

LRESULT CancelSetup(HWND page, int, int, LPARAM) {
    // 1 is the value OnRunWizard takes as canceled; on No the page simply stays open.
    if (ConfirmCancel(page)) EndDialog(page, 1);
    return TRUE;
}

// --- Agreement ---------------------------------------------------------

LRESULT OnAgreementInit(HWND page, UINT, WPARAM, LPARAM) {
    if (!PagePicture) PagePicture = LoadBitmapA(SetupInstance, "IDB_MARVEST");
    static char text[7000];
    LoadStringA(SetupInstance, IDS_AGREEMENT, text, sizeof text);
    SetDlgItemTextA(page, IDC_AGREEMENT_TEXT, text);
    SetFocus(GetDlgItem(page, IDOK));
    // FALSE keeps the focus set just above; TRUE would let the dialog manager give it to its own
    // default control.
    return FALSE;
}

LRESULT OnAgree(HWND page, int, int, LPARAM) {
    EndDialog(page, 0);
    return TRUE;
}

const CommandMapEntry kAgreementCommands[] = {{IDOK, OnAgree}, {IDCANCEL, CancelSetup}};
const CommandMap kAgreementCommandMap = {MAP_SIZE(kAgreementCommands), kAgreementCommands};

const MessageMapEntry kAgreementMessages[] = {{WM_INITDIALOG, OnAgreementInit}, {WM_PAINT, PaintPagePicture}};
const MessageMap kAgreementMap = {
    MAP_SIZE(kAgreementMessages), kAgreementMessages, kFallbackNone, &kAgreementCommandMap};

// --- Program folder ----------------------------------------------------

void ReadDrives() {
    Drives.clear();
    char buffer[100] = "";
    DWORD length = GetLogicalDriveStringsA(sizeof buffer, buffer);
    // When the buffer is too small the call returns the size needed instead of the length written;
    // the list then stays empty.
    if (length >= sizeof buffer) length = 0;
    // The buffer holds zero-terminated names in a row, closed by an empty one. "A:\" takes four
    // bytes, so the next name starts at d + 4.
    for (const char* d = buffer; d < buffer + length && *d; d += strlen(d) + 1) {
        std::string drive = d;
        // Upper case lets OnFolderInit compare drive letters directly. The cast matters because
        // toupper is undefined for negative char values.
        for (char& c : drive) c = (char)toupper((unsigned char)c);
        Drives.push_back(drive);
    }
}

LRESULT OnFolderInit(HWND page, UINT, WPARAM, LPARAM) {
    ReadDrives();
    SelectedDrive = -1;
    // First choice is the drive the setup was started from; the loop below replaces it with drive
    // C when there is one.
    for (size_t i = 0; i < Drives.size(); i++)
        if (!StartUpFolder.empty() && Drives[i][0] == toupper((unsigned char)StartUpFolder[0])) SelectedDrive = (int)i;
    for (size_t i = 0; i < Drives.size(); i++) {
        if (Drives[i][0] != 'C') continue;
        SelectedDrive = (int)i;
        char windows[MAX_PATH] = "";
        GetWindowsDirectoryA(windows, sizeof windows);
        BaseFolder = DefaultBaseFolder(windows);
        // Changing to the folder doubles as the test that it exists. It also moves the process's
        // current folder, which is why OnCreate saved StartUpFolder earlier.
        if (!SetCurrentDirectoryA(BaseFolder.c_str())) BaseFolder = "C:\\";
    }
    // Must follow the choice of drive, since it measures whatever SelectedDrive points to.
    MeasureFreeSpace();
    FolderName = kProgramName;
    SetDlgItemTextA(page, IDC_FOLDER_EDIT, ProgramFolderNow().c_str());
    return TRUE;
}

LRESULT OnFolderBrowse(HWND page, int, int, LPARAM) {
    ShowPage("IDD_BROWSE", FolderBrowser, page);
    // The browser's return value is not used; the text is rebuilt from the shared BaseFolder and
    // FolderName.
    SetDlgItemTextA(page, IDC_FOLDER_EDIT, ProgramFolderNow().c_str());
    return TRUE;
}

void NotEnoughSpace(HWND owner, const char* caption) {
    MessageBoxA(owner,
                "You do not have enough Free disk space on this drive for installation. Change the drive or "
                "remove some other program-s to free more disk space.",
                caption, MB_YESNO | MB_ICONERROR);
}

// Checks in order the name, the space and the folder, and ends the page with 0 only after all
// three. A refusal returns with the page still open, so the user can choose again.
LRESULT OnFolderNext(HWND page, int, int, LPARAM) {
    if (FolderName.empty()) {
        MessageBoxA(page, "You were forgoten to select an directory", kSetupCaption, MB_OK | MB_ICONWARNING);
        SetFocus(GetDlgItem(page, IDC_FOLDER_EDIT));
        return TRUE;
    }
    // Both sides count units of 1000 bytes, so 5000 means 5,000,000 bytes: 4999 is refused, 5000
    // passes.
    if (FreeSpace < kRequiredKilobytes) {
        NotEnoughSpace(page, kSetupCaption);
        return TRUE;
    }
    // The question is asked only when the folder could not be created; Yes goes on with it, No
    // stays on the page.
    if (CreateDirectoryA(ProgramFolderNow().c_str(), 0) ||
        MessageBoxA(page,
                    "Directory allready exsist. Continue with the instalation ?\n\nNOTES: Click on the YES button if "
                    "this is previous installation of this software, otherwise click on the NO button and select "
                    "another installation directory.",
                    kSetupCaption, MB_YESNO | MB_ICONQUESTION) == IDYES)
        EndDialog(page, 0);
    return TRUE;
}

const CommandMapEntry kFolderCommands[] = {
    {IDOK, OnFolderNext}, {IDCANCEL, CancelSetup}, {IDC_FOLDER_BROWSE, OnFolderBrowse}};
const CommandMap kFolderCommandMap = {MAP_SIZE(kFolderCommands), kFolderCommands};

const MessageMapEntry kFolderMessages[] = {{WM_INITDIALOG, OnFolderInit}, {WM_PAINT, PaintPagePicture}};
const MessageMap kFolderMap = {MAP_SIZE(kFolderMessages), kFolderMessages, kFallbackNone, &kFolderCommandMap};

// --- Shortcuts ---------------------------------------------------------
// Ends with 0 when everything was made, 1 when the user chose no
// shortcuts, 2 when a registry value or a shortcut could not be written.

LRESULT OnShortcutInit(HWND page, UINT, WPARAM, LPARAM) {
    StartMenuFolder = CommonShellFolder("Common Programs");
    // Keeps the shortcut paths built later from starting with an empty folder name.
    if (StartMenuFolder.empty()) StartMenuFolder = "C:";
    SetDlgItemTextA(page, IDC_FOLDER_EDIT, StartMenuFolder.c_str());
    return TRUE;
}

LRESULT OnShortcutBrowse(HWND page, int, int, LPARAM) {
    ShowPage("IDD_BROWSE_SHORTCUT", StartMenuBrowser, page);
    SetDlgItemTextA(page, IDC_FOLDER_EDIT, GroupFolder(StartMenuFolder).c_str());
    return TRUE;
}

// Registers the program first, then makes the shortcuts. Each CreateLink call stands left of &&
// ok, so one failure is remembered but the remaining links are still tried; the page then ends
// with 2 instead of 0.
LRESULT OnFinish(HWND page, int, int, LPARAM) {
    std::string program = ProgramFolderNow(), group = GroupFolder(StartMenuFolder);
    bool ok = RegisterProgram(program, group);
    std::string desktop = CommonShellFolder("Common Desktop");
    std::string reader = program + "\\" + kProgramName + ".exe";
    // A missing common desktop folder skips this link without counting as a failure.
    if (IsDlgButtonChecked(page, IDC_DESKTOP_LINK) == BST_CHECKED && !desktop.empty())
        ok = CreateLink(desktop + "\\" + kProgramName + ".lnk", reader, kProgramName) && ok;
    // The group must exist before links are saved into it. One left from an earlier installation
    // is fine, so ERROR_ALREADY_EXISTS is no failure.
    if (!CreateDirectoryA(group.c_str(), 0) && GetLastError() != ERROR_ALREADY_EXISTS) ok = false;
    ok = CreateLink(group + "\\" + kProgramName + ".lnk", reader, kProgramName) && ok;
    ok = CreateLink(group + "\\Uninstall.lnk", program + "\\uninstall.exe", "Uninstall") && ok;
    ok = CreateLink(group + "\\Readme.lnk", program + "\\Readme.wri", "Readme") && ok;
    // Kept for ShowResult, which opens this folder after a successful setup.
    GroupFolderMade = group;
    EndDialog(page, ok ? 0 : 2);
    return TRUE;
}

LRESULT OnShortcutCancel(HWND page, int, int, LPARAM) {
    // Registration does not depend on the shortcuts, so it is done before the question. After a No
    // the page stays open, and the next OK or Cancel writes the same values again.
    bool ok = RegisterProgram(ProgramFolderNow(), GroupFolder(StartMenuFolder));
    if (MessageBoxA(page, "Cancel creating the shortcuts?", "Confirmation", MB_YESNO | MB_ICONQUESTION) == IDYES)
        EndDialog(page, ok ? 1 : 2);
    return TRUE;
}

const CommandMapEntry kShortcutCommands[] = {
    {IDOK, OnFinish}, {IDCANCEL, OnShortcutCancel}, {IDC_FOLDER_BROWSE, OnShortcutBrowse}};
const CommandMap kShortcutCommandMap = {MAP_SIZE(kShortcutCommands), kShortcutCommands};

const MessageMapEntry kShortcutMessages[] = {{WM_INITDIALOG, OnShortcutInit}, {WM_PAINT, PaintPagePicture}};
const MessageMap kShortcutMap = {MAP_SIZE(kShortcutMessages), kShortcutMessages, kFallbackNone, &kShortcutCommandMap};

}  // namespace

// The three page procedures differ only in their message map. WM_COMMAND goes on from there to the
// page's command map, so a new button needs an entry in that table and no change here.
INT_PTR CALLBACK AgreementPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kAgreementMap, page, message, wParam, lParam);
}
INT_PTR CALLBACK FolderPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kFolderMap, page, message, wParam, lParam);
}
INT_PTR CALLBACK ShortcutPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kShortcutMap, page, message, wParam, lParam);
}

void ShowNotEnoughSpace(HWND owner) { NotEnoughSpace(owner, ""); }
