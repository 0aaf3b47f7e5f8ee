#include "help_viewer.h"

#include <stdio.h>

#include <htmlhelp.h>

#include "shell_state.h"

namespace {
int HelpOpened;

// The HTML Help viewer's entry, taken from hhctrl.ocx when help is first
// asked for: the program starts without it, and mingw has no import library.
typedef HWND(WINAPI* HtmlHelpFunction)(HWND, LPCSTR, UINT, DWORD_PTR);
HtmlHelpFunction HtmlHelpEntry() {
    static HMODULE library;
    static HtmlHelpFunction entry;
    if (!library) {
        library = LoadLibraryA("hhctrl.ocx");
        if (library)
            entry = reinterpret_cast<HtmlHelpFunction>(reinterpret_cast<void*>(GetProcAddress(library, "HtmlHelpA")));
    }
    return entry;
}
}  // namespace

HWND OpenHelpPage(const char* path, const char* page, const char* caption) {
    HtmlHelpFunction htmlHelp = HtmlHelpEntry();
    if (!htmlHelp || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return 0;
    char target[MAX_PATH + 64];
    if (page)
        snprintf(target, sizeof target, "%s::/%s", path, page);
    else
        snprintf(target, sizeof target, "%s", path);
    HWND viewer = htmlHelp(Shell.mainWindow, target, HH_DISPLAY_TOPIC, 0);
    if (!viewer) return 0;
    // The viewer's caption is the file's title; a caller's caption says
    // what a viewer left open shows.
    if (caption) SetWindowTextA(viewer, caption);
    HelpOpened = 1;
    return viewer;
}

void CloseHelpPages() {
    if (HelpOpened) HtmlHelpEntry()(0, 0, HH_CLOSE_ALL, 0);
    HelpOpened = 0;
}
