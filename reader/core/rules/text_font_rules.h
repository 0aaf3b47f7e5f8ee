// Which character set a translation needs and how big its text font is.
// The Windows side turns the result into fonts.
#pragma once

enum { kDefaultCharset = 1, kArabicCharset = 178 };

// The character set of a language name, or kDefaultCharset for names not in
// the table. *listed says whether the name was in the table.
int CharsetOfLanguage(const char* language, int* listed);

struct TextFontInputs {
    const char* language1;
    const char* language2;
    int doubleMode;
    int useDefaultFont;
    int bold;
    int autoScript;
    int smallFont;
    const char* chosenFace;     // face name of the chosen font
    int chosenCharset;
};

struct TextFontSpec {
    int customFont;       // the chosen font is used as it is
    int height, width, weight;
    int charset;          // the one both slots would share: it sets the size and the face
    int scriptCharset;    // of the list font
    int warnNeedsScript;  // show the "needs a script font" message
    // Each slot's pages are measured and drawn in their own character set:
    // a Cyrillic page beside an Arabic one, or accented Latin letters beside
    // the Arabic, cannot share one.
    int slotCharset[2];
};

TextFontSpec ChooseTextFont(const TextFontInputs& in);

// The size of the shaped Arabic text (pixels per em) beside a text font of
// that height: Arabic letters take less of the em than Latin ones do.
int ShapedEmPixels(int textHeight);
