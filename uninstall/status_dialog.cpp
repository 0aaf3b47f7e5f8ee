#include "status_dialog.h"

#include <stdio.h>

#include "install_record.h"
#include "uninstall_ids.h"
#include "uninstall_plan.h"
#include "window_dispatch.h"

namespace {

HWND ProgressControl;
bool CancelRequested;

// The bar is painted straight onto its static control.
struct BarPainter {
    ProgressBar bar;
    HDC dc;
    HBRUSH brush;
};
BarPainter Bar;

void PaintBarColumn(void*, int x) {
    RECT column = {x, 2, x + 1, 18};
    FillRect(Bar.dc, &column, Bar.brush);
}

void PrepareBar(int steps) {
    // The static paints its own ground when first shown: that comes first,
    // or it would wipe out the first step's columns.
    UpdateWindow(GetParent(ProgressControl));
    RECT client;
    GetClientRect(ProgressControl, &client);
    Bar.dc = GetDC(ProgressControl);
    Bar.brush = CreateSolidBrush(RGB(0, 0, 255));
    PrepareProgressBar(&Bar.bar, client.right, steps);
}

void AdvanceBar() {
    if (Bar.dc) StepProgressBar(&Bar.bar, PaintBarColumn, 0);
}

void ReleaseBar() {
    if (Bar.dc) ReleaseDC(ProgressControl, Bar.dc);
    if (Bar.brush) DeleteObject(Bar.brush);
    Bar = BarPainter{};
}

void ShowStatus(HWND dialog, const char* text) { SetDlgItemTextA(dialog, IDC_UINST_STATUS, text); }

// Lets the dialog's keys and close box through, so Cancel can be noticed.
void LetMessagesThrough(HWND dialog) {
    MSG message;
    while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage((int)message.wParam);
            return;
        }
        if (!IsDialogMessageA(dialog, &message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

// Deletes the table's files; false when cancelled part-way.
bool DeleteProgramFiles(HWND dialog, const InstallRecord& record) {
    PrepareBar(ProgressStepCount(kUninstallFileCount));
    for (int i = 0; i < kUninstallFileCount; i++) {
        char text[64];
        snprintf(text, sizeof text, "Deleting: %s", kUninstallFiles[i]);
        ShowStatus(dialog, text);
        AdvanceBar();
        // Missing files, and the running uninstall.exe, simply stay as they are.
        char path[kUninstallPathSize];
        if (ProgramFilePath(path, sizeof path, record.programFolder, kUninstallFiles[i])) DeleteFileA(path);
        LetMessagesThrough(dialog);
        if (CancelRequested) {
            ReleaseBar();
            return false;
        }
    }
    for (int i = 0; i < kUninstallFolderCount; i++) {
        char path[kUninstallPathSize];
        if (JoinPath(path, sizeof path, record.programFolder, kUninstallFolders[i])) RemoveDirectoryA(path);
    }
    ReleaseBar();
    return true;
}

void DeleteShortcuts(const InstallRecord& record) {
    char path[kUninstallPathSize];
    for (int i = 0; i < kStartMenuLinkCount; i++)
        if (JoinPath(path, sizeof path, record.startMenuFolder, kStartMenuLinks[i])) DeleteFileA(path);
    char desktop[kUninstallPathSize];
    ReadCommonDesktop(desktop, sizeof desktop);
    if (desktop[0] && DesktopLinkPath(path, sizeof path, desktop) && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
        DeleteFileA(path);
    RemoveDirectoryA(record.startMenuFolder);
}

LRESULT OnInit(HWND dialog, UINT, WPARAM, LPARAM) {
    ProgressControl = GetDlgItem(dialog, IDC_UINST_PROGRESS);
    PostMessageA(dialog, WM_COMMAND, IDM_UINST_WORK, 0);
    return TRUE;
}

// The keys go last: until the files are gone, the Start menu's and the
// system's entries still lead to this program, so it can be run again.
LRESULT OnWork(HWND dialog, int, int, LPARAM) {
    CancelRequested = false;
    InstallRecord record;
    if (!ReadInstallRecord(dialog, &record) || !DeleteProgramFiles(dialog, record)) {
        EndDialog(dialog, 1);
        return TRUE;
    }
    DeleteShortcuts(record);
    ShowStatus(dialog, "Removing registry keys");
    EndDialog(dialog, DeleteInstallKeys() ? 0 : 1);
    return TRUE;
}

LRESULT OnCancel(HWND, int, int, LPARAM) {
    CancelRequested = true;
    return TRUE;
}

const CommandMapEntry kStatusCommands[] = {{IDM_UINST_WORK, OnWork}, {IDCANCEL, OnCancel}};
const CommandMap kStatusCommandMap = {MAP_SIZE(kStatusCommands), kStatusCommands};

const MessageMapEntry kStatusMessages[] = {{WM_INITDIALOG, OnInit}};
const MessageMap kStatusMessageMap = {MAP_SIZE(kStatusMessages), kStatusMessages, kFallbackNone, &kStatusCommandMap};

INT_PTR CALLBACK StatusProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kStatusMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

INT_PTR RunStatusDialog(HINSTANCE instance, HWND owner) {
    return DialogBoxParamA(instance, "IDD_UINST", owner, StatusProc, 0);
}
