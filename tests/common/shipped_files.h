// Where the generated translation files of the build are.
#pragma once
#include <string.h>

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

// Every shipped translation file and the language its second line names.
struct ShippedTranslation {
    const char* file;
    const char* language;
};
inline const ShippedTranslation kShippedTranslations[] = {
    {"engtext.tx_", "ENGLISH"}, {"fratext.tx_", "FRENCH"},  {"spatext.tx_", "SPANISH"}, {"indtext.tx_", "INDONESIAN"},
    {"swetext.tx_", "SWEDISH"}, {"turtext.tx_", "TURKISH"}, {"rustext.tx_", "RUSSIAN"}, {"arabtext.tx_", "ARABIC"},
};

inline const char* ShippedLanguage(const char* file) {
    if (!file) return "";
    for (auto& t : kShippedTranslations)
        if (strcmp(t.file, file) == 0) return t.language;
    return "";
}
