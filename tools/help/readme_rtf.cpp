#include "readme_rtf.h"

#include <ctype.h>

#include <vector>

namespace {
const char kHeader[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
    "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times New Roman;}}\n"
    "{\\colortbl;\\red27\\green94\\blue32;}\n"
    "\\viewkind4\\uc1\n";

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\' || c == '{' || c == '}') out += '\\';
        out += c;
    }
    return out;
}

enum Kind { kText, kHeading, kSubHeading, kItem };

std::string Paragraph(Kind kind, const std::string& text) {
    switch (kind) {
        case kHeading: return "\\pard\\sb120\\sa200\\f0\\fs36\\b\\cf1 " + Escaped(text) + "\\cf0\\b0\\par\n";
        case kSubHeading: return "\\pard\\sb200\\sa100\\f0\\fs26\\b\\cf1 " + Escaped(text) + "\\cf0\\b0\\par\n";
        case kItem:
            return "\\pard\\fi-240\\li480\\sa60\\f1\\fs22 \\'95\\tab " + Escaped(text) + "\\par\n";
        default: return "\\pard\\sa120\\f1\\fs22 " + Escaped(text) + "\\par\n";
    }
}
}  // namespace

std::string ReadmeRtf(const std::string& source, std::string* error) {
    std::string rtf = kHeader;
    Kind kind = kText;
    std::string text;
    auto flush = [&]() {
        if (!text.empty()) rtf += Paragraph(kind, text);
        text.clear();
        kind = kText;
    };
    int lineNumber = 0;
    size_t at = 0;
    while (at < source.size()) {
        size_t end = source.find('\n', at);
        if (end == std::string::npos) end = source.size();
        std::string line = source.substr(at, end - at);
        at = end + 1;
        lineNumber++;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (unsigned char c : line)
            if (c < 0x20 || c > 0x7E) {
                *error = "line " + std::to_string(lineNumber) + ": not plain ASCII";
                return "";
            }
        if (line.empty()) {
            flush();
        } else if (line.compare(0, 3, "## ") == 0) {
            flush();
            kind = kSubHeading;
            text = line.substr(3);
            flush();
        } else if (line.compare(0, 2, "# ") == 0) {
            flush();
            kind = kHeading;
            text = line.substr(2);
            flush();
        } else if (line.compare(0, 2, "- ") == 0) {
            flush();
            kind = kItem;
            text = line.substr(2);
        } else {
            if (!text.empty()) text += ' ';
            text += line;
        }
    }
    flush();
    return rtf + "}\n";
}

std::string FillPlaceholders(const std::string& text, const std::map<std::string, std::string>& values,
                             std::string* error) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t open = text.find('@', at);
        if (open == std::string::npos) break;
        size_t close = text.find('@', open + 1);
        if (close == std::string::npos) break;
        std::string name = text.substr(open + 1, close - open - 1);
        auto value = values.find(name);
        if (value == values.end()) {
            *error = "no value for @" + name + "@";
            return "";
        }
        out += text.substr(at, open - at) + value->second;
        at = close + 1;
    }
    return out + text.substr(at);
}

namespace {
// The quoted string that starts at or after from, "" when none.
std::string QuotedAfter(const std::string& json, size_t from, size_t* end = nullptr) {
    size_t open = json.find('"', from);
    if (open == std::string::npos) return "";
    std::string value;
    size_t i = open + 1;
    for (; i < json.size() && json[i] != '"'; i++) {
        if (json[i] == '\\' && i + 1 < json.size()) i++;
        value += json[i];
    }
    if (end) *end = i;
    return value;
}
}  // namespace

std::string PackageField(const std::string& json, const std::string& key) {
    // Only the top level: nested objects are skipped by their braces.
    int depth = 0;
    for (size_t i = 0; i < json.size(); i++) {
        char c = json[i];
        if (c == '{' || c == '[') depth++;
        else if (c == '}' || c == ']') depth--;
        else if (c == '"') {
            size_t end;
            std::string name = QuotedAfter(json, i, &end);
            i = end;
            if (depth != 1 || name != key) continue;
            size_t colon = json.find_first_not_of(" \t\r\n", end + 1);
            if (colon == std::string::npos || json[colon] != ':') continue;
            size_t value = json.find_first_not_of(" \t\r\n", colon + 1);
            if (value == std::string::npos) return "";
            if (json[value] == '"') return QuotedAfter(json, value);
            if (json[value] == '{') {
                size_t close = json.find('}', value);
                std::string inner = json.substr(value, close == std::string::npos ? std::string::npos : close - value + 1);
                return PackageField(inner, "name");
            }
            return "";
        }
    }
    return "";
}

std::string GplVersion(const std::string& copyright) {
    if (copyright.find("GNU General Public License") == std::string::npos) return "";
    const std::string mark = "version ";
    for (size_t at = copyright.find(mark); at != std::string::npos; at = copyright.find(mark, at + 1)) {
        size_t from = at + mark.size();
        size_t end = from;
        while (end < copyright.size() && isdigit((unsigned char)copyright[end])) end++;
        if (end > from && copyright.compare(end, 15, " of the License") == 0) return copyright.substr(from, end - from);
    }
    return "";
}
