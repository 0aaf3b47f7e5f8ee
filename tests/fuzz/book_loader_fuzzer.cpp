// libFuzzer target: any text after a valid notice line must load without a
// crash and leave a sound page table. The first byte picks the slots' kinds.
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "app_paths.h"
#include "paginator.h"
#include "reading_position.h"
#include "book_text.h"
#include "fixed_surface.h"
#include "kerning_surface.h"
#include "book_snapshot.h"
#include "text_file.h"

namespace {

const char* const kLanguages[] = {"ENGLISH", "ARABIC", "JAPANESE", "CHINESSE"};

void WriteTranslation(const char* name, const std::string& language, const uint8_t* data, size_t size) {
    std::string text = std::string(kTranslationNotice) + "\r\n@THE QURAN - " + language + "\r\n";
    text.append((const char*)data, size);
    if (text.size() < kMinTranslationFileSize) text.resize(kMinTranslationFileSize, '\n');
    char path[kPathMax];
    BuildAppPath(path, sizeof path, (std::string("qtext" DIR_SEP) + name).c_str());
    FILE* f = fopen(path, "wb");
    fwrite(text.data(), 1, text.size(), f);
    fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        snprintf(AppDir, sizeof AppDir, "/tmp/vellora-fuzz-%d", (int)getpid());
        mkdir(AppDir, 0700);
        mkdir((std::string(AppDir) + "/qtext").c_str(), 0700);
        AllocateBookText();
        ready = true;
    }
    if (size < 1) return 0;
    uint8_t mode = data[0];
    WriteTranslation("one.tx_", kLanguages[mode & 3], data + 1, size - 1);
    WriteTranslation("two.tx_", kLanguages[(mode >> 2) & 3], data + 1, size - 1);
    memset(TranslationSlots, 0, sizeof TranslationSlots);
    strcpy(TranslationSlots[0].File, "one.tx_");
    strcpy(TranslationSlots[1].File, "two.tx_");
    DoubleMode = (mode >> 4) & 1;
    BookLoading = 0;
    FixedSurface surface(1 + (mode >> 5), 8);
    if (LoadBook(surface) != 1) __builtin_trap();
    if (PageCount % 2 || PageCount > kMaxPages) __builtin_trap();
    for (int p = 1; p < kMaxPages; p++)
        if (PageStart[p] < 0 || PageStart[p] > LineCount || (p > 1 && PageStart[p] < PageStart[p - 1])) __builtin_trap();
    GetReadingPosition();
    FindReadingPosition(2, 1);

    // The same text on a device that kerns and joins: measured word by word
    // and measured whole line by whole line, the books must be the same.
    if (mode & 0x80) {
        KerningSurface whole, byWords;
        BookLoading = 0;
        DoubleMode = (mode >> 4) & 1;
        if (LoadBook(whole, kMeasureWholeLines) != 1) __builtin_trap();
        BookSnapshot first = BookSnapshot::Take();
        BookLoading = 0;
        DoubleMode = (mode >> 4) & 1;
        if (LoadBook(byWords, kMeasureByWords) != 1) __builtin_trap();
        BookSnapshot second = BookSnapshot::Take();
        if (first.pageCount != second.pageCount || first.lines != second.lines || first.tags != second.tags ||
            first.pages != second.pages || first.marks != second.marks || first.starts != second.starts)
            __builtin_trap();
    }
    return 0;
}
