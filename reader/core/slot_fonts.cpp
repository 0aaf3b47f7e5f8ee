#include "slot_fonts.h"

#include <string.h>

LOGFONTA TextFontLogFont(const TextFontSpec& spec, const LOGFONTA& chosen) {
    LOGFONTA font;
    if (spec.customFont) {
        font = chosen;
        font.lfUnderline = 0;
        font.lfWidth = 0;
        return font;
    }
    memset(&font, 0, sizeof font);
    font.lfHeight = spec.height;
    font.lfWidth = spec.width;
    font.lfWeight = spec.weight;
    font.lfCharSet = (BYTE)spec.charset;
    font.lfQuality = 1;
    font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    return font;
}

HFONT CreateFontInCharset(const LOGFONTA& shared, int charset) {
    LOGFONTA font = shared;
    if (charset != shared.lfCharSet) {
        HDC dc = CreateCompatibleDC(0);
        HFONT probe = CreateFontIndirectA(&shared);
        HGDIOBJ old = SelectObject(dc, probe);
        char face[LF_FACESIZE] = "";
        if (GetTextFaceA(dc, LF_FACESIZE, face) > 0) memcpy(font.lfFaceName, face, LF_FACESIZE);
        SelectObject(dc, old);
        DeleteObject(probe);
        DeleteDC(dc);
        font.lfCharSet = (BYTE)charset;
    }
    return CreateFontIndirectA(&font);
}
