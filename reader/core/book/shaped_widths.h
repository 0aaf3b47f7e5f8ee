// The widths of the exact Arabic text's runs, shaped once when the program
// is built, for the sizes the default fonts give it. Shaping every distinct
// word at start-up (27,000 of them) would take longer than reading the whole
// book; a run found here is as wide as shaping makes it (a test shapes every
// entry again), any other is shaped.
//
// File "AmiriQuran.wid" beside the font, little-endian:
//   "VWID", version 1, the font file's size and checksum (a table of
//   another font is not used), the number of sizes and each size (pixels per
//   em), the number of runs; then each run, in ascending byte order: its
//   length (1 byte), its bytes, and its width at each size (2 bytes each).
#pragma once
#include <string>
#include <string_view>
#include <vector>

// FNV-1a over the font file's bytes.
unsigned FontChecksum(const std::string& fontBytes);

class ShapedWidthTable {
public:
    // False when the file is missing, damaged, of another version or made
    // for another font; the table is then empty.
    bool Load(const char* path, unsigned fontSize, unsigned fontChecksum);
    // The width of text[0 .. length) at em pixels per em, when listed.
    bool Find(const char* text, int length, int em, int* width) const;
    size_t RunCount() const { return runs_.size(); }
    const std::vector<int>& Sizes() const { return sizes_; }

private:
    std::string bytes_;
    std::vector<int> sizes_;
    // Where each run's length byte stands, in the runs' order: looked up by
    // halving, which needs no memory beyond this one array.
    std::vector<unsigned> runs_;
    std::string_view RunAt(size_t i) const {
        return std::string_view(bytes_.data() + runs_[i] + 1, (unsigned char)bytes_[runs_[i]]);
    }
};

enum { kMaxWidthTableRun = 255, kMaxWidthTableSizes = 16 };

// Writes the table for these runs: widths[r][s] is run r's width at sizes[s].
bool WriteShapedWidthTable(const char* path, unsigned fontSize, unsigned fontChecksum, const std::vector<int>& sizes,
                           const std::vector<std::string>& runs, const std::vector<std::vector<int>>& widths);
