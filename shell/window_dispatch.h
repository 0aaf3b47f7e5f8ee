// Every window and dialog procedure of the reader hands its messages to a
// static MessageMap, and its WM_COMMAND to a static CommandMap.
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
struct MessageMap {
    int count;
    const MessageMapEntry* entries;
    int fallback;
};

struct CommandMapEntry {
    WORD id;
    CommandHandler handler;
};
struct CommandMap {
    int count;
    const CommandMapEntry* entries;
    int fallback;
};

#define MAP_SIZE(entries) ((int)(sizeof(entries) / sizeof((entries)[0])))

LRESULT DispatchMessageMap(const MessageMap& map, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DispatchCommandMap(const CommandMap& map, HWND window, WPARAM wParam, LPARAM lParam);
