#include "shaped_text_gdi.h"

#include <vector>

#include <string.h>

#include <string>

#include "app_paths.h"
#include "shaped_widths.h"
#include "shipped_fonts.h"
#include "text_shaper.h"
#include "word_width_cache.h"

const char kFontExtension[] = ".ttf", kWidthTableExtension[] = ".wid";

namespace {
TextShaper* pageShaper = 0;
ShapedWidthTable pageWidths;   // the build's widths, beside the font
bool pageShaperTried = false;

bool IsSpace(char c) { return c == ' '; }

// Whether the font has a glyph for each character of an ASCII run.
bool FontDrawsRun(const TextShaper& shaper, const char* run, int length) {
    if ((unsigned char)run[0] >= 0x80) return true;
    for (int i = 0; i < length; i++)
        if (!shaper.HasGlyph((unsigned char)run[i])) return false;
    return true;
}

int LatinWidth(HDC dc, HFONT latinFont, const char* run, int length) {
    HGDIOBJ old = SelectObject(dc, latinFont);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc, run, length, &size);
    SelectObject(dc, old);
    return size.cx;
}

// One run's glyphs at left, baseline: each glyph's dx/dy is the step to the
// next glyph's origin (dy upwards, as ETO_PDY takes it).
void DrawRun(HDC dc, const ShapedRun& run, int left, int baseline) {
    size_t count = run.glyphs.size();
    if (!count) return;
    std::vector<WORD> glyphs(count);
    std::vector<INT> steps(2 * count, 0);
    for (size_t i = 0; i < count; i++) {
        glyphs[i] = (WORD)run.glyphs[i].glyph;
        if (i + 1 < count) {
            steps[2 * i] = run.glyphs[i + 1].x - run.glyphs[i].x;
            steps[2 * i + 1] = run.glyphs[i + 1].y - run.glyphs[i].y;
        }
    }
    ExtTextOutW(dc, left + run.glyphs[0].x, baseline - run.glyphs[0].y, ETO_GLYPH_INDEX | ETO_PDY, 0,
                (LPCWSTR)glyphs.data(), (UINT)count, steps.data());
}

// Walks a line's runs from the right: the width each takes, and draws them
// when a font is given.
int LayOutLine(HDC dc, const TextShaper& shaper, HFONT font, HFONT latinFont, int right, int baseline,
               const char* utf8, int length) {
    ShapedRun run;
    int x = right;
    for (int start = 0; start < length;) {
        int end = WordWidthCache::EndOfRun(utf8, start, length);
        const char* text = utf8 + start;
        int runLength = end - start;
        if (!IsSpace(text[0]) && !FontDrawsRun(shaper, text, runLength)) {
            int width = LatinWidth(dc, latinFont, text, runLength);
            x -= width;
            if (font) {
                HGDIOBJ old = SelectObject(dc, latinFont);
                TextOutA(dc, x, baseline, text, runLength);
                SelectObject(dc, old);
            }
        } else {
            shaper.Shape(text, runLength, &run);
            x -= run.width;
            if (font && !IsSpace(text[0])) DrawRun(dc, run, x, baseline);
        }
        start = end;
    }
    return right - x;
}
}  // namespace

TextShaper* PageShaper(void) {
    if (pageShaperTried) return pageShaper;
    pageShaperTried = true;
    // GDI has the same file among the program's fonts (LoadProgramFonts).
    char path[kPathMax];
    if (!QuranFontPath(path, sizeof path)) return 0;
    TextShaper* shaper = new TextShaper;
    if (!shaper->Open(path)) {
        delete shaper;
        return 0;
    }
    // The same name ending in ".wid"; without it (or for another font)
    // every run is shaped.
    std::string table(path);
    table.replace(table.size() - strlen(kFontExtension), std::string::npos, kWidthTableExtension);
    if (pageWidths.Load(table.c_str(), shaper->FontFileSize(), shaper->FontFileChecksum()))
        shaper->UseWidthTable(&pageWidths);
    pageShaper = shaper;
    return pageShaper;
}

void ClosePageShaper(void) {
    delete pageShaper;
    pageShaper = 0;
    pageShaperTried = false;
}

HFONT CreateShapedFont(int em) {
    LOGFONTA font;
    ZeroMemory(&font, sizeof font);
    font.lfHeight = -em;   // the em, not the cell
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfQuality = ANTIALIASED_QUALITY;
    lstrcpynA(font.lfFaceName, kQuranPrivateFace, LF_FACESIZE);
    return CreateFontIndirectA(&font);
}

int DrawShapedLine(HDC dc, const TextShaper& shaper, HFONT font, HFONT latinFont, int right, int baseline,
                   const char* utf8, int length) {
    HGDIOBJ oldFont = SelectObject(dc, font);
    UINT oldAlign = SetTextAlign(dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    int width = LayOutLine(dc, shaper, font, latinFont, right, baseline, utf8, length);
    SetTextAlign(dc, oldAlign);
    SelectObject(dc, oldFont);
    return width;
}

int MeasureShapedLine(HDC dc, const TextShaper& shaper, HFONT latinFont, const char* utf8, int length) {
    return LayOutLine(dc, shaper, 0, latinFont, 0, 0, utf8, length);
}
