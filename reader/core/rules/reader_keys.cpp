#include "reader_keys.h"

#include <stdio.h>

// The arrows turn the book the way it lies: the next page of a right-to-left
// book is on the left, so Left turns forward.
const ReaderKey ReaderKeys[] = {
    {kKeyPlain, kKeyLeft, kCommandNextSpread},
    {kKeyPlain, kKeyRight, kCommandPreviousSpread},
    {kKeyPlain, kKeyPageDown, kCommandNextSpread},
    {kKeyPlain, kKeyPageUp, kCommandPreviousSpread},
    {kKeyPlain, kKeySpace, kCommandNextSpread},
    {kKeyShift, kKeySpace, kCommandPreviousSpread},
    {kKeyPlain, kKeyHome, kCommandFirstSpread},
    {kKeyPlain, kKeyEnd, kCommandLastSpread},
    {kKeyControl, kKeyHome, kCommandCloseBook},
    {kKeyControl, 'G', kCommandGoTo},
    {kKeyControl, 'F', kCommandSearch},
    {kKeyPlain, kKeyF3, kCommandFindNext},
    {kKeyShift, kKeyF3, kCommandFindPrevious},
    {kKeyControl, 'C', kCommandCopySpread},
    {kKeyControl, 'P', kCommandPrint},
    {kKeyControl, 'S', kCommandSaveUnderlines},
    {kKeyControl, 'D', kCommandAddBookmark},
    {kKeyControl, 'B', kCommandBookmarks},
    {kKeyAlt, kKeyLeft, kCommandBack},
    {kKeyControl, kKeySpace, kCommandPlayPause},
    {kKeyControl, 'N', kCommandNightPage},
    {kKeyControl, kKeyPlus, kCommandTextLarger},
    {kKeyControl, kKeyAdd, kCommandTextLarger},
    {kKeyControl, kKeyMinus, kCommandTextSmaller},
    {kKeyControl, kKeySubtract, kCommandTextSmaller},
    {kKeyPlain, kKeyF1, kCommandContextHelp},
};
const size_t ReaderKeyCount = sizeof ReaderKeys / sizeof ReaderKeys[0];

namespace {

const char* KeyName(int key, char* letter) {
    switch (key) {
    case kKeyBackspace: return "Backspace";
    case kKeySpace: return "Space";
    case kKeyPageUp: return "Page Up";
    case kKeyPageDown: return "Page Down";
    case kKeyEnd: return "End";
    case kKeyHome: return "Home";
    case kKeyLeft: return "Left";
    case kKeyRight: return "Right";
    case kKeyF1: return "F1";
    case kKeyF3: return "F3";
    case kKeyAdd: return "Num +";
    case kKeySubtract: return "Num -";
    case kKeyPlus: return "+";
    case kKeyMinus: return "-";
    default:
        letter[0] = (char)key;
        letter[1] = 0;
        return letter;
    }
}

}  // namespace

size_t KeyLabel(const ReaderKey& key, char* text, size_t size) {
    char letter[2];
    int length = snprintf(text, size, "%s%s%s%s", key.modifiers & kKeyControl ? "Ctrl+" : "",
                          key.modifiers & kKeyShift ? "Shift+" : "", key.modifiers & kKeyAlt ? "Alt+" : "",
                          KeyName(key.key, letter));
    return length < 0 ? 0 : (size_t)length;
}

const ReaderKey* KeyOfCommand(CommandId command) {
    for (size_t i = 0; i < ReaderKeyCount; i++)
        if (ReaderKeys[i].command == command) return &ReaderKeys[i];
    return 0;
}
