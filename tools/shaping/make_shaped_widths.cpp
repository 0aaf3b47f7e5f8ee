// Writes the table of shaped widths of the exact Arabic text (see
// reader/core/book/shaped_widths.h): every distinct run of uthmtext.tx_, shaped
// in the shipped font at each size the default fonts give the text.
//   make_shaped_widths <folder holding qtext/uthmtext.tx_> <font file> <table>
#include <stdio.h>

#include <set>
#include <string>
#include <vector>

#include "app_paths.h"
#include "shaped_widths.h"
#include "text_file.h"
#include "text_font_rules.h"
#include "text_shaper.h"
#include "whole_file.h"
#include "word_width_cache.h"

namespace {
const char kExactText[] = "uthmtext.tx_";

// The sizes of the shaped text beside each default text font: small or
// large, bold or not, the script set by the language or not.
std::vector<int> DefaultSizes() {
    std::set<int> sizes;
    for (int small = 0; small < 2; small++)
        for (int bold = 0; bold < 2; bold++)
            for (int autoScript = 0; autoScript < 2; autoScript++) {
                TextFontInputs in = {"ENGLISH", "ARABIC", 1, 1, bold, autoScript, small, "", 0};
                sizes.insert(ShapedEmPixels(ChooseTextFont(in).height));
            }
    return std::vector<int>(sizes.begin(), sizes.end());
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "usage: make_shaped_widths <folder with qtext> <font file> <table>\n");
        return 2;
    }
    snprintf(AppDir, sizeof AppDir, "%s", argv[1]);
    TextShaper shaper;
    std::string font;
    if (!shaper.Open(argv[2]) || !ReadWholeFile(argv[2], &font)) {
        fprintf(stderr, "make_shaped_widths: cannot read the font %s\n", argv[2]);
        return 1;
    }
    char language[kLanguageField];
    TextStream* in = TextOpen(kExactText, language);
    if (!in || !in->utf8) {
        fprintf(stderr, "make_shaped_widths: cannot open %s as UTF-8 text\n", kExactText);
        return 1;
    }
    // Every run of letters of the text's lines, as the loader measures them.
    std::set<std::string> distinct;
    std::string line;
    for (int c; (c = TextGet(in)) != kEndOfText;) {
        if (c != '\n') {
            line += (char)c;
            continue;
        }
        for (int start = 0; start < (int)line.size();) {
            int end = WordWidthCache::EndOfRun(line.data(), start, (int)line.size());
            if (line[start] != ' ' && end - start <= kMaxWidthTableRun) distinct.insert(line.substr(start, end - start));
            start = end;
        }
        line.clear();
    }
    TextStreamClose(in);
    RemoveExpandedText(kExactText);

    std::vector<int> sizes = DefaultSizes();
    std::vector<std::string> runs(distinct.begin(), distinct.end());
    std::vector<std::vector<int>> widths(runs.size());
    for (size_t r = 0; r < runs.size(); r++)
        for (int em : sizes) {
            shaper.SetEmPixels(em);
            widths[r].push_back(shaper.Width(runs[r].data(), (int)runs[r].size()));
        }
    if (!WriteShapedWidthTable(argv[3], (unsigned)font.size(), FontChecksum(font), sizes, runs, widths)) {
        fprintf(stderr, "make_shaped_widths: cannot write %s\n", argv[3]);
        return 1;
    }
    printf("%s: %zu runs at %zu sizes\n", argv[3], runs.size(), sizes.size());
    return 0;
}
