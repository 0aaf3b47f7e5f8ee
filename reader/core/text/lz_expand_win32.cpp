// Expansion through the platform's LZ expand service (lz32).
#include "lz_expand.h"

#include <windows.h>
#include <lzexpand.h>

long ExpandCompressedFile(const char* source, const char* target) {
    OFSTRUCT sourceInfo, targetInfo;
    INT in = LZOpenFileA((LPSTR)source, &sourceInfo, OF_READ);
    if (in < 0) return -1;
    // The target is created with OpenFile, not LZOpenFile: when a name
    // cannot be opened, LZOpenFile goes on to the same name ending in '_',
    // which here is the compressed file itself, and would empty it.
    HFILE out = OpenFile(target, &targetInfo, OF_CREATE | OF_WRITE);
    if (out == HFILE_ERROR) {
        LZClose(in);
        return -1;
    }
    LONG written = LZCopy(in, (INT)out);
    LZClose(in);
    _lclose(out);
    return written < 0 ? -1 : written;
}
