#include "slot_fonts.h"

#include <string.h>

#include "shipped_fonts.h"

namespace {
// face (or nothing when null) into a font's face name.
void NameFace(LOGFONTA* font, const char* face) {
    memset(font->lfFaceName, 0, sizeof font->lfFaceName);
    if (face) strncpy(font->lfFaceName, face, LF_FACESIZE - 1);
}

// The face the system gives a font.
void FaceOf(const LOGFONTA& font, char face[LF_FACESIZE]) {
    HDC dc = CreateCompatibleDC(0);
    HFONT probe = CreateFontIndirectA(&font);
    HGDIOBJ old = SelectObject(dc, probe);
    memset(face, 0, LF_FACESIZE);
    GetTextFaceA(dc, LF_FACESIZE, face);
    SelectObject(dc, old);
    DeleteObject(probe);
    DeleteDC(dc);
}
}  // namespace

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
    NameFace(&font, PageFace(spec.charset));
    return font;
}

LOGFONTA PageLogFont(int height, int width, int weight, int italic, int charset, int quality, int pitchAndFamily) {
    LOGFONTA font;
    memset(&font, 0, sizeof font);
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfWeight = weight;
    font.lfItalic = (BYTE)italic;
    font.lfCharSet = (BYTE)charset;
    font.lfQuality = (BYTE)quality;
    font.lfPitchAndFamily = (BYTE)pitchAndFamily;
    NameFace(&font, PageFace(charset));
    return font;
}

HFONT CreateFontInCharset(const LOGFONTA& shared, int charset) {
    LOGFONTA font = shared;
    if (charset != shared.lfCharSet) {
        char face[LF_FACESIZE];
        FaceOf(shared, face);
        memcpy(font.lfFaceName, face, LF_FACESIZE);
        font.lfCharSet = (BYTE)charset;
        // A face without this set's letters would leave the choice to the
        // system: the set's own face instead.
        char given[LF_FACESIZE];
        FaceOf(font, given);
        if (lstrcmpiA(given, face) != 0) NameFace(&font, PageFace(charset));
    }
    return CreateFontIndirectA(&font);
}
