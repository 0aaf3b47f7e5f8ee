#include "text_fonts.h"

#include <string.h>

#include "app_state.h"
#include "book_text.h"
#include "settings.h"
#include "slot_fonts.h"
#include "shaped_text_gdi.h"
#include "text_font_rules.h"
#include "text_shaper.h"

TextFontState TextFonts = {{}, 0, DEFAULT_CHARSET, 0, 0};

namespace {
const int kSmallestShapedTextHeight = 15;   // the small default font's

void DeleteFont(HFONT* font) {
    if (*font) DeleteObject(*font);
    *font = 0;
}

LOGFONTA PlainFont(int height, int width, int italic, int charset, int pitch) {
    return PageLogFont(height, width, 400, italic, charset, 0, pitch);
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
        MessageBoxA(Shell.mainWindow,
                    "This Language need a script font to view it correctly\nFor more informations look at the Help file",
                    "QUR'AN", MB_OK);

    for (PageFontSet& set : TextFonts.pages) {
        DeleteFont(&set.text);
        DeleteFont(&set.marked);
        DeleteFont(&set.title);
        DeleteFont(&set.subtitle);
        DeleteFont(&set.shaped);
        DeleteFont(&set.shapedTitle);
    }
    DeleteFont(&TextFonts.list);
    TextFonts.scriptCharset = spec.scriptCharset;
    LOGFONTA text = TextFontLogFont(spec, chosen);
    LOGFONTA title = PlainFont(27, 12, 0, TextFonts.scriptCharset, VARIABLE_PITCH);
    LOGFONTA subtitle = PlainFont(16, 6, 1, TextFonts.scriptCharset, 0);
    // The shaped text keeps its size beside the text font, whatever font
    // the user chose for the translations.
    int textHeight = text.lfHeight < 0 ? -text.lfHeight : text.lfHeight;
    if (textHeight < kSmallestShapedTextHeight) textHeight = kSmallestShapedTextHeight;
    TextFonts.shapedTextEm = ShapedEmPixels(textHeight);
    TextFonts.shapedTitleEm = ShapedEmPixels(title.lfHeight);
    if (TextShaper* shaper = PageShaper()) shaper->SetEmPixels(TextFonts.shapedTextEm);
    for (int s = 0; s < 2; s++) {
        TextFonts.pages[s].shaped = CreateShapedFont(TextFonts.shapedTextEm);
        TextFonts.pages[s].shapedTitle = CreateShapedFont(TextFonts.shapedTitleEm);
        int charset = spec.slotCharset[s];
        TextFonts.pages[s].text = CreateFontInCharset(text, charset);
        TextFonts.pages[s].marked = CreateFontInCharset(text, charset);
        TextFonts.pages[s].title = CreateFontInCharset(title, charset);
        TextFonts.pages[s].subtitle = CreateFontInCharset(subtitle, charset);
    }
    LOGFONTA list = PlainFont(16, 6, 0, TextFonts.scriptCharset, 0);
    TextFonts.list = CreateFontIndirectA(&list);
}
