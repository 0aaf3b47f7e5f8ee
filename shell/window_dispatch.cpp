#include "window_dispatch.h"

static LRESULT Fallback(int kind, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (kind == kFallbackWindow) return DefWindowProcA(window, message, wParam, lParam);
    if (kind == kFallbackDialog) return DefDlgProcA(window, message, wParam, lParam);
    return 0;
}

LRESULT DispatchMessageMap(const MessageMap& map, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    for (int i = 0; i < map.count; i++)
        if (map.entries[i].message == message) return map.entries[i].handler(window, message, wParam, lParam);
    return Fallback(map.fallback, window, message, wParam, lParam);
}

LRESULT DispatchCommandMap(const CommandMap& map, HWND window, WPARAM wParam, LPARAM lParam) {
    int id = LOWORD(wParam);
    for (int i = 0; i < map.count; i++)
        if (map.entries[i].id == id) return map.entries[i].handler(window, id, HIWORD(wParam), lParam);
    return Fallback(map.fallback, window, WM_COMMAND, wParam, lParam);
}
