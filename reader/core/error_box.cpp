#include "error_box.h"

#include <stdio.h>

#include <htmlhelp.h>

#include "app_state.h"
#include "help_topics.h"

namespace {
const char* MessageOfCode(int code) {
    switch (code) {
        case kErrorCannotOpen: return "Unable to open a file:\n %s";
        case kErrorCannotRead: return "Error reading from a file:\n %s";
        case kErrorNoMemory: return "Not enough available memory !!!";
        case kErrorCopiedToClipboard: return "Text added to the clipboard";
        case kErrorUnderlinesSaved: return "Underlines was correctly saved in a File:\n %s";
        case kErrorRegisterClass: return "Error while registering the window program";
        case kErrorDecompress:
        case kErrorDecompressRead: return "Error while decompressing or opening or reading from a file:%s";
        case kErrorNothingToCopy: return "Nothing to copy on the clipboard";
        default: return "UNKNOWN ERROR !!!";
    }
}
}  // namespace

void ErrorBox(HWND owner, int code, const char* text, int exitMode) {
    if (code == kErrorUnknown && MainWindow) KillTimer(MainWindow, kPageTurnTimer);
    char message[1024];
    snprintf(message, sizeof message, MessageOfCode(code), text ? text : "");
    MessageBoxA(owner, message, Title, MB_OK | MB_ICONINFORMATION);
    if (exitMode == kExitProgram) PostQuitMessage(0);
}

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

void ShowHelp(int topic) {
    // The box goes over the dialog whose Help button was pressed.
    HWND active = GetActiveWindow();
    HWND owner = active ? active : MainWindow;
    HtmlHelpFunction htmlHelp = HtmlHelpEntry();
    HWND viewer = 0;
    const HelpTopic* shown = FindHelpTopic(topic);
    if (htmlHelp && GetFileAttributesA(HelpPath) != INVALID_FILE_ATTRIBUTES) {
        // The page is named from the topic table; a number without a topic
        // opens the file at its contents.
        char target[MAX_PATH + 64];
        if (shown)
            snprintf(target, sizeof target, "%s::/%s", HelpPath, shown->page);
        else
            snprintf(target, sizeof target, "%s", HelpPath);
        viewer = htmlHelp(MainWindow, target, HH_DISPLAY_TOPIC, 0);
    }
    if (!viewer) {
        ErrorBox(owner, kErrorCannotOpen, HelpPath, kGoOn);
        return;
    }
    // The viewer's caption is the file's title; it names the topic too, so
    // that a viewer left open says what it shows.
    if (shown) {
        char caption[128];
        snprintf(caption, sizeof caption, "%s - %s", kHelpCaption, shown->title);
        SetWindowTextA(viewer, caption);
    }
    HelpOpened = 1;
}

void CloseHelp() {
    if (HelpOpened) HtmlHelpEntry()(0, 0, HH_CLOSE_ALL, 0);
    HelpOpened = 0;
}
