// What the installer's pages share: the chosen folders, the drive table
// and the page picture.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

const char kSetupCaption[] = "Vellora - Setup";
const unsigned long kRequiredKilobytes = 5000;

extern HINSTANCE SetupInstance;
extern HWND SetupWindow;
extern HBITMAP PagePicture;             // IDB_MARVEST, behind every page

extern std::vector<std::string> Drives;   // "C:\", upper case, in the system's order
extern int SelectedDrive;
extern std::string BaseFolder;            // where the program folder is made
extern std::string FolderName;            // "Vellora" unless the user changes it
extern std::string StartUpFolder;         // the current folder at start
extern std::string StartMenuFolder;
extern std::string GroupFolderMade;       // the shortcut group, once made
extern unsigned long FreeSpace;           // of the selected drive, in 1000 bytes

std::string ProgramFolderNow();
void MeasureFreeSpace();
// "Are you sure you want to cancel the setup?"; true on Yes.
bool ConfirmCancel(HWND page);
// The box that says the drive has too little free space.
void ShowNotEnoughSpace(HWND owner);

// The pages and their browsers.
INT_PTR ShowPage(const char* name, DLGPROC procedure, HWND owner);
INT_PTR CALLBACK AgreementPage(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK FolderPage(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK CopyPage(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK ShortcutPage(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK FolderBrowser(HWND, UINT, WPARAM, LPARAM);
INT_PTR CALLBACK StartMenuBrowser(HWND, UINT, WPARAM, LPARAM);
// Paints a bitmap at a window's top-left corner (WM_PAINT).
void PaintBitmap(HWND window, HBITMAP bitmap);
// The pages' WM_PAINT: the page picture at the top-left corner.
LRESULT PaintPagePicture(HWND page, UINT, WPARAM, LPARAM);

// Registry values and shell links of the installed program; false when one
// could not be written.
bool RegisterProgram(const std::string& programFolder, const std::string& groupFolder);
bool CreateLink(const std::string& linkPath, const std::string& target, const std::string& description);
// "Common Programs" or "Common Desktop" of the machine's shell folders; "" when missing.
std::string CommonShellFolder(const char* value);
