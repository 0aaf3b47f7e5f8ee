#include "program_fonts.h"

#include <windows.h>

#include <string>

#include "app_paths.h"
#include "font_names.h"
#include "shipped_fonts.h"
#include "whole_file.h"

namespace {
bool Loaded[kShippedFontCount];
HANDLE QuranFont;   // the Quran font, loaded from memory under its own name

// The Quran font's file renamed in memory (font_names.h) and loaded from there.
bool LoadQuranFont(const char* path) {
    std::string bytes;
    if (!ReadWholeFile(path, &bytes) || RenameFontFamily(&bytes, kQuranFace, kQuranPrivateFace) == 0) return false;
    DWORD fonts = 0;
    QuranFont = AddFontMemResourceEx(&bytes[0], (DWORD)bytes.size(), 0, &fonts);
    return QuranFont != 0;
}
}  // namespace

int LoadProgramFonts() {
    int count = 0;
    for (int i = 0; i < kShippedFontCount; i++) {
        char path[kPathMax];
        bool quran = kShippedFontFiles[i] == kQuranFontFile;
        Loaded[i] = ProgramFontPath(path, sizeof path, kShippedFontFiles[i]) &&
                    (quran ? LoadQuranFont(path) : AddFontResourceExA(path, FR_PRIVATE, 0) > 0);
        count += Loaded[i] ? 1 : 0;
    }
    return count;
}

void UnloadProgramFonts() {
    for (int i = 0; i < kShippedFontCount; i++) {
        char path[kPathMax];
        if (Loaded[i] && kShippedFontFiles[i] != kQuranFontFile &&
            ProgramFontPath(path, sizeof path, kShippedFontFiles[i]))
            RemoveFontResourceExA(path, FR_PRIVATE, 0);
        Loaded[i] = false;
    }
    if (QuranFont) RemoveFontMemResourceEx(QuranFont);
    QuranFont = 0;
}
