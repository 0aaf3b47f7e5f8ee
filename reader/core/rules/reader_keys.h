// The reader's keys: each key of the main window and the command it gives,
// with the label shown beside the command's menu entry. The window code
// makes its accelerator table from this list.
#pragma once
#include <stddef.h>

#include "command_ids.h"

// Modifier flags (the accelerator's, without window headers).
enum KeyModifier { kKeyPlain = 0, kKeyShift = 1, kKeyControl = 2, kKeyAlt = 4 };

// Virtual-key codes of the keys used here.
enum KeyCode {
    kKeyBackspace = 0x08,
    kKeySpace = 0x20,
    kKeyPageUp = 0x21,
    kKeyPageDown = 0x22,
    kKeyEnd = 0x23,
    kKeyHome = 0x24,
    kKeyLeft = 0x25,
    kKeyRight = 0x27,
    kKeyF1 = 0x70,
    kKeyF3 = 0x72,
    kKeyAdd = 0x6B,       // the keypad's plus
    kKeySubtract = 0x6D,  // the keypad's minus
    kKeyPlus = 0xBB,      // the "=+" key
    kKeyMinus = 0xBD,     // the "-_" key
};

struct ReaderKey {
    int modifiers;  // KeyModifier flags
    int key;        // KeyCode, or an upper-case letter 'A'..'Z'
    CommandId command;
};

extern const ReaderKey ReaderKeys[];
extern const size_t ReaderKeyCount;

// "Ctrl+G", "Shift+F3", "Alt+Left", "Page Down": the key as a menu shows it.
// Returns the text's length; the text is cut to size.
size_t KeyLabel(const ReaderKey& key, char* text, size_t size);

// The first key of a command, or 0 if none gives it.
const ReaderKey* KeyOfCommand(CommandId command);
