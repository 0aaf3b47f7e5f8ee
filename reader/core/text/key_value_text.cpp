#include "key_value_text.h"

namespace {

const char kLineEnd[] = "\r\n";
const char kUtf8ByteOrderMark[] = "\xEF\xBB\xBF";
// More digits than any setting's range needs, few enough that int cannot overflow.
const size_t kMaxNumberDigits = 6;

bool IsPrintable(char c) { return c >= 0x20 && c <= 0x7E; }

std::string Trimmed(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) begin++;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) end--;
    return text.substr(begin, end - begin);
}

}  // namespace

std::vector<KeyValueLine> ReadKeyValueLines(const std::string& bytes) {
    std::vector<KeyValueLine> lines;
    size_t at = bytes.compare(0, sizeof kUtf8ByteOrderMark - 1, kUtf8ByteOrderMark) == 0
                    ? sizeof kUtf8ByteOrderMark - 1
                    : 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        at = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#') continue;
        size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        lines.push_back({Trimmed(line.substr(0, equals)), Trimmed(line.substr(equals + 1))});
    }
    return lines;
}

bool ParseSettingNumber(const std::string& text, int* value) {
    size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    size_t digits = text.size() - at;
    if (digits == 0 || digits > kMaxNumberDigits) return false;
    int number = 0;
    for (; at < text.size(); at++) {
        if (text[at] < '0' || text[at] > '9') return false;
        number = number * 10 + (text[at] - '0');
    }
    *value = negative ? -number : number;
    return true;
}

bool IsSettingText(const std::string& value, size_t maxLength) {
    if (value.size() > maxLength) return false;
    for (char c : value)
        if (!IsPrintable(c) || c == '=') return false;
    // Blanks at either end would not survive the reader's trimming.
    return value.empty() || (value.front() != ' ' && value.back() != ' ');
}

void AddKeyValueLine(std::string* text, const char* key, const std::string& value) {
    *text += key;
    *text += '=';
    *text += value;
    *text += kLineEnd;
}
