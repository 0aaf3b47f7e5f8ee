#include "reader_accelerators.h"

#include <vector>

#include "reader_keys.h"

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

bool TranslateReaderKey(HWND mainWindow, HACCEL keys, MSG* message) {
    if (!keys || !message->hwnd || GetAncestor(message->hwnd, GA_ROOT) != mainWindow) return false;
    return TranslateAcceleratorA(mainWindow, keys, message) != 0;
}
