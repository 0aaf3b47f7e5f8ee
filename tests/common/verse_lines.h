// The display lines of one Arabic verse, in the order the book shows them:
// from the line after the previous verse (or heading) of the same slot to the
// line that holds the verse's label.
#pragma once
#include <string.h>

#include <string>
#include <vector>

#include "book_text.h"

inline bool ShownOnSlotPage(int line, int slotParity) {
    return !DoubleMode || LinePage[line] % 2 == slotParity;
}

inline std::vector<int> VerseDisplayLines(const std::string& label, int slotParity) {
    int last = -1;
    for (int line = 0; line < LineCount && last < 0; line++)
        if (ShownOnSlotPage(line, slotParity) && strstr(LineStore[line], label.c_str())) last = line;
    std::vector<int> lines;
    if (last < 0) return lines;
    lines.push_back(last);
    for (int line = last - 1; line >= 0; line--) {
        if (!ShownOnSlotPage(line, slotParity)) continue;
        if (LineTag[line] != kLineOrdinary || strchr(LineStore[line], ']')) break;
        lines.insert(lines.begin(), line);
    }
    return lines;
}

inline std::string JoinedText(const std::vector<int>& lines) {
    std::string text;
    for (int line : lines) text += (text.empty() ? "" : " ") + std::string(LineStore[line]);
    return text;
}

// What must still fit for a line to count as not full: the next line's first
// word, with the label when that word is the verse's last.
inline std::string FirstUnitOf(const std::string& line) {
    size_t space = line.find(' ');
    if (space == std::string::npos) return line;
    if (line[space + 1] == '[' && line.find(' ', space + 1) == std::string::npos) return line;
    return line.substr(0, space);
}
