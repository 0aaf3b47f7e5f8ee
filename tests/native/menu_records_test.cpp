// The menu resource "RCDATA_TAVMENU": the reader's records, their binary
// layout, and reading back whole, damaged and cut-short lists.
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "menu_records.h"

namespace {

std::vector<uint8_t> Encode(const MenuRecord* records, int count) {
    int size = EncodeMenuRecords(records, count, nullptr, 0);
    EXPECT_GT(size, 0);
    std::vector<uint8_t> bytes(size > 0 ? size : 0);
    EXPECT_EQ(EncodeMenuRecords(records, count, bytes.data(), bytes.size()), size);
    return bytes;
}

std::vector<uint8_t> Encode(const std::vector<MenuRecord>& records) {
    return Encode(records.data(), (int)records.size());
}

std::vector<uint8_t> ShippedBytes() { return Encode(kMenuRecords, kShippedMenuRecords); }

// Parses from a heap block of exactly `size` bytes, so that the sanitizer
// build sees any read past the end.
int ParseExact(const uint8_t* data, size_t size, MenuItem* items, int maxItems) {
    std::vector<uint8_t> copy(data, data + size);
    copy.shrink_to_fit();
    return ParseMenuRecords(copy.data(), size, items, maxItems);
}

// Where `what` (size bytes) first stands in bytes, or 0.
const uint8_t* Find(const std::vector<uint8_t>& bytes, const void* what, size_t size) {
    for (size_t at = 0; at + size <= bytes.size(); at++)
        if (memcmp(bytes.data() + at, what, size) == 0) return bytes.data() + at;
    return nullptr;
}

std::string TextOf(const MenuRecord& r) { return r.text ? r.text : ""; }

void ExpectSameRecord(const MenuItem& item, const MenuRecord& r, int index) {
    EXPECT_EQ(item.kind, r.kind) << "record " << index;
    EXPECT_EQ(item.commandId, r.commandId) << "record " << index;
    EXPECT_EQ(item.bitmapId, r.bitmapId) << "record " << index;
    EXPECT_EQ(item.reserved, 0u) << "record " << index;
    EXPECT_EQ(item.picture, nullptr) << "record " << index;
    if (r.kind == kMenuSeparator || r.kind == kMenuNestedEnd)
        EXPECT_STREQ(item.text, "") << "record " << index;
    else
        EXPECT_EQ(std::string(item.text), TextOf(r)) << "record " << index;
}

MenuItem Items[kMaxMenuItems + 50];

TEST(MenuRecords, ShippedTableHasEightPopupsAndEndsWithTheEndRecord) {
    EXPECT_EQ(kMenuRecords[kShippedMenuRecords - 1].kind, kMenuEnd);
    int popups = 0, separators = 0, commands = 0;
    for (int i = 0; i < kShippedMenuRecords - 1; i++) {
        const MenuRecord& r = kMenuRecords[i];
        switch (r.kind) {
        case kMenuPopup:
            EXPECT_EQ(r.commandId, popups) << "popup " << TextOf(r);
            popups++;
            break;
        case kMenuSeparator:
            EXPECT_EQ(r.bitmapId, 0) << "record " << i;
            separators++;
            break;
        case kMenuCommand:
            EXPECT_GE(r.commandId, 50000) << "record " << i;
            EXPECT_LE(r.commandId, 50701) << "record " << i;
            EXPECT_GE(r.bitmapId, 1000) << "record " << i;
            EXPECT_LE(r.bitmapId, 1065) << "record " << i;
            commands++;
            break;
        default:
            ADD_FAILURE() << "unexpected kind " << (int)r.kind << " at " << i;
        }
    }
    EXPECT_EQ(popups, 8);
    EXPECT_EQ(separators, 11);
    EXPECT_EQ(commands, 42);
    EXPECT_EQ(kMenuRecords[0].kind, kMenuPopup);
}

TEST(MenuRecords, ShippedListReadsBackWhole) {
    std::vector<uint8_t> bytes = ShippedBytes();
    int n = ParseExact(bytes.data(), bytes.size(), Items, kMaxMenuItems);
    ASSERT_EQ(n, kShippedMenuEntries);
    EXPECT_EQ(n, 61);
    for (int i = 0; i < n; i++) ExpectSameRecord(Items[i], kMenuRecords[i], i);
}

TEST(MenuRecords, ShippedBytesFollowTheLayout) {
    std::vector<uint8_t> bytes = ShippedBytes();
    size_t expected = 0;
    for (int i = 0; i < kShippedMenuRecords; i++) {
        const MenuRecord& r = kMenuRecords[i];
        expected += 8;
        if (r.kind == kMenuSeparator) expected += 2;
        else if (r.kind != kMenuEnd) expected += strlen(r.text) + 1;
    }
    ASSERT_EQ(bytes.size(), expected);

    // "File", popup 0, picture 1003 = 0x03EB.
    const uint8_t file[] = {0, 0, 0, 0, 0xEB, 0x03, 0, 0, 'F', 'i', 'l', 'e', 0};
    ASSERT_GE(bytes.size(), sizeof file);
    EXPECT_EQ(0, memcmp(bytes.data(), file, sizeof file));
    // "Open underlines", 50000 = 0xC350, picture 1000 = 0x03E8.
    const uint8_t open[] = {1, 0, 0x50, 0xC3, 0xE8, 0x03, 0, 0, 'O', 'p', 'e', 'n', ' '};
    EXPECT_EQ(0, memcmp(bytes.data() + sizeof file, open, sizeof open));
    // The list closes with the 8-byte end record: "About" and its NUL before it.
    const uint8_t tail[] = {'A', 'b', 'o', 'u', 't', 0, 30, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, memcmp(bytes.data() + bytes.size() - sizeof tail, tail, sizeof tail));
    // The first separator: kind 2, id 0, picture 0 and two reserved bytes.
    const char* afterSave = "SaveAs underlines";
    const uint8_t* at = Find(bytes, afterSave, strlen(afterSave) + 1);
    ASSERT_NE(at, nullptr);
    const uint8_t separator[] = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(0, memcmp(at + strlen(afterSave) + 1, separator, sizeof separator));
    // The trailing space of the copy entry is part of its text.
    const char copy[] = "Copy Qur'an (on a file) ";
    EXPECT_NE(Find(bytes, copy, sizeof copy), nullptr);
}

struct Entry {
    int kind;
    unsigned id;
    const char* text;
    unsigned bitmap;
};

struct PopupCase {
    const char* popup;
    unsigned index;
    unsigned bitmap;
    std::vector<Entry> entries;
};

TEST(MenuRecords, PopupsHoldTheirEntriesInOrder) {
    const Entry sep = {kMenuSeparator, 0, "", 0};
    const PopupCase cases[] = {
        {"File", 0, 1003,
         {{1, 50000, "Open underlines", 1000}, {1, 50001, "Save underlines", 1051},
          {1, 50002, "SaveAs underlines", 1051}, sep, {1, 50003, "Options", 1033},
          {1, 50004, "Translations", 1038}, sep, {1, 50005, "Print Setup", 1007},
          {1, 50006, "Print", 1001}, sep, {1, 50007, "Exit", 1029}}},
        {"Edit", 1, 1025,
         {{1, 50101, "Copy right page", 1024}, {1, 50100, "Copy left page", 1024},
          {1, 50102, "Copy both page", 1024}, {1, 50103, "Copy chapter", 1024}, sep,
          {1, 50104, "Copy Underlined text", 1024}, sep,
          {1, 50105, "Copy Qur'an (on a file) ", 1022}}},
        {"View", 2, 1005,
         {{1, 50200, "Tool bar", 1006}, {1, 50201, "Sound bar", 1006},
          {1, 50203, "Night page", 1006}, sep,
          {1, 50202, "The names of Allah (SWT)", 1039}}},
        {"Qu'ran", 3, 1035,
         {{1, 50400, "Jump to page", 1026}, {1, 50401, "Jump to chapter", 1031},
          {1, 50402, "Jump to underline", 1030}, sep, {1, 50404, "Go to", 1026}, {1, 50425, "Back", 1026}, sep,
          {1, 50426, "Add bookmark", 1030}, {1, 50427, "Bookmarks", 1030}, sep,
          {1, 50403, "Create The Qu'ran HTML pages", 1035}}},
        {"Sound", 4, 1060,
         {{1, 50500, "Play", 1021}, {1, 50501, "Pause", 1021}, {1, 50502, "Continue", 1021},
          {1, 50505, "Play / Pause", 1021},
          {1, 50503, "Turn off", 1004}, {1, 50504, "Options / Select", 1021}}},
        {"Tools", 5, 1037,
         {{1, 50300, "Font", 1050}, {1, 50301, "Search", 1032}, {1, 50304, "Find next", 1032},
          {1, 50305, "Find previous", 1032}, {1, 50302, "Page image", 1020}, sep,
          {1, 50303, "Islamic Prayers", 1065}}},
        {"Window", 6, 1002, {{1, 50600, "Normal", 1002}, {1, 50601, "Full screen", 1002}}},
        {"Help", 7, 1010, {{1, 50701, "Help Topics", 1010}, sep, {1, 50700, "About", 1061}}},
    };
    std::vector<uint8_t> bytes = ShippedBytes();
    int n = ParseExact(bytes.data(), bytes.size(), Items, kMaxMenuItems);
    ASSERT_EQ(n, 61);
    int at = 0;
    for (const PopupCase& c : cases) {
        ASSERT_LT(at, n) << c.popup;
        EXPECT_EQ(Items[at].kind, kMenuPopup) << c.popup;
        EXPECT_STREQ(Items[at].text, c.popup);
        EXPECT_EQ(Items[at].commandId, c.index) << c.popup;
        EXPECT_EQ(Items[at].bitmapId, c.bitmap) << c.popup;
        at++;
        for (size_t e = 0; e < c.entries.size(); e++, at++) {
            ASSERT_LT(at, n) << c.popup << " entry " << e;
            const Entry& want = c.entries[e];
            EXPECT_EQ(Items[at].kind, want.kind) << c.popup << " entry " << e;
            EXPECT_EQ(Items[at].commandId, want.id) << c.popup << " entry " << e;
            EXPECT_STREQ(Items[at].text, want.text) << c.popup << " entry " << e;
            EXPECT_EQ(Items[at].bitmapId, want.bitmap) << c.popup << " entry " << e;
        }
    }
    EXPECT_EQ(at, 61);
}

TEST(MenuRecords, NestedPopupsSeparatorsAndEmptyTexts) {
    const std::vector<MenuRecord> records = {
        {kMenuPopup, 0, 1003, "Top"},
        {kMenuNestedPopup, 9, 1005, ""},      // no text: the next record follows the header
        {kMenuCommand, 50010, 1000, nullptr},  // kind 1 right after an empty text
        {kMenuCommand, 50011, 1001, "Inner"},
        {kMenuSeparator, 0, 0, "ignored"},
        {kMenuNestedEnd, 0, 0, nullptr},
        {kMenuCommand, 50012, 1002, ""},  // followed by kind 0, a NUL byte
        {kMenuPopup, 1, 1004, ""},
        {kMenuNestedPopup, 10, 0, "Sub"},
        {kMenuNestedEnd, 0, 0, nullptr},
        {kMenuCommand, 50013, 1006, "Last"},
        {kMenuEnd, 0, 0, nullptr},
    };
    std::vector<uint8_t> bytes = Encode(records);
    EXPECT_EQ(bytes.size(), size_t(12 * 8 + 4 + 6 + 2 + 2 + 4 + 2 + 5));
    int n = ParseExact(bytes.data(), bytes.size(), Items, kMaxMenuItems);
    ASSERT_EQ(n, 11);
    for (int i = 0; i < n; i++) ExpectSameRecord(Items[i], records[i], i);
    // The separator's text is never written.
    EXPECT_EQ(Find(bytes, "ignored", 7), nullptr);
}

TEST(MenuRecords, EmptyTextAtTheVeryEndIsAWholeRecord) {
    const MenuRecord records[] = {{kMenuCommand, 50000, 1000, "A"}, {kMenuCommand, 50001, 1001, ""}};
    std::vector<uint8_t> bytes = Encode(records, 2);
    ASSERT_EQ(bytes.size(), 8u + 2 + 8);
    ASSERT_EQ(ParseExact(bytes.data(), bytes.size(), Items, kMaxMenuItems), 2);
    EXPECT_EQ(Items[1].commandId, 50001u);
    EXPECT_STREQ(Items[1].text, "");
}

TEST(MenuRecords, KindsWithoutMeaningStillCarryAText) {
    const MenuRecord records[] = {{5, 7, 8, "Odd"}, {kMenuCommand, 50000, 1000, "Next"}, {kMenuEnd, 0, 0, nullptr}};
    std::vector<uint8_t> bytes = Encode(records, 3);
    ASSERT_EQ(ParseExact(bytes.data(), bytes.size(), Items, kMaxMenuItems), 2);
    EXPECT_EQ(Items[0].kind, 5);
    EXPECT_STREQ(Items[0].text, "Odd");
    EXPECT_STREQ(Items[1].text, "Next");
}

TEST(MenuRecords, AtMostOneHundredRecordsAreRead) {
    struct { int entries; int maxItems; int expected; } cases[] = {
        {99, kMaxMenuItems, 99},  {100, kMaxMenuItems, 100}, {101, kMaxMenuItems, 100},
        {120, kMaxMenuItems + 50, 100}, {120, 10, 10},       {51, 0, 0},
        {51, -3, 0},
    };
    for (auto& c : cases) {
        std::vector<MenuRecord> records;
        static char texts[150][24];
        for (int i = 0; i < c.entries; i++) {
            snprintf(texts[i], sizeof texts[i], "Entry %d", i);
            records.push_back({kMenuCommand, (uint16_t)(50000 + i), 1000, texts[i]});
        }
        records.push_back({kMenuEnd, 0, 0, nullptr});
        std::vector<uint8_t> bytes = Encode(records);
        memset(Items, 0xAB, sizeof Items);
        int n = ParseExact(bytes.data(), bytes.size(), Items, c.maxItems);
        EXPECT_EQ(n, c.expected) << c.entries << " entries, room for " << c.maxItems;
        for (int i = 0; i < n; i++) EXPECT_STREQ(Items[i].text, texts[i]);
        // Nothing is written past the items read.
        EXPECT_EQ(Items[n].kind, 0xAB) << c.entries << " entries";
    }
}

TEST(MenuRecords, TheEndRecordStopsTheReading) {
    std::vector<MenuRecord> records(kMenuRecords, kMenuRecords + kShippedMenuRecords);
    records.push_back({kMenuCommand, 50900, 1000, "After the end"});
    records.push_back({kMenuEnd, 0, 0, nullptr});
    // The writer stops at the first end record as well.
    std::vector<uint8_t> written = Encode(records);
    EXPECT_EQ(written, ShippedBytes());

    std::vector<uint8_t> bytes = ShippedBytes();
    std::vector<MenuRecord> more = {{kMenuCommand, 50900, 1000, "After the end"}, {kMenuEnd, 0, 0, nullptr}};
    std::vector<uint8_t> tail = Encode(more);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    EXPECT_EQ(ParseExact(bytes.data(), bytes.size(), Items, kMaxMenuItems), 61);
}

TEST(MenuRecords, ListWithoutTheEndRecordReadsToTheLastWholeRecord) {
    std::vector<uint8_t> bytes = Encode(kMenuRecords, kShippedMenuEntries);
    int n = ParseExact(bytes.data(), bytes.size(), Items, kMaxMenuItems);
    ASSERT_EQ(n, 61);
    for (int i = 0; i < n; i++) ExpectSameRecord(Items[i], kMenuRecords[i], i);

    // A text with no NUL before the end of the data drops its record.
    bytes.insert(bytes.end(), {1, 0, 0x50, 0xC3, 0xE8, 0x03, 0, 0, 'O', 'p', 'e', 'n'});
    EXPECT_EQ(ParseExact(bytes.data(), bytes.size(), Items, kMaxMenuItems), 61);
}

TEST(MenuRecords, EveryCutOfTheShippedListGivesAPartialResult) {
    std::vector<uint8_t> bytes = ShippedBytes();
    // Where each record ends.
    size_t ends[kShippedMenuRecords];
    size_t at = 0;
    for (int i = 0; i < kShippedMenuRecords; i++) {
        at += EncodeMenuRecords(&kMenuRecords[i], 1, nullptr, 0);
        ends[i] = at;
    }
    ASSERT_EQ(at, bytes.size());
    int last = 0;
    for (size_t size = 0; size <= bytes.size(); size++) {
        memset(Items, 0, sizeof Items);
        int n = ParseExact(bytes.data(), size, Items, kMaxMenuItems);
        int whole = 0;
        while (whole < kShippedMenuEntries && ends[whole] <= size) whole++;
        // Every whole record is read; one more when the cut falls right
        // after a header, which reads as a record without text.
        ASSERT_GE(n, whole) << size;
        ASSERT_LE(n, whole + 1) << size;
        ASSERT_LE(n, kShippedMenuEntries) << size;
        last = n;
        for (int i = 0; i + 1 < n; i++) ExpectSameRecord(Items[i], kMenuRecords[i], i);
        if (n > 0) {
            const MenuItem& item = Items[n - 1];
            const MenuRecord& want = kMenuRecords[n - 1];
            EXPECT_EQ(item.kind, want.kind) << size;
            EXPECT_EQ(item.commandId, want.commandId) << size;
            EXPECT_EQ(item.bitmapId, want.bitmapId) << size;
            if (item.text[0]) {
                EXPECT_STREQ(item.text, want.text) << size;
            } else if (want.kind != kMenuSeparator) {
                EXPECT_EQ(n, whole + 1) << size;
            }
        }
    }
    EXPECT_EQ(last, kShippedMenuEntries);
    // Short of the end record's last byte, all entries are still there.
    EXPECT_EQ(ParseExact(bytes.data(), bytes.size() - 1, Items, kMaxMenuItems), 61);
    EXPECT_EQ(ParseExact(bytes.data(), 7, Items, kMaxMenuItems), 0);
    EXPECT_EQ(ParseMenuRecords(nullptr, 0, Items, kMaxMenuItems), 0);
}

TEST(MenuRecords, DamagedDataNeverReadsPastTheEnd) {
    std::vector<uint8_t> shipped = ShippedBytes();
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int round = 0; round < 3000; round++) {
        std::vector<uint8_t> bytes = shipped;
        if (round % 3 == 0) {
            // Random bytes, mostly small ones so that kinds and NULs turn up.
            bytes.resize(next() % 1200);
            for (uint8_t& b : bytes) b = (uint8_t)(next() % 4 ? next() % 32 : next() % 256);
        } else {
            // The shipped list with a few bytes changed and cut somewhere.
            for (int k = 0; k < 1 + round % 7; k++) bytes[next() % bytes.size()] = (uint8_t)next();
            bytes.resize(next() % (bytes.size() + 1));
        }
        int n = ParseExact(bytes.data(), bytes.size(), Items, kMaxMenuItems);
        ASSERT_GE(n, 0);
        ASSERT_LE(n, kMaxMenuItems);
        for (int i = 0; i < n; i++) ASSERT_LT(strlen(Items[i].text), (size_t)kMenuTextField);
    }
}

