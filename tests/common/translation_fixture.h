// Small hand-made translation files for the edge cases of the loader.
#pragma once
#include <string>
#include <vector>

#include "text_file.h"

struct FixtureChapter {
    std::string title;            // without the mark
    std::string heading;          // the invocation line
    std::vector<std::string> verses;   // verse text; labels are added
};

// A file in the translation grammar: notice, "@THE QURAN - <language>",
// introduction, chapters. Padded with blank lines (which the loader skips)
// to the minimum size the reader accepts.
inline std::string MakeTranslation(const std::string& language, const std::vector<std::string>& introduction,
                                   const std::vector<FixtureChapter>& chapters, bool arabicForm = false) {
    std::string t = std::string(kTranslationNotice) + "\r\n@THE QURAN - " + language + "\r\n";
    for (const std::string& line : introduction) t += line + "\r\n";
    int number = 1;
    for (const FixtureChapter& ch : chapters) {
        t += "@" + ch.title + "\r\n" + ch.heading + "\r\n";
        int verse = 1;
        for (const std::string& v : ch.verses) {
            std::string label = "[" + std::to_string(number) + "." + std::to_string(verse++) + "]";
            t += arabicForm ? v + " " + label + "\r\n" : label + " " + v + "\r\n";
        }
        number++;
    }
    while (t.size() < kMinTranslationFileSize) t += "\r\n";
    return t;
}

// SZDD with every character stored as a literal: a valid compressed file
// whose size is easy to set (14-byte header, 9 bytes per 8 characters).
inline std::string SzddLiteral(const std::string& text) {
    std::string out("SZDD\x88\xF0\x27\x33" "A" "t", 10);
    unsigned long n = (unsigned long)text.size();
    for (int i = 0; i < 4; i++) out += (char)((n >> (8 * i)) & 0xFF);
    for (size_t i = 0; i < text.size(); i += 8) {
        size_t group = text.size() - i < 8 ? text.size() - i : 8;
        out += (char)((1 << group) - 1);
        out.append(text, i, group);
    }
    return out;
}

inline std::vector<FixtureChapter> UniformChapters(int chapters, int verses, const std::string& text) {
    std::vector<FixtureChapter> all;
    for (int c = 1; c <= chapters; c++)
        all.push_back({"Chapter " + std::to_string(c), "In the Name of Allah", std::vector<std::string>(verses, text)});
    return all;
}
