#include "app_paths.h"

#include <stdio.h>

char AppDir[kAppDirMax + 1];

int BuildAppPath(char* out, size_t outSize, const char* relative) {
    int n = snprintf(out, outSize, "%s" DIR_SEP "%s", AppDir, relative);
    return n > 0 && (size_t)n < outSize;
}
