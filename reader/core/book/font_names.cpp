#include "font_names.h"

#include <algorithm>

namespace {
const size_t kTableDirectory = 12, kTableRecord = 16, kNameHeader = 6, kNameRecord = 12;
enum { kPlatformUnicode = 0, kPlatformMacintosh = 1, kPlatformWindows = 3 };

unsigned Read16(const std::string& b, size_t at) { return (unsigned char)b[at] << 8 | (unsigned char)b[at + 1]; }
unsigned long Read32(const std::string& b, size_t at) { return (unsigned long)Read16(b, at) << 16 | Read16(b, at + 2); }

// The name as the record's platform stores it.
std::string Encoded(const std::string& ascii, unsigned platform) {
    if (platform == kPlatformMacintosh) return ascii;
    std::string wide;
    for (char c : ascii) {
        wide.push_back('\0');
        wide.push_back(c);
    }
    return wide;
}
}  // namespace

int RenameFontFamily(std::string* font, const std::string& from, const std::string& to) {
    std::string& b = *font;
    if (from.empty() || from.size() != to.size() || b.size() < kTableDirectory) return 0;
    unsigned tables = Read16(b, 4);
    if (b.size() < kTableDirectory + (size_t)tables * kTableRecord) return 0;
    size_t name = 0, nameLength = 0;
    for (unsigned t = 0; t < tables; t++) {
        size_t record = kTableDirectory + (size_t)t * kTableRecord;
        if (b.compare(record, 4, "name") == 0) {
            name = Read32(b, record + 8);
            nameLength = Read32(b, record + 12);
        }
    }
    if (!name || name > b.size() || nameLength > b.size() - name || nameLength < kNameHeader) return 0;
    unsigned count = Read16(b, name + 2);
    size_t strings = name + Read16(b, name + 4);
    if (kNameHeader + (size_t)count * kNameRecord > nameLength) return 0;
    int changed = 0;
    for (unsigned r = 0; r < count; r++) {
        size_t record = name + kNameHeader + (size_t)r * kNameRecord;
        unsigned platform = Read16(b, record);
        if (platform != kPlatformUnicode && platform != kPlatformMacintosh && platform != kPlatformWindows) continue;
        size_t length = Read16(b, record + 8), start = strings + Read16(b, record + 10);
        if (start > name + nameLength || length > name + nameLength - start) continue;
        std::string old = Encoded(from, platform), fresh = Encoded(to, platform);
        bool found = false;
        auto end = b.begin() + start + length;
        for (auto at = std::search(b.begin() + start, end, old.begin(), old.end()); at != end;
             at = std::search(at + old.size(), end, old.begin(), old.end())) {
            std::copy(fresh.begin(), fresh.end(), at);
            found = true;
        }
        changed += found ? 1 : 0;
    }
    return changed;
}
