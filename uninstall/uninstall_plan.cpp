#include "uninstall_plan.h"

#include <stdio.h>
#include <string.h>

const char kProductName[] = "Vellora";

const char kUninstallKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellora";
const char kAppPathsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Vellora";
const char kShellFoldersKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

const char kUninstallFiles[kUninstallFileCount][kUninstallNameSize] = {
    "qtext\\engtext.tx_", "qtext\\fratext.tx_", "qtext\\arabtext.tx_", "sound\\auzbillh.wav",
    "sound\\fatiha.mp3",  "sound\\sList.wav",   "sound\\sBook.wav",    "zvjezde.bmp",
    "page.bmp",           "book.bmp",           "vellora.cfg",         "pictora.dll",
    "vellora.exe",        "vhelp.hlp",          "readme.wri",          "uninstall.exe",
    "audora.dll",         "sound\\default.qsd", "qsearch.cgi",         "panim.dat",
    "qtext\\turtext.tx_", "qtext\\rustext.tx_", "qtext\\spatext.tx_",  "qtext\\indtext.tx_",
    "qtext\\swetext.tx_",
    // The exact Uthmani text, and the fonts the pages name with their licences.
    "qtext\\uthmtext.tx_",
    "fonts\\LiberationSans-Regular.ttf", "fonts\\LiberationSans-Bold.ttf", "fonts\\LiberationSans-Italic.ttf",
    "fonts\\DejaVuSans.ttf", "fonts\\DejaVuSans-Bold.ttf", "fonts\\AmiriQuran.ttf",
    "fonts\\LiberationSans-licence.txt", "fonts\\DejaVuSans-licence.txt", "fonts\\AmiriQuran-licence.txt",
    "fonts\\AmiriQuran.wid",
    // Where the shipped recitation's verses start.
    "sound\\fatiha.vtm",
};

// The installer's folder for the user's page pictures goes too when the user
// left none there.
const char kUninstallFolders[kUninstallFolderCount][kUninstallFolderSize] = {"\\qtext", "\\sound", "\\fonts",
                                                                            "\\AImages"};

const char* const kStartMenuLinks[kStartMenuLinkCount] = {"\\Vellora.lnk", "\\Uninstall.lnk", "\\Readme.lnk"};
const char kDesktopLink[] = "\\Vellora.lnk";

static bool Fits(char* path, size_t size, int written) {
    if (written >= 0 && (size_t)written < size) return true;
    if (size > 0) path[0] = 0;
    return false;
}

bool JoinPath(char* path, size_t size, const char* folder, const char* suffix) {
    return Fits(path, size, snprintf(path, size, "%s%s", folder, suffix));
}

bool ProgramFilePath(char* path, size_t size, const char* programFolder, const char* name) {
    return Fits(path, size, snprintf(path, size, "%s\\%s", programFolder, name));
}

bool DesktopLinkPath(char* path, size_t size, const char* desktopFolder) {
    return Fits(path, size, snprintf(path, size, "%s\\%s", desktopFolder, kDesktopLink));
}

void PrepareProgressBar(ProgressBar* bar, int width, int steps) {
    *bar = ProgressBar{};
    if (width <= 0 || steps <= 0) return;
    bar->width = width;
    bar->whole = width / steps;
    // Four decimal digits of the remainder by long division.
    int rest = width % steps;
    for (int digit = 0; digit < 4; digit++) {
        rest *= 10;
        bar->fraction = bar->fraction * 10 + rest / steps;
        rest %= steps;
    }
    bar->count = bar->whole;
}

int StepProgressBar(ProgressBar* bar, PaintColumn paint, void* context) {
    bar->carry += bar->fraction;
    int columns = bar->count;
    if (bar->carry >= 10000) {
        bar->carry -= 10000;
        columns++;
    }
    for (int i = 0; i < columns; i++) {
        paint(context, bar->x);
        bar->x++;
        if (bar->x + 1 >= bar->width - 1) bar->x = 0;
    }
    bar->count = bar->whole;
    return columns;
}

int BackdropStride(int width) { return (width + 3) & ~3; }

unsigned char BackdropShade(int rowFromBottom, int height) {
    int shade = 255 - rowFromBottom / (height / 255 + 1);
    return (unsigned char)(shade < 0 ? 0 : shade);
}

void FillBackdrop(unsigned char* bits, int width, int height) {
    int stride = BackdropStride(width);
    for (int row = 0; row < height; row++) memset(bits + (size_t)row * stride, BackdropShade(row, height), stride);
}
