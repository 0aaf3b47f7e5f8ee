#include "error_box.h"

#include <stdio.h>

#include "shell_state.h"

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
    if (code == kErrorUnknown && Shell.mainWindow && Shell.mainWindowTimer) KillTimer(Shell.mainWindow, Shell.mainWindowTimer);
    char message[1024];
    snprintf(message, sizeof message, MessageOfCode(code), text ? text : "");
    MessageBoxA(owner, message, Shell.title, MB_OK | MB_ICONINFORMATION);
    if (exitMode == kExitProgram) PostQuitMessage(0);
}
