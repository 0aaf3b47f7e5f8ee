#include "shipped_fonts.h"

#include <stdio.h>

#include "app_paths.h"

const char kFontsFolder[] = "fonts";

const char kLatinFace[] = "Liberation Sans";
const char kArabicFace[] = "DejaVu Sans";
const char kQuranFace[] = "Amiri Quran";
const char kQuranPrivateFace[] = "Vellora Amr";
static_assert(sizeof kQuranPrivateFace == sizeof kQuranFace, "renamed in place");
const char kQuranFontFile[] = "AmiriQuran.ttf";

const char* const kShippedFontFiles[kShippedFontCount] = {
    "LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
    "DejaVuSans.ttf",             "DejaVuSans-Bold.ttf",     kQuranFontFile,
};

const char* const kShippedLicenceFiles[kShippedLicenceCount] = {
    "LiberationSans-licence.txt", "DejaVuSans-licence.txt", "AmiriQuran-licence.txt"};

namespace {
// Windows' character set numbers.
enum {
    kAnsi = 0, kDefault = 1, kTurkish = 162, kVietnamese = 163, kHebrew = 177, kArabic = 178, kBaltic = 186,
    kGreek = 161, kRussian = 204, kEastEurope = 238,
};
const struct {
    int charset;
    const char* face;
} kPageFaces[] = {
    {kAnsi, kLatinFace},    {kDefault, kLatinFace},    {kEastEurope, kLatinFace}, {kTurkish, kLatinFace},
    {kRussian, kLatinFace}, {kBaltic, kLatinFace},     {kGreek, kLatinFace},      {kArabic, kArabicFace},
    {kHebrew, kArabicFace}, {kVietnamese, kArabicFace},
};
}  // namespace

const char* PageFace(int charset) {
    for (auto& entry : kPageFaces)
        if (entry.charset == charset) return entry.face;
    return 0;
}

int ProgramFontPath(char* out, size_t outSize, const char* file) {
    char relative[kPathMax];
    int n = snprintf(relative, sizeof relative, "%s" DIR_SEP "%s", kFontsFolder, file);
    if (n >= 0 && (size_t)n < sizeof relative && BuildAppPath(out, outSize, relative)) return 1;
    // Never a path cut short.
    if (outSize > 0) out[0] = 0;
    return 0;
}

int QuranFontPath(char* out, size_t outSize) { return ProgramFontPath(out, outSize, kQuranFontFile); }
