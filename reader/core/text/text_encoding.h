// The encodings of the translations' text: UTF-8 for the exact Uthmani text,
// a Windows code page chosen by the language for every other file. Portable
// conversions to and from UTF-16 for the code pages of the shipped files.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>

enum {
    kCodePageUtf8 = 65001,
    kCodePageWestern = 1252,
    kCodePageCyrillic = 1251,
    kCodePageTurkish = 1254,
    kCodePageArabic = 1256,
};
const uint32_t kReplacementCharacter = 0xFFFD;

// The Windows code page of a character set (a LOGFONT charset value), and of
// a translation's language through its character set.
int CodePageOfCharset(int charset);
int CodePageOfLanguage(const char* language);
// What a loaded slot's display lines are in: kCodePageUtf8 or its code page.
int SlotCodePage(int slot);

// One character of UTF-8 at text (n bytes available): its length, or 0 for
// a sequence that is cut, overlong, a surrogate or beyond U+10FFFF.
int DecodeUtf8(const char* text, size_t n, uint32_t* codePoint);
bool IsUtf8(const std::string& text);
void AppendUtf8(std::string* out, uint32_t codePoint);
// The longest start of text (a C string) of at most maxBytes bytes that does
// not end inside a UTF-8 sequence.
size_t Utf8FittingLength(const char* text, size_t maxBytes);

// UTF-16 from UTF-8 (a malformed byte becomes U+FFFD) and back (a lone
// surrogate becomes U+FFFD).
std::u16string Utf16OfUtf8(const std::string& text);
std::string Utf8OfUtf16(const std::u16string& text);

// UTF-16 from bytes in a code page (kCodePageUtf8 included) through tables of
// the code pages the shipped translations use; false for any other code page.
bool CodePageToUtf16(int codePage, const std::string& bytes, std::u16string* out);
// Back to a code page: false when a character has no byte there.
bool Utf16ToCodePage(int codePage, const std::u16string& text, std::string* out);
