// libFuzzer target: any installer payload is either refused, or every entry
// it names, and every folder made for it, stays below the program folder as
// Windows resolves a path (a part of only dots and spaces, or one ending in a
// dot or space, is changed by Windows and must not pass).
#include <string.h>

#include "fuzz_input.h"
#include "payload_archive.h"

namespace {

bool StaysBelow(const std::string& name) {
    if (name.empty() || name.find(':') != std::string::npos || name.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part.empty() || part.back() == '.' || part.back() == ' ') return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string archive((const char*)data, size);
    std::vector<ArchiveEntry> entries;
    std::string bad;
    ArchiveStatus status = ReadArchive(archive, &entries, &bad);
    if (status != kArchiveOk) return 0;
    size_t end = 0;
    for (const ArchiveEntry& e : entries) {
        FUZZ_CHECK(StaysBelow(e.name));
        FUZZ_CHECK(e.offset <= size && e.size <= size - e.offset && e.offset >= end);
        end = e.offset + e.size;
        for (const std::string& folder : FoldersOfEntry(e.name)) {
            FUZZ_CHECK(StaysBelow(folder));
            FUZZ_CHECK(e.name.compare(0, folder.size() + 1, folder + "\\") == 0);
        }
    }
    FUZZ_CHECK(end == size);
    // What was read writes back as the same archive.
    std::vector<ArchiveFile> files;
    for (const ArchiveEntry& e : entries) files.push_back({e.name, archive.substr(e.offset, e.size)});
    FUZZ_CHECK(WriteArchive(files) == archive);
    return 0;
}