TEST(MenuRecords, LongTextsAreCutInTheItemButSkippedWhole) {
    std::string longText(300, 'L');
    const MenuRecord records[] = {
        {kMenuCommand, 50000, 1000, longText.c_str()}, {kMenuCommand, 50001, 1001, "Short"}, {kMenuEnd, 0, 0, nullptr}};
    std::vector<uint8_t> bytes = Encode(records, 3);
    ASSERT_EQ(ParseExact(bytes.data(), bytes.size(), Items, kMaxMenuItems), 2);
    EXPECT_EQ(std::string(Items[0].text), longText.substr(0, kMenuTextField - 1));
    EXPECT_STREQ(Items[1].text, "Short");
    EXPECT_EQ(Items[1].commandId, 50001u);
}

TEST(MenuRecords, WriterRefusesWhatCannotBeRead) {
    uint8_t small[20];
    EXPECT_EQ(EncodeMenuRecords(kMenuRecords, kShippedMenuRecords, small, sizeof small), -1);
    std::vector<uint8_t> bytes = ShippedBytes();
    EXPECT_EQ(EncodeMenuRecords(kMenuRecords, kShippedMenuRecords, bytes.data(), bytes.size() - 1), -1);
    EXPECT_EQ(EncodeMenuRecords(kMenuRecords, kShippedMenuRecords, bytes.data(), bytes.size()), (int)bytes.size());
    const MenuRecord tab[] = {{kMenuCommand, 50000, 1000, "\tTabbed"}};
    EXPECT_EQ(EncodeMenuRecords(tab, 1, nullptr, 0), -2);
    EXPECT_EQ(EncodeMenuRecords(kMenuRecords, 0, nullptr, 0), 0);
}

}  // namespace
