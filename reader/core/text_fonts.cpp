#include "text_fonts.h"

#include <initializer_list>

#include <string.h>

#include "app_state.h"
#include "book_text.h"
#include "settings.h"
#include "text_font_rules.h"

HFONT TextFont, MarkedTextFont, TitleFont, SubtitleFont, ListFont;
int ScriptCharset = DEFAULT_CHARSET;

namespace {
void DeleteFont(HFONT* font) {
    if (*font) DeleteObject(*font);
    *font = 0;
}
}  // namespace

void SetupTextFonts(void) {
    LOGFONTA chosen;
    memcpy(&chosen, Settings.ChosenFont, sizeof chosen);
    chosen.lfFaceName[LF_FACESIZE - 1] = 0;
    TextFontInputs in = {TranslationSlots[0].Language, TranslationSlots[1].Language, DoubleMode,
                         Settings.UseDefaultFont,    Settings.Bold,                Settings.AutoScript,
                         Settings.FontSize == kSmallFont, chosen.lfFaceName, chosen.lfCharSet};
    TextFontSpec spec = ChooseTextFont(in);
    if (spec.warnNeedsScript)
        MessageBoxA(MainWindow,
                    "This Language need a script font to view it correctly\nFor more informations look at the Help file",
                    "QUR'AN", MB_OK);

    DeleteFont(&TextFont);
    DeleteFont(&MarkedTextFont);
    DeleteFont(&TitleFont);
    DeleteFont(&SubtitleFont);
    DeleteFont(&ListFont);
    if (spec.customFont) {
        LOGFONTA text = chosen;
        text.lfUnderline = 0;
        text.lfWidth = 0;
        TextFont = CreateFontIndirectA(&text);
        MarkedTextFont = CreateFontIndirectA(&text);
    } else {
        for (HFONT* font : {&TextFont, &MarkedTextFont})
            *font = CreateFontA(spec.height, spec.width, 0, 0, spec.weight, 0, 0, 0, (BYTE)spec.charset, 0, 0, 1,
                                VARIABLE_PITCH | FF_SWISS, 0);
    }
    ScriptCharset = spec.scriptCharset;
    BYTE script = (BYTE)ScriptCharset;
    TitleFont = CreateFontA(27, 12, 0, 0, 400, 0, 0, 0, script, 0, 0, 0, VARIABLE_PITCH, 0);
    SubtitleFont = CreateFontA(16, 6, 0, 0, 400, 1, 0, 0, script, 0, 0, 0, 0, 0);
    ListFont = CreateFontA(16, 6, 0, 0, 400, 0, 0, 0, script, 0, 0, 0, 0, 0);
}
