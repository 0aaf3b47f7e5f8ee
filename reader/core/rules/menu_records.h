// The main window's menu as a list of binary records: the custom resource
// "RCDATA_TAVMENU" (type 10) that the menu is built from at start-up.
//
// A record is an 8-byte header, little-endian:
//   0  kind (8 bits)             1  reserved, 0 (8 bits)
//   2  command id (16 bits; a top-level popup carries its index 0..7)
//   4  bitmap id of the entry's picture (16 bits; 0 for separators)
//   6  reserved, 0 (16 bits)
// followed by
//   kinds 2 and 11: two reserved bytes, no text;
//   kind 30:        nothing, the list ends here;
//   any other kind: the entry text, NUL-terminated. An empty text takes no
//                   byte at all, so the next record starts right after the
//                   header. A text therefore never starts with a byte below
//                   0x20 (every kind is one), and such a byte right after the
//                   header means the record has no text.
// No window calls here: the reader, the resource tool and the tests share it.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum MenuRecordKind {
    kMenuPopup = 0,         // a new drop-down menu in the menu bar
    kMenuCommand = 1,       // an entry of the current popup
    kMenuSeparator = 2,
    kMenuNestedPopup = 10,  // a popup inside the current one; becomes current
    kMenuNestedEnd = 11,    // back to the parent popup
    kMenuEnd = 30,          // end of the list
};

enum {
    kMenuRecordHeader = 8,
    kMenuReservedTail = 2,     // after the header of kinds 2 and 11
    kMaxMenuItems = 100,       // records read at most
    kMenuTextField = 100,      // an item's text, NUL included
    kShippedMenuRecords = 62,  // the reader's list, end record included
    kShippedMenuEntries = 61,  // the same before the end record
};

// One record of a list to encode.
struct MenuRecord {
    uint8_t kind;
    uint16_t commandId;
    uint16_t bitmapId;
    const char* text;  // 0 or "" for none; ignored for kinds 2, 11 and 30
};

// One record as read back: an item of the menu's table. The table lives as
// long as the menu; an item's address is the owner-draw data of its entry.
struct MenuItem {
    uint8_t kind;
    uint32_t commandId;
    uint32_t bitmapId;
    uint32_t reserved;
    char text[kMenuTextField];  // "" when the record has none; longer texts are cut
    void* picture;              // the entry's picture handle, 0 until it is loaded
};

// The reader's menu: 8 popups and their entries, then the end record.
extern const MenuRecord kMenuRecords[kShippedMenuRecords];

// Writes records[0..count-1] in the resource layout; an end record is the last
// one written. Returns the number of bytes of the list, which with buffer 0
// is only measured; -1 when capacity is too small (nothing useful written),
// -2 when a text starts with a byte below 0x20 (it would read back as none).
int EncodeMenuRecords(const MenuRecord* records, int count, uint8_t* buffer, size_t capacity);

// Reads records from offset 0 into items, at most maxItems and never more
// than kMaxMenuItems, up to the end record, never touching a byte at or past
// size. A record cut short by the end of the data is dropped and ends the
// reading. Returns the number of items filled: the entries before the end
// record (kShippedMenuEntries for the reader's resource).
int ParseMenuRecords(const void* bytes, size_t size, MenuItem* items, int maxItems);
