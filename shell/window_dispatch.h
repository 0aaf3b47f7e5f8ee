// Every window and dialog procedure of the programs hands its messages to a
// static MessageMap; WM_COMMAND goes on by its id to the map's CommandMap.
#pragma once
#include <windows.h>

// What happens to a message no entry takes.
enum DispatchFallback {
    kFallbackNone = 0,     // return 0 (dialogs: not handled)
    kFallbackWindow = 1,   // DefWindowProc
    kFallbackDialog = 2,   // DefDlgProc
};

typedef LRESULT (*MessageHandler)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
typedef LRESULT (*CommandHandler)(HWND window, int id, int code, LPARAM lParam);

struct MessageMapEntry {
    UINT message;
    MessageHandler handler;
};

struct CommandMapEntry {
    WORD id;
    CommandHandler handler;
};
struct CommandMap {
    int count;
    const CommandMapEntry* entries;
};

struct MessageMap {
    int count;
    const MessageMapEntry* entries;
    int fallback;
    // WM_COMMAND by its id; an id it lacks goes to the WM_COMMAND entry, if
    // any, then to the fallback.
    const CommandMap* commands = nullptr;
};

#define MAP_SIZE(entries) ((int)(sizeof(entries) / sizeof((entries)[0])))

LRESULT DispatchMessageMap(const MessageMap& map, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The plain Cancel: ends the dialog with 0.
LRESULT EndDialogCancel(HWND dialog, int id, int code, LPARAM lParam);
