// The files "Save as text" writes beside the compressed translation chosen:
// the expanded copy (its last letter 'a') and the text file (last letter 't').
#pragma once
#include <string>

struct TextExportNames {
    // False for a name that is its own expanded copy or text file (its last
    // letter 'a' or 't', either case), which the save would overwrite, and
    // for an empty name.
    bool usable;
    std::string expanded, text;
};
TextExportNames TextExportNamesOf(const std::string& chosen);
