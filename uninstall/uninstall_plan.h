// What the uninstaller removes and how it shows its progress, apart from its
// windows: the installed files, folders and shortcuts, the paths formed from
// the registry's folders, the progress-bar steps and the backdrop's shades.
#pragma once
#include <stddef.h>

extern const char kProductName[];   // "Vellora"

// HKEY_LOCAL_MACHINE keys the installer writes and the shell's folder list.
extern const char kUninstallKey[];
extern const char kAppPathsKey[];
extern const char kShellFoldersKey[];

// The installed files, relative to the program folder, in the order they go.
enum { kUninstallFileCount = 37, kUninstallNameSize = 40 };
extern const char kUninstallFiles[kUninstallFileCount][kUninstallNameSize];

// The program folder's sub-folders ("\qtext", "\sound", "\fonts"), removed when empty.
enum { kUninstallFolderCount = 4, kUninstallFolderSize = 10 };
extern const char kUninstallFolders[kUninstallFolderCount][kUninstallFolderSize];

// The Start-menu group's shortcuts ("\Vellora.lnk", ...) and the desktop's.
enum { kStartMenuLinkCount = 3 };
extern const char* const kStartMenuLinks[kStartMenuLinkCount];
extern const char kDesktopLink[];

// Folders read from the registry and the paths formed from them.
enum { kUninstallPathSize = 512 };

// folder + suffix; false (and "" in path) when the result does not fit.
bool JoinPath(char* path, size_t size, const char* folder, const char* suffix);
// program folder + "\" + a table name.
bool ProgramFilePath(char* path, size_t size, const char* programFolder, const char* name);
// desktop folder + "\" + "\Vellora.lnk".
bool DesktopLinkPath(char* path, size_t size, const char* desktopFolder);

// The progress bar: w / n as an integer part and four decimal digits; each
// step paints the integer part's columns plus the carries of the digits.
// A bar that was never prepared paints nothing.
struct ProgressBar {
    int width;      // client width of the bar
    int whole;      // integer part of width / steps
    int fraction;   // the four decimal digits, 0..9999
    int count;      // columns the next step paints before carries
    int carry;      // the digits added up so far, 0..9999
    int x;          // the next column
};
// The file loop prepares the bar for one step fewer than there are files.
inline int ProgressStepCount(int files) { return files - 1; }
void PrepareProgressBar(ProgressBar* bar, int width, int steps);
typedef void (*PaintColumn)(void* context, int x);
// One step; calls paint for each column in painting order; returns how many.
int StepProgressBar(ProgressBar* bar, PaintColumn paint, void* context);

// The backdrop: 8-bit rows, bottom-up, 4-byte aligned; colour index i is
// blue i. Shade 255 at the bottom, one darker after every height / 255 + 1 rows.
int BackdropStride(int width);
unsigned char BackdropShade(int rowFromBottom, int height);
void FillBackdrop(unsigned char* bits, int width, int height);
