// libFuzzer target: any .sav file is either refused with the marks and
// tables untouched, or taken whole when its size is the layout's; the first
// two bytes pick the layout's line count.
#include <string.h>

#include <vector>

#include "fuzz_input.h"
#include "underline_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    int lineCount = data[0] | (data[1] & 0x0F) << 8;
    std::string path = FuzzInputFile(data + 2, size - 2);
    std::vector<unsigned char> marks(lineCount + 1, 0x5A), before = marks;
    LinePositionTable tables[2], tablesBefore[2];
    memset(tables, 0x77, sizeof tables);
    memcpy(tablesBefore, tables, sizeof tables);
    int result = ReadUnderlineFile(path.c_str(), marks.data(), lineCount, tables);
    FUZZ_CHECK(marks[lineCount] == 0x5A);
    bool rightSize = (long)(size - 2) == UnderlineFileSize(lineCount);
    if (result == kUnderlineFileOk) {
        FUZZ_CHECK(rightSize && memcmp(marks.data(), data + 6, lineCount) == 0);
        // What was read writes back as the same bytes.
        std::string copy = FuzzFolder() + "/copy.sav";
        FUZZ_CHECK(WriteUnderlineFile(copy.c_str(), marks.data(), lineCount, tables) == kUnderlineFileOk);
        FILE* f = fopen(copy.c_str(), "rb");
        std::vector<uint8_t> back(size);
        size_t got = fread(back.data(), 1, back.size(), f);
        fclose(f);
        FUZZ_CHECK(got == size - 2 && memcmp(back.data(), data + 2, got) == 0);
    } else {
        FUZZ_CHECK(result == kUnderlineFileBadSignature || result == kUnderlineFileWrongSize);
        FUZZ_CHECK(marks == before && memcmp(tables, tablesBefore, sizeof tables) == 0);
    }
    return 0;
}
