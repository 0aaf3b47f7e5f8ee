// The text of our own small settings files (prayers.ini and the like): one
// "key=value" line per setting, written with CR LF. A reader passes over
// what it does not know, so that a later version can add keys, and a damaged
// line costs only its own setting.
#pragma once
#include <string>
#include <vector>

struct KeyValueLine {
    std::string key, value;  // both trimmed of blanks and tabs
};

// The file's lines in order. Lines may end in LF or CR LF; a UTF-8
// byte-order mark, blank lines, lines starting with ';' or '#' and lines
// without '=' are passed over.
std::vector<KeyValueLine> ReadKeyValueLines(const std::string& bytes);

// An optional sign and at most six decimal digits, nothing else.
bool ParseSettingNumber(const std::string& text, int* value);

// A value that reads back as written: printable ASCII without '=', no blank
// at either end, at most maxLength characters.
bool IsSettingText(const std::string& value, size_t maxLength);

// Appends "key=value" and CR LF.
void AddKeyValueLine(std::string* text, const char* key, const std::string& value);
