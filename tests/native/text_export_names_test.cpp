// The names "Save as text" writes beside the compressed translation chosen.
#include <gtest/gtest.h>

#include <string>

#include "text_export_names.h"

namespace {

TEST(TextExportNames, TheLastLetterNamesTheExpandedCopyAndTheTextFile) {
    struct { const char* chosen; const char* expanded; const char* text; } cases[] = {
        {"C:\\Vellora\\qtext\\engtext.tx_", "C:\\Vellora\\qtext\\engtext.txa", "C:\\Vellora\\qtext\\engtext.txt"},
        {"C:\\Vellora\\QTEXT\\ARABTEXT.TX_", "C:\\Vellora\\QTEXT\\ARABTEXT.TXa", "C:\\Vellora\\QTEXT\\ARABTEXT.TXt"},
        {"engtext.tx_", "engtext.txa", "engtext.txt"},
        {"D:\\old\\quran.bin", "D:\\old\\quran.bia", "D:\\old\\quran.bit"},
        {"x", "a", "t"},
    };
    for (auto& c : cases) {
        TextExportNames names = TextExportNamesOf(c.chosen);
        EXPECT_TRUE(names.usable) << c.chosen;
        EXPECT_EQ(names.expanded, c.expanded);
        EXPECT_EQ(names.text, c.text);
    }
}

TEST(TextExportNames, ANameTheSaveWouldOverwriteIsRefused) {
    // Its own expanded copy or text file, in either case; and no name at all.
    for (const char* chosen : {"C:\\Vellora\\qtext\\engtext.txa", "C:\\Vellora\\qtext\\engtext.txt", "ENGTEXT.TXA",
                               "ENGTEXT.TXT", "a", "t", "T", "A", ""})
        EXPECT_FALSE(TextExportNamesOf(chosen).usable) << chosen;
}

}  // namespace
