// Times LoadBook on the shipped translations beside the time to merely
// expand and read the same files, in the same run.
//   book_bench <qtext folder> [runs]
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app_paths.h"
#include "paginator.h"
#include "book_text.h"
#include "text_file.h"
#include "bench_common.h"
#include "search_match.h"
#include "shaped_book_surface.h"
#include "shaped_widths.h"
#include "text_font_rules.h"
#include "text_shaper.h"

#ifdef _WIN32
#include "gdi_book_surface.h"
#else
#include "fixed_surface.h"
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
const char kMeasure[] = "real font on a memory device context";
struct Surface {
    Surface(int charset, const TextShaper& shaper) : dc(CreateCompatibleDC(0)), font(CreateShippedTextFont(charset)) {
        gdi = std::make_unique<GdiBookSurface>(dc, font, (HDC)0, (HFONT)0, &shaper);
    }
    ~Surface() {
        gdi.reset();
        DeleteDC(dc);
        DeleteObject(font);
    }
    BookSurface& get() { return *gdi; }
    HDC dc;
    HFONT font;
    std::unique_ptr<GdiBookSurface> gdi;
};
#else
const char kMeasure[] = "fixed measure, 8 x 19 pixels; the exact Arabic shaped";
// The fixed measure, and the exact Arabic measured by shaping as the reader does.
class ShapingFixedSurface : public FixedSurface {
public:
    explicit ShapingFixedSurface(const TextShaper& shaper) : shaped_(shaper, *this) {}
    BookSurface* ShapedSurface() override { return &shaped_; }

private:
    ShapedBookSurface shaped_;
};
struct Surface {
    Surface(int, const TextShaper& shaper) : fixed(shaper) {}
    BookSurface& get() { return fixed; }
    ShapingFixedSurface fixed;
};
#endif

TextShaper shaper;

void Load(const char* slot1, const char* slot2, int charset) {
    memset(TranslationSlots, 0, sizeof TranslationSlots);
    strcpy(TranslationSlots[0].File, slot1);
    if (slot2) strcpy(TranslationSlots[1].File, slot2);
    DoubleMode = slot2 != 0;
    Surface surface(charset, shaper);
    ForgetExpandedTexts();   // every run expands the files, as the start-up load does
    if (LoadBook(surface.get()) != 1) MeasurementFailed("LoadBook did not load the translations");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: book_bench <qtext folder> [runs]\n");
        return 2;
    }
    int runs = argc > 2 ? atoi(argv[2]) : 7;
    fs::path work = fs::temp_directory_path() / "vellora-bench";
    fs::remove_all(work);
    fs::create_directories(work / "qtext");
    for (const char* name : {"engtext.tx_", "arabtext.tx_", "uthmtext.tx_"})
        fs::copy_file(fs::path(argv[1]) / name, work / "qtext" / name);
    // The shipped font of the exact Arabic, beside the texts in the data folder.
    fs::path font = fs::path(argv[1]) / ".." / "fonts" / "AmiriQuran.ttf";
    if (!shaper.Open(font.string().c_str())) MeasurementFailed("the Arabic font cannot be read");
    // The widths shaped at build time, as the reader loads them.
    static ShapedWidthTable widths;
    fs::path table = font;
    table.replace_extension(".wid");
    if (!widths.Load(table.string().c_str(), shaper.FontFileSize(), shaper.FontFileChecksum()))
        MeasurementFailed("the table of shaped widths cannot be read");
    shaper.UseWidthTable(&widths);
    const int kShippedTextHeight = 20;   // the shipped settings' Arabic text font
    shaper.SetEmPixels(ShapedEmPixels(kShippedTextHeight));
    snprintf(AppDir, sizeof AppDir, "%s", work.string().c_str());
    if (!AllocateBookText()) return 1;

    printf("LoadBook (%s), %d runs, milliseconds min / median\n", kMeasure, runs);
    struct Case {
        const char* title;
        const char* slot1;
        const char* slot2;
        int charset;
    } cases[] = {{"English, single mode", "engtext.tx_", 0, 1},
                 {"English + Arabic 1256, double", "engtext.tx_", "arabtext.tx_", 178},
                 {"English + Arabic, double mode", "engtext.tx_", "uthmtext.tx_", 178}};
    for (const Case& c : cases) {
        std::vector<const char*> files = {c.slot1};
        if (c.slot2) files.push_back(c.slot2);
        Figure reference = Repeat(runs, [&] { ExpandAndRead(files); });
        Figure load = Repeat(runs, [&] { Load(c.slot1, c.slot2, c.charset); });
        printf("  %-30s LoadBook %8.1f / %8.1f    expand + read only %7.1f / %7.1f    (%d pages, %d lines)\n",
               c.title, load.min, load.median, reference.min, reference.median, PageCount, LineCount);
        PrintRatioGoal(load.median, reference.median, 3);
    }
    // Find over every display line of the double-mode book (the last case),
    // with the dialog's start switches, beside a plain substring scan.
    std::vector<int> hits(LineCount + 1);
    const MatchSwitches startSwitches = {true, true, true};
    int found = 0;
    long plainFound = 0;
    Figure find = Repeat(runs, [&] { found = FindLines(LineStore, LineCount, "merciful", startSwitches, hits.data()); });
    Figure scan = Repeat(runs, [&] {
        plainFound = 0;
        for (int i = 0; i < LineCount; i++)
            if (LineStore[i] && strstr(LineStore[i], "merciful")) plainFound++;
    });
    if (found == 0 || plainFound == 0) MeasurementFailed("the search found nothing to measure");
    printf("  %-30s Find     %8.2f / %8.2f    plain substring scan %5.2f / %5.2f    (%d lines found, %ld by the scan)\n",
           "Find \"merciful\", all switches", find.min, find.median, scan.min, scan.median, found, plainFound);
    PrintRatioGoal(find.median, scan.median, 2);

    FreeBookText();
    fs::remove_all(work);
    return 0;
}
