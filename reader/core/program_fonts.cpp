#include "program_fonts.h"

#include <windows.h>

#include "app_paths.h"
#include "shipped_fonts.h"

namespace {
bool Loaded[kShippedFontCount];
}

int LoadProgramFonts() {
    int count = 0;
    for (int i = 0; i < kShippedFontCount; i++) {
        char path[kPathMax];
        Loaded[i] = ProgramFontPath(path, sizeof path, kShippedFontFiles[i]) &&
                    AddFontResourceExA(path, FR_PRIVATE, 0) > 0;
        count += Loaded[i] ? 1 : 0;
    }
    return count;
}

void UnloadProgramFonts() {
    for (int i = 0; i < kShippedFontCount; i++) {
        char path[kPathMax];
        if (Loaded[i] && ProgramFontPath(path, sizeof path, kShippedFontFiles[i]))
            RemoveFontResourceExA(path, FR_PRIVATE, 0);
        Loaded[i] = false;
    }
}
