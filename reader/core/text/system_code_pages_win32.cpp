#include "system_code_pages.h"

#include <windows.h>

#include "text_encoding.h"

namespace {
UINT SystemCodePage(int codePage) { return codePage == kCodePageUtf8 ? CP_UTF8 : (UINT)codePage; }
}  // namespace

bool SystemToUtf16(int codePage, const std::string& bytes, std::u16string* out) {
    out->clear();
    if (bytes.empty()) return true;
    UINT cp = SystemCodePage(codePage);
    int length = (int)bytes.size();
    int units = MultiByteToWideChar(cp, 0, bytes.data(), length, 0, 0);
    if (units <= 0) return false;
    out->resize((size_t)units);
    return MultiByteToWideChar(cp, 0, bytes.data(), length, (LPWSTR) & (*out)[0], units) == units;
}

bool SystemFromUtf16(int codePage, const std::u16string& text, std::string* out) {
    out->clear();
    if (text.empty()) return true;
    UINT cp = SystemCodePage(codePage);
    // UTF-8 has every character (and takes neither the flag nor the question).
    DWORD flags = cp == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* askUsedDefault = cp == CP_UTF8 ? 0 : &usedDefault;
    LPCWSTR wide = (LPCWSTR)text.data();
    int units = (int)text.size();
    int length = WideCharToMultiByte(cp, flags, wide, units, 0, 0, 0, askUsedDefault);
    if (length <= 0 || usedDefault) return false;
    out->resize((size_t)length);
    if (WideCharToMultiByte(cp, flags, wide, units, &(*out)[0], length, 0, askUsedDefault) != length || usedDefault) {
        out->clear();
        return false;
    }
    return true;
}

int SystemAnsiCodePage(void) { return (int)GetACP(); }
