// Where the generated translation files of the build are.
#pragma once
#include <filesystem>
#include <string>

#ifndef VELLORA_QTEXT_DIR
#error "VELLORA_QTEXT_DIR must name the generated qtext folder"
#endif

inline std::filesystem::path ShippedFile(const std::string& name) {
    return std::filesystem::path(VELLORA_QTEXT_DIR) / name;
}

// Lines of each shipped file's introduction, as display lines: the rest of
// line 2 and the lines up to the first chapter.
inline int ShippedIntroductionLines(const std::string& name) {
    return name == "arabtext.tx_" ? 16 : 14;
}
