// How the reader shows the book, beyond what vellora.cfg's fixed record
// holds: the file "view.ini" beside it, one "key=value" line per setting
// (key_value_text.h); unknown keys are passed over.
//
//   nightpage=1      the dark page (0 or 1)
#pragma once
#include <string>

extern const char kViewOptionsFile[];  // "view.ini", below AppDir

struct ViewOptions {
    bool nightPage = false;
    bool fromFile = false;  // false when the file was missing (defaults used)
};

// The options of a file's bytes, fromFile set; a damaged line keeps its default.
ViewOptions ReadViewOptions(const std::string& bytes);
std::string FormatViewOptions(const ViewOptions& options);
// Atomic (whole_file.h's replace): on failure the old file stays.
bool SaveViewOptions(const char* path, const ViewOptions& options);
// False, with the defaults, when the file cannot be read.
bool LoadViewOptions(const char* path, ViewOptions* options);
