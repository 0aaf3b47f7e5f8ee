// Every window and dialog procedure hands its messages to a static table of
// handlers; anything not in the table goes to the default procedure.
#pragma once
#include <windows.h>

typedef LRESULT (*MessageHandler)(HWND window, WPARAM wParam, LPARAM lParam);

struct MessageMapEntry {
    UINT message;
    MessageHandler handler;
};

inline LRESULT DispatchMessageMap(const MessageMapEntry* map, size_t count, HWND window, UINT message,
                                  WPARAM wParam, LPARAM lParam) {
    for (size_t i = 0; i < count; i++)
        if (map[i].message == message) return map[i].handler(window, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}
