// A font's family renamed in a copy of its file. The reader loads the Quran
// font for itself alone, but GDI chooses a font by its family name, and a
// machine that has another version of a font of the same name installed
// would win over the program's copy: the glyphs that HarfBuzz chose in the
// program's file would then be drawn by index from another file. Loaded
// under a name of its own, the program's copy is the only font of that name.
#pragma once
#include <string>

// Replaces `from` by `to` (of the same length, so that nothing in the file
// moves) in every name record of the file's name table that holds it:
// Windows and Unicode records (UTF-16BE) and Macintosh ones (one byte a
// character). Returns the number of records changed; 0 when the file is no
// font, its name table lies outside the file, or no record holds `from`.
int RenameFontFamily(std::string* font, const std::string& from, const std::string& to);
