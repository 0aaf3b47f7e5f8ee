#include "window_dispatch.h"

static LRESULT Fallback(int kind, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (kind == kFallbackWindow) return DefWindowProcA(window, message, wParam, lParam);
    if (kind == kFallbackDialog) return DefDlgProcA(window, message, wParam, lParam);
    return 0;
}

LRESULT DispatchMessageMap(const MessageMap& map, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && map.commands) {
        const CommandMap& commands = *map.commands;
        int id = LOWORD(wParam);
        for (int i = 0; i < commands.count; i++)
            if (commands.entries[i].id == id) return commands.entries[i].handler(window, id, HIWORD(wParam), lParam);
    }
    for (int i = 0; i < map.count; i++)
        if (map.entries[i].message == message) return map.entries[i].handler(window, message, wParam, lParam);
    return Fallback(map.fallback, window, message, wParam, lParam);
}

LRESULT EndDialogCancel(HWND dialog, int, int, LPARAM) {
    EndDialog(dialog, 0);
    return TRUE;
}
