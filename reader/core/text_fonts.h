// The fonts the text of the book is measured and drawn with.
#pragma once
#include <windows.h>

extern HFONT TextFont;        // verse lines; also the font LoadBook measures with
extern HFONT MarkedTextFont;  // lines with marks
extern HFONT TitleFont, SubtitleFont, ListFont;
extern int ScriptCharset;

// Builds every font above from the settings and the two language names,
// deleting the previous ones.
void SetupTextFonts(void);
