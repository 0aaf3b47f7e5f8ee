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
#include "book_surface.h"
#include "book_text.h"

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
    explicit Surface(int charset) : dc(CreateCompatibleDC(0)), font(CreateShippedTextFont(charset)) {
        gdi = std::make_unique<GdiBookSurface>(dc, font);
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
const char kMeasure[] = "fixed measure, 8 x 19 pixels";
struct Surface {
    explicit Surface(int) {}
    BookSurface& get() { return fixed; }
    FixedSurface fixed;
};
#endif

double Milliseconds(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Figure {
    double min, median;
};

Figure Repeat(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; i++) times.push_back(Milliseconds(work));
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

// Expands each file and reads every character, as the load does first.
void ExpandAndRead(const std::vector<const char*>& files) {
    for (const char* name : files) {
        char language[kLanguageField];
        TextStream* s = TextOpen(name, language);
        if (!s) {
            fprintf(stderr, "cannot open %s\n", name);
            exit(1);
        }
        long characters = 0;
        while (TextGet(s) != kEndOfText) characters++;
        TextStreamClose(s);
        if (characters == 0) exit(1);
    }
}

void Load(const char* slot1, const char* slot2, int charset) {
    memset(TranslationSlots, 0, sizeof TranslationSlots);
    strcpy(TranslationSlots[0].File, slot1);
    if (slot2) strcpy(TranslationSlots[1].File, slot2);
    DoubleMode = slot2 != 0;
    Surface surface(charset);
    if (LoadBook(surface.get()) != 1) {
        fprintf(stderr, "load failed\n");
        exit(1);
    }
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
    for (const char* name : {"engtext.tx_", "arabtext.tx_"})
        fs::copy_file(fs::path(argv[1]) / name, work / "qtext" / name);
    snprintf(AppDir, sizeof AppDir, "%s", work.string().c_str());
    if (!AllocateBookText()) return 1;

    printf("LoadBook (%s), %d runs, milliseconds min / median\n", kMeasure, runs);
    struct Case {
        const char* title;
        const char* slot1;
        const char* slot2;
        int charset;
    } cases[] = {{"English, single mode", "engtext.tx_", 0, 1},
                 {"English + Arabic, double mode", "engtext.tx_", "arabtext.tx_", 178}};
    for (const Case& c : cases) {
        std::vector<const char*> files = {c.slot1};
        if (c.slot2) files.push_back(c.slot2);
        Figure reference = Repeat(runs, [&] { ExpandAndRead(files); });
        Figure load = Repeat(runs, [&] { Load(c.slot1, c.slot2, c.charset); });
        printf("  %-30s LoadBook %8.1f / %8.1f    expand + read only %7.1f / %7.1f    (%d pages, %d lines)\n",
               c.title, load.min, load.median, reference.min, reference.median, PageCount, LineCount);
    }
    FreeBookText();
    fs::remove_all(work);
    return 0;
}
