#include "menu_records.h"

#include <string.h>

#include "command_ids.h"

namespace {

const MenuRecord Separator = {kMenuSeparator, 0, 0, 0};

void Put16(uint8_t* p, uint16_t v) {
    p[0] = (uint8_t)(v & 0xFF);
    p[1] = (uint8_t)(v >> 8);
}

uint16_t Get16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }

int HasTail(uint8_t kind) { return kind == kMenuSeparator || kind == kMenuNestedEnd; }

// A text byte can never be taken for the kind byte of the next record.
int StartsText(uint8_t c) { return c >= 0x20; }

}  // namespace

const MenuRecord kMenuRecords[kShippedMenuRecords] = {
    {kMenuPopup, 0, 1003, "File"},
    {kMenuCommand, kCommandOpenUnderlines, 1000, "Open underlines"},
    {kMenuCommand, kCommandSaveUnderlines, 1051, "Save underlines"},
    {kMenuCommand, kCommandSaveUnderlinesAs, 1051, "SaveAs underlines"},
    Separator,
    {kMenuCommand, kCommandOptions, 1033, "Options"},
    {kMenuCommand, kCommandTranslations, 1038, "Translations"},
    Separator,
    {kMenuCommand, kCommandPrintSetup, 1007, "Print Setup"},
    {kMenuCommand, kCommandPrint, 1001, "Print"},
    Separator,
    {kMenuCommand, kCommandExit, 1029, "Exit"},

    {kMenuPopup, 1, 1025, "Edit"},
    {kMenuCommand, kCommandCopyRightPage, 1024, "Copy right page"},
    {kMenuCommand, kCommandCopyLeftPage, 1024, "Copy left page"},
    {kMenuCommand, kCommandCopySpread, 1024, "Copy both page"},
    {kMenuCommand, kCommandCopyChapter, 1024, "Copy chapter"},
    Separator,
    {kMenuCommand, kCommandCopyUnderlined, 1024, "Copy Underlined text"},
    Separator,
    {kMenuCommand, kCommandCopyQuranToFile, 1022, "Copy Qur'an (on a file) "},

    {kMenuPopup, 2, 1005, "View"},
    {kMenuCommand, kCommandToolbar, 1006, "Tool bar"},
    {kMenuCommand, kCommandSoundBar, 1006, "Sound bar"},
    {kMenuCommand, kCommandNightPage, 1006, "Night page"},
    Separator,
    {kMenuCommand, kCommandNamesOfAllah, 1039, "The names of Allah (SWT)"},

    {kMenuPopup, 3, 1035, "Qu'ran"},
    {kMenuCommand, kCommandJumpToPage, 1026, "Jump to page"},
    {kMenuCommand, kCommandJumpToChapter, 1031, "Jump to chapter"},
    {kMenuCommand, kCommandJumpToUnderline, 1030, "Jump to underline"},
    Separator,
    {kMenuCommand, kCommandGoTo, 1026, "Go to"},
    {kMenuCommand, kCommandBack, 1026, "Back"},
    Separator,
    {kMenuCommand, kCommandAddBookmark, 1030, "Add bookmark"},
    {kMenuCommand, kCommandBookmarks, 1030, "Bookmarks"},
    Separator,
    {kMenuCommand, kCommandHtmlPages, 1035, "Create The Qu'ran HTML pages"},

    {kMenuPopup, 4, 1060, "Sound"},
    {kMenuCommand, kCommandPlay, 1021, "Play"},
    {kMenuCommand, kCommandPause, 1021, "Pause"},
    {kMenuCommand, kCommandContinue, 1021, "Continue"},
    {kMenuCommand, kCommandPlayPause, 1021, "Play / Pause"},
    {kMenuCommand, kCommandSoundOff, 1004, "Turn off"},
    {kMenuCommand, kCommandSoundLists, 1021, "Options / Select"},

    {kMenuPopup, 5, 1037, "Tools"},
    {kMenuCommand, kCommandFont, 1050, "Font"},
    {kMenuCommand, kCommandSearch, 1032, "Search"},
    {kMenuCommand, kCommandFindNext, 1032, "Find next"},
    {kMenuCommand, kCommandFindPrevious, 1032, "Find previous"},
    {kMenuCommand, kCommandPageImage, 1020, "Page image"},
    Separator,
    {kMenuCommand, kCommandPrayers, 1065, "Islamic Prayers"},

    {kMenuPopup, 6, 1002, "Window"},
    {kMenuCommand, kCommandNormalView, 1002, "Normal"},
    {kMenuCommand, kCommandFullScreen, 1002, "Full screen"},

    {kMenuPopup, 7, 1010, "Help"},
    {kMenuCommand, kCommandHelpTopics, 1010, "Help Topics"},
    Separator,
    {kMenuCommand, kCommandAbout, 1061, "About"},

    {kMenuEnd, 0, 0, 0},
};

int EncodeMenuRecords(const MenuRecord* records, int count, uint8_t* buffer, size_t capacity) {
    size_t at = 0;
    for (int i = 0; i < count; i++) {
        const MenuRecord& r = records[i];
        const char* text = 0;
        size_t length = kMenuRecordHeader;
        if (HasTail(r.kind)) {
            length += kMenuReservedTail;
        } else if (r.kind != kMenuEnd && r.text && r.text[0]) {
            if (!StartsText((uint8_t)r.text[0])) return -2;
            text = r.text;
            length += strlen(text) + 1;
        }
        if (buffer) {
            if (length > capacity - at) return -1;  // at never passes capacity
            uint8_t* p = buffer + at;
            memset(p, 0, kMenuRecordHeader);
            p[0] = r.kind;
            Put16(p + 2, r.commandId);
            Put16(p + 4, r.bitmapId);
            if (HasTail(r.kind))
                memset(p + kMenuRecordHeader, 0, kMenuReservedTail);
            else if (text)
                memcpy(p + kMenuRecordHeader, text, length - kMenuRecordHeader);
        }
        at += length;
        if (r.kind == kMenuEnd) break;
    }
    return (int)at;
}

int ParseMenuRecords(const void* bytes, size_t size, MenuItem* items, int maxItems) {
    const uint8_t* data = (const uint8_t*)bytes;
    if (!data || !items) return 0;
    int limit = maxItems < kMaxMenuItems ? maxItems : kMaxMenuItems;
    int count = 0;
    size_t at = 0;
    // Every step below compares a length with what is left (size - at), so
    // no sum can pass the end of the data.
    while (count < limit && size - at >= kMenuRecordHeader) {
        const uint8_t* p = data + at;
        uint8_t kind = p[0];
        if (kind == kMenuEnd) break;
        size_t next = at + kMenuRecordHeader;
        const char* text = 0;
        size_t textLength = 0;
        if (HasTail(kind)) {
            if (size - next < kMenuReservedTail) break;
            next += kMenuReservedTail;
        } else if (next < size && StartsText(data[next])) {
            const void* nul = memchr(data + next, 0, size - next);
            if (!nul) break;  // the text runs off the end
            text = (const char*)(data + next);
            textLength = (size_t)((const uint8_t*)nul - (data + next));
            next += textLength + 1;
        }
        MenuItem& item = items[count];
        item.kind = kind;
        item.commandId = Get16(p + 2);
        item.bitmapId = Get16(p + 4);
        item.reserved = Get16(p + 6);
        if (textLength > kMenuTextField - 1) textLength = kMenuTextField - 1;
        if (text) memcpy(item.text, text, textLength);
        item.text[textLength] = 0;
        item.picture = 0;
        count++;
        at = next;
    }
    return count;
}
