#include "text_font_rules.h"

#include <string.h>

namespace {
const struct {
    const char* language;
    int charset;
} kLanguageCharsets[] = {
    {"ARABIC", 178}, {"BOSNIAN", 238}, {"TURKISH", 162}, {"RUSSIAN", 204},
    {"CHINESSE", 136}, {"POLISH", 238}, {"THAI", 222}, {"FINNISH", 186},
};
}  // namespace

int CharsetOfLanguage(const char* language, int* listed) {
    for (auto& entry : kLanguageCharsets)
        if (strcmp(language, entry.language) == 0) {
            if (listed) *listed = 1;
            return entry.charset;
        }
    if (listed) *listed = 0;
    return kDefaultCharset;
}

int ShapedEmPixels(int textHeight) {
    const int kEmPerHeightNumerator = 6, kEmPerHeightDenominator = 5;
    return textHeight * kEmPerHeightNumerator / kEmPerHeightDenominator;
}

TextFontSpec ChooseTextFont(const TextFontInputs& in) {
    TextFontSpec spec = {};
    int listed[2];
    int own[2] = {CharsetOfLanguage(in.language1, &listed[0]), CharsetOfLanguage(in.language2, &listed[1])};
    if (!in.doubleMode) listed[1] = 0;
    int charset = listed[0] ? own[0] : listed[1] ? own[1] : kDefaultCharset;
    if (!in.useDefaultFont && in.chosenFace && strlen(in.chosenFace) >= 2) {
        spec.customFont = 1;
        spec.scriptCharset = in.chosenCharset;
        spec.charset = in.chosenCharset;
        for (int s = 0; s < 2; s++) spec.slotCharset[s] = listed[s] ? own[s] : in.chosenCharset;
        return spec;
    }
    if (charset != kDefaultCharset && !(in.useDefaultFont && in.autoScript)) {
        spec.warnNeedsScript = 1;
        charset = kDefaultCharset;
        listed[0] = listed[1] = 0;
    }
    int extraWidth = 0, extraHeight = 0;
    spec.weight = 400;
    if (in.useDefaultFont && in.bold) {
        spec.weight = 700;
        extraWidth = 3;
        extraHeight = in.smallFont ? 4 : 5;
    }
    if (in.useDefaultFont && charset != kDefaultCharset) {
        extraWidth += in.smallFont ? 2 : 3;
        extraHeight += 1;
    }
    spec.width = (in.smallFont ? 5 : 7) + extraWidth;
    spec.height = (in.smallFont ? 15 : 18) + extraHeight;
    spec.charset = charset;
    spec.scriptCharset = charset;
    for (int s = 0; s < 2; s++) spec.slotCharset[s] = listed[s] ? own[s] : kDefaultCharset;
    return spec;
}
