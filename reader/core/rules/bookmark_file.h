// The reader's bookmarks: the file "bookmarks.ini" beside vellora.cfg. A
// bookmark is a chapter and verse, not a place in the layout, so that it
// holds through a change of font or translation. One line per bookmark, in
// the order the list shows them, written with CR LF:
//
//   bookmark=2:255 The Throne verse
//
// the chapter, ':', the verse, one blank and the name (printable ASCII
// without '=', at most kBookmarkNameMax characters; may be empty). Lines of
// other keys are passed over, so that a later version can add some; a
// damaged line (no such chapter or verse, a bad name) costs only itself.
#pragma once
#include <string>
#include <vector>

extern const char kBookmarkFile[];  // "bookmarks.ini", below AppDir

enum { kBookmarkNameMax = 60, kBookmarksMax = 200 };

struct Bookmark {
    int chapter = 1, verse = 1;
    std::string name;
};

// The bookmarks of a file's bytes; at most kBookmarksMax.
std::vector<Bookmark> ReadBookmarks(const std::string& bytes);
// A bookmark that cannot be written back (no such verse, a bad name) is left out.
std::string FormatBookmarks(const std::vector<Bookmark>& bookmarks);
// A name as the file can keep it: unprintable characters and '=' become
// blanks, blanks at the ends go, and it is cut to kBookmarkNameMax.
std::string BookmarkName(const std::string& typed);

// Atomic (whole_file.h's replace): on failure the old file stays.
bool SaveBookmarks(const char* path, const std::vector<Bookmark>& bookmarks);
// False, with no bookmarks, when the file cannot be read.
bool LoadBookmarks(const char* path, std::vector<Bookmark>* bookmarks);
