// The system's own conversions between the text's encodings and UTF-16
// (MultiByteToWideChar and WideCharToMultiByte with the code page named, never
// the ANSI one by default), for the clipboard and the search box. Windows only.
#pragma once
#include <string>

// A code page (or kCodePageUtf8) into UTF-16; false when the system cannot.
bool SystemToUtf16(int codePage, const std::string& bytes, std::u16string* out);
// UTF-16 into a code page (or kCodePageUtf8): false when a character has no
// byte there (no best-fit letter, no default character stands in).
bool SystemFromUtf16(int codePage, const std::u16string& text, std::string* out);
// The ANSI code page the system's -A calls and CF_TEXT use.
int SystemAnsiCodePage(void);
