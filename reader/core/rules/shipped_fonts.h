// The fonts the program folder carries (taken from Debian's packages by
// tools/fonts/fetch-fonts.sh) and the face each of the reader's own fonts
// names. A font that names no face is left to the system, which picks one by
// family and character set among whatever the machine has installed: an
// Arabic page turned faint and squashed where common Arabic fonts were
// installed. Naming the shipped faces keeps the pages the same everywhere.
#pragma once
#include <stddef.h>

// The folder below the program folder that holds the fonts.
extern const char kFontsFolder[];

// The font files, loaded for the reader alone at start, and a licence text
// for each family.
enum { kShippedFontCount = 6, kShippedLicenceCount = 3 };
extern const char* const kShippedFontFiles[kShippedFontCount];
extern const char* const kShippedLicenceFiles[kShippedLicenceCount];

// The faces: Latin, Cyrillic, Greek and Turkish pages; Arabic pages in the
// Windows-1256 text; the Uthmani text, drawn by glyph.
extern const char kLatinFace[];
extern const char kArabicFace[];
extern const char kQuranFace[];
extern const char kQuranFontFile[];
// The name the reader loads the Quran font under (font_names.h): no other
// font of the machine has it. As long as kQuranFace.
extern const char kQuranPrivateFace[];

// The face the reader's fonts name in a character set: the one the system
// gave them on the machine the pages' look was made on (Wine with Debian's
// DejaVu and Liberation fonts). Null for a set no shipped face covers (the
// Chinese, Japanese, Korean and Thai ones): those stay the system's choice.
const char* PageFace(int charset);

// The path of a shipped font or licence file in the program folder; 0 (and
// "") when it does not fit.
int ProgramFontPath(char* out, size_t outSize, const char* file);
// The path of the Quran font, AmiriQuran.ttf.
int QuranFontPath(char* out, size_t outSize);
