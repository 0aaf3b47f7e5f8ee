#include "shaped_widths.h"

#include <string.h>

#include "whole_file.h"

namespace {
const char kMagic[] = "VWID";
const unsigned kVersion = 1;
const size_t kHeaderWords = 4;   // version, font size, font checksum, size count

unsigned ReadU32(const std::string& b, size_t at) {
    return (unsigned char)b[at] | (unsigned char)b[at + 1] << 8 | (unsigned char)b[at + 2] << 16 |
           (unsigned)(unsigned char)b[at + 3] << 24;
}
int ReadU16(const std::string& b, size_t at) { return (unsigned char)b[at] | (unsigned char)b[at + 1] << 8; }
void PutU32(std::string* b, unsigned v) {
    for (int i = 0; i < 4; i++) b->push_back((char)(v >> (8 * i) & 0xFF));
}
void PutU16(std::string* b, int v) {
    b->push_back((char)(v & 0xFF));
    b->push_back((char)(v >> 8 & 0xFF));
}
}  // namespace

unsigned FontChecksum(const std::string& fontBytes) {
    unsigned hash = 2166136261u;
    for (unsigned char c : fontBytes) hash = (hash ^ c) * 16777619u;
    return hash;
}

bool ShapedWidthTable::Load(const char* path, unsigned fontSize, unsigned fontChecksum) {
    bytes_.clear();
    sizes_.clear();
    runs_.clear();
    std::string b;
    if (!ReadWholeFile(path, &b)) return false;
    size_t at = 4 + 4 * kHeaderWords;
    if (b.size() < at || memcmp(b.data(), kMagic, 4) != 0 || ReadU32(b, 4) != kVersion || ReadU32(b, 8) != fontSize ||
        ReadU32(b, 12) != fontChecksum)
        return false;
    unsigned sizeCount = ReadU32(b, 16);
    if (sizeCount == 0 || sizeCount > kMaxWidthTableSizes || b.size() < at + 2 * sizeCount + 4) return false;
    std::vector<int> sizes;
    for (unsigned s = 0; s < sizeCount; s++, at += 2) sizes.push_back(ReadU16(b, at));
    unsigned runCount = ReadU32(b, at);
    at += 4;
    // Each run takes its length byte, a byte at least and its widths: a
    // count the file cannot hold is refused before anything is reserved.
    if (runCount > (b.size() - at) / (2 + 2 * sizeCount)) return false;
    std::vector<unsigned> runs;
    runs.reserve(runCount);
    std::string_view previous;
    for (unsigned r = 0; r < runCount; r++) {
        if (at >= b.size()) return false;
        size_t length = (unsigned char)b[at];
        if (length == 0 || b.size() - at - 1 < length + 2 * sizeCount) return false;
        std::string_view run(b.data() + at + 1, length);
        if (r > 0 && !(previous < run)) return false;   // out of order, or twice
        previous = run;
        runs.push_back((unsigned)at);
        at += 1 + length + 2 * sizeCount;
    }
    if (at != b.size()) return false;
    bytes_ = std::move(b);
    sizes_ = std::move(sizes);
    runs_ = std::move(runs);
    return true;
}

bool ShapedWidthTable::Find(const char* text, int length, int em, int* width) const {
    if (runs_.empty() || length <= 0) return false;
    size_t s = 0;
    while (s < sizes_.size() && sizes_[s] != em) s++;
    if (s == sizes_.size()) return false;
    std::string_view wanted(text, (size_t)length);
    size_t low = 0, high = runs_.size();
    while (low < high) {
        size_t middle = (low + high) / 2;
        if (RunAt(middle) < wanted)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == runs_.size() || RunAt(low) != wanted) return false;
    *width = ReadU16(bytes_, runs_[low] + 1 + length + 2 * s);
    return true;
}

bool WriteShapedWidthTable(const char* path, unsigned fontSize, unsigned fontChecksum, const std::vector<int>& sizes,
                           const std::vector<std::string>& runs, const std::vector<std::vector<int>>& widths) {
    if (sizes.empty() || sizes.size() > kMaxWidthTableSizes || widths.size() != runs.size()) return false;
    std::string b(kMagic, 4);
    PutU32(&b, kVersion);
    PutU32(&b, fontSize);
    PutU32(&b, fontChecksum);
    PutU32(&b, (unsigned)sizes.size());
    for (int s : sizes) PutU16(&b, s);
    PutU32(&b, (unsigned)runs.size());
    for (size_t r = 0; r < runs.size(); r++) {
        if (runs[r].empty() || runs[r].size() > kMaxWidthTableRun || widths[r].size() != sizes.size()) return false;
        if (r > 0 && !(runs[r - 1] < runs[r])) return false;   // the reader halves ascending runs
        b.push_back((char)runs[r].size());
        b += runs[r];
        for (int w : widths[r]) {
            if (w < 0 || w > 0xFFFF) return false;
            PutU16(&b, w);
        }
    }
    return ReplaceWholeFile(path, b);
}
