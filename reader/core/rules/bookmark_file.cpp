#include "bookmark_file.h"

#include <stdio.h>

#include "go_to_target.h"
#include "key_value_text.h"
#include "whole_file.h"

const char kBookmarkFile[] = "bookmarks.ini";

namespace {

const char kKey[] = "bookmark";

// "2:255 name" or "2:255": the place must be a verse the book has.
bool ParseValue(const std::string& value, Bookmark* bookmark) {
    size_t blank = value.find(' ');
    std::string place = value.substr(0, blank);
    std::string name = blank == std::string::npos ? std::string() : value.substr(blank + 1);
    if (place.find(':') == std::string::npos) return false;
    GoToTarget target = ParseGoToTarget(place.c_str());
    if (target.kind != kGoToVerse) return false;
    if (!name.empty() && !IsSettingText(name, kBookmarkNameMax)) return false;
    bookmark->chapter = target.chapter;
    bookmark->verse = target.verse;
    bookmark->name = name;
    return true;
}

}  // namespace

std::vector<Bookmark> ReadBookmarks(const std::string& bytes) {
    std::vector<Bookmark> bookmarks;
    for (const KeyValueLine& line : ReadKeyValueLines(bytes)) {
        Bookmark bookmark;
        if (line.key == kKey && (int)bookmarks.size() < kBookmarksMax && ParseValue(line.value, &bookmark))
            bookmarks.push_back(bookmark);
    }
    return bookmarks;
}

std::string FormatBookmarks(const std::vector<Bookmark>& bookmarks) {
    std::string text;
    for (const Bookmark& b : bookmarks) {
        char place[32];
        snprintf(place, sizeof place, "%d:%d", b.chapter, b.verse);
        if (ParseGoToTarget(place).kind != kGoToVerse) continue;
        if (!b.name.empty() && !IsSettingText(b.name, kBookmarkNameMax)) continue;
        AddKeyValueLine(&text, kKey, b.name.empty() ? std::string(place) : std::string(place) + " " + b.name);
    }
    return text;
}

std::string BookmarkName(const std::string& typed) {
    std::string name;
    for (char c : typed) name += (c >= 0x20 && c < 0x7F && c != '=') ? c : ' ';
    size_t start = name.find_first_not_of(' ');
    if (start == std::string::npos) return std::string();
    name = name.substr(start, kBookmarkNameMax);
    return name.substr(0, name.find_last_not_of(' ') + 1);
}

bool SaveBookmarks(const char* path, const std::vector<Bookmark>& bookmarks) {
    return ReplaceWholeFile(path, FormatBookmarks(bookmarks));
}

bool LoadBookmarks(const char* path, std::vector<Bookmark>* bookmarks) {
    std::string bytes;
    bookmarks->clear();
    if (!ReadWholeFile(path, &bytes)) return false;
    *bookmarks = ReadBookmarks(bytes);
    return true;
}
