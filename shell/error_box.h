// The programs' common messages.
#pragma once
#include <windows.h>

enum ErrorCode {
    kErrorCannotOpen = 0,
    kErrorCannotRead = 1,
    kErrorNoMemory = 2,
    kErrorCopiedToClipboard = 3,
    kErrorUnderlinesSaved = 4,
    kErrorRegisterClass = 5,
    kErrorUnknown = 6,
    kErrorDecompress = 7,
    kErrorDecompressRead = 8,
    kErrorNothingToCopy = 10,
};

enum { kExitProgram = 0, kGoOn = 1 };

// Shows the message for code (text fills its %s) and, in exit mode 0, ends
// the program by posting the quit message.
void ErrorBox(HWND owner, int code, const char* text, int exitMode);
