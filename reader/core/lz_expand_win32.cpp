// Expansion through the platform's LZ expand service (lz32).
#include "lz_expand.h"

#include <windows.h>
#include <lzexpand.h>

long ExpandCompressedFile(const char* source, const char* target) {
    OFSTRUCT sourceInfo, targetInfo;
    INT in = LZOpenFileA((LPSTR)source, &sourceInfo, OF_READ);
    if (in < 0) return -1;
    INT out = LZOpenFileA((LPSTR)target, &targetInfo, OF_CREATE | OF_WRITE);
    if (out < 0) {
        LZClose(in);
        return -1;
    }
    LONG written = LZCopy(in, out);
    LZClose(in);
    LZClose(out);
    return written < 0 ? -1 : written;
}
