// libFuzzer target: any table of shaped widths is read whole or refused with
// the table left empty; the font it names is taken as the shaper's own, so
// that the reading goes past the header.
#include "fuzz_input.h"
#include "shaped_widths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = FuzzInputFile(data, size);
    unsigned fontSize = 0, checksum = 0;
    for (int i = 0; i < 4 && size >= 16; i++) {
        fontSize |= (unsigned)data[8 + i] << (8 * i);
        checksum |= (unsigned)data[12 + i] << (8 * i);
    }
    ShapedWidthTable table;
    bool loaded = table.Load(path.c_str(), fontSize, checksum);
    int width = -1;
    if (!loaded) {
        FUZZ_CHECK(table.RunCount() == 0 && table.Sizes().empty());
        FUZZ_CHECK(!table.Find("a", 1, 24, &width) && width == -1);
    } else {
        FUZZ_CHECK(!table.Sizes().empty());
        for (int em : table.Sizes()) table.Find("\xD9\xB1", 2, em, &width);
        FUZZ_CHECK(width >= -1 && width <= 0xFFFF);
    }
    return 0;
}
