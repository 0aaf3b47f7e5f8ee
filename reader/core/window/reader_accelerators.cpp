#include "reader_accelerators.h"

#include <vector>

#include "reader_keys.h"

namespace {

// An Alt chord gave a command: the Alt key's release that follows must not
// open the menu bar, as a lone Alt does.
bool AltChordTaken;

bool IsAltRelease(const MSG* message) {
    return (message->message == WM_SYSKEYUP || message->message == WM_KEYUP) && message->wParam == VK_MENU;
}

// The floating windows over the book (the sound bar) take the reader's keys
// too, except where a list or a box of theirs has the keyboard.
bool TakesReaderKeys(HWND root, HWND target, HWND mainWindow, HWND floating) {
    if (root == mainWindow) return true;
    if (!floating || root != floating) return false;
    if (target == floating) return true;
    char className[16] = "";
    GetClassNameA(target, className, sizeof className);
    return lstrcmpiA(className, "Button") == 0;
}

}  // namespace

HACCEL CreateReaderAccelerators() {
    std::vector<ACCEL> table;
    for (size_t i = 0; i < ReaderKeyCount; i++) {
        const ReaderKey& key = ReaderKeys[i];
        BYTE flags = FVIRTKEY;
        if (key.modifiers & kKeyShift) flags |= FSHIFT;
        if (key.modifiers & kKeyControl) flags |= FCONTROL;
        if (key.modifiers & kKeyAlt) flags |= FALT;
        table.push_back({flags, (WORD)key.key, (WORD)key.command});
    }
    return CreateAcceleratorTableA(table.data(), (int)table.size());
}

bool TranslateReaderKey(HWND mainWindow, HWND floating, HACCEL keys, MSG* message) {
    if (!keys || !message->hwnd) return false;
    if (!TakesReaderKeys(GetAncestor(message->hwnd, GA_ROOT), message->hwnd, mainWindow, floating)) return false;
    if (IsAltRelease(message) && AltChordTaken) {
        AltChordTaken = false;
        return true;
    }
    // The book holds the mouse to shape the pointer over it; a window that
    // holds it gets no command of a menu entry from its keys.
    bool keyDown = message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN;
    if (keyDown && GetCapture() == mainWindow) ReleaseCapture();
    if (!TranslateAcceleratorA(mainWindow, keys, message)) return false;
    if (message->message == WM_SYSKEYDOWN) AltChordTaken = true;
    return true;
}
