// The installer's payload: a plain run of entries, each a one-byte name
// length, the name (a path below the program folder, folders separated by
// "\"), a four-byte little-endian size and the file's bytes. No header, no
// count: the archive ends after its last entry.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

struct ArchiveFile {
    std::string name;
    std::string bytes;
};

// Where one entry's bytes stand inside the archive.
struct ArchiveEntry {
    std::string name;
    size_t offset;
    uint32_t size;
};

enum ArchiveStatus {
    kArchiveOk = 0,
    kArchiveTruncated,   // cut short inside an entry
    kArchiveBadName,     // empty, or a name that would leave the program folder
};

std::string WriteArchive(const std::vector<ArchiveFile>& files);

// Every entry of the archive, checked before anything is written: a name
// that could reach outside the program folder or an entry cut short makes
// the whole archive unusable. `bad` receives the offending name.
ArchiveStatus ReadArchive(const std::string& archive, std::vector<ArchiveEntry>* entries, std::string* bad = nullptr);

// A name stays below the program folder: not empty, no drive, no leading
// "\" or "/", no part that is empty or ends in a dot or a space (which
// covers "." and ".."), no NUL.
bool IsSafeEntryName(const std::string& name);

// The folders to create for an entry, outermost first: for "a\b\c.txt"
// "a" and "a\b". A separator at the very start makes no folder.
std::vector<std::string> FoldersOfEntry(const std::string& name);
