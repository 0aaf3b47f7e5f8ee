#include "app_paths.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifdef _WIN32
#include <windows.h>
#endif

char AppDir[kAppDirMax + 1];

int BuildAppPath(char* out, size_t outSize, const char* relative) {
    int n = snprintf(out, outSize, "%s" DIR_SEP "%s", AppDir, relative);
    return n > 0 && (size_t)n < outSize;
}

int BuildTemporaryPath(char* out, size_t outSize, const char* name) {
    char folder[kPathMax];
#ifdef _WIN32
    DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length >= sizeof folder) return 0;
#else
    const char* fromEnvironment = getenv("TMPDIR");
    snprintf(folder, sizeof folder, "%s", fromEnvironment && fromEnvironment[0] ? fromEnvironment : "/tmp");
#endif
    size_t end = strlen(folder);
    bool endsInSeparator = end > 0 && (folder[end - 1] == '\\' || folder[end - 1] == '/');
    const char* separator = endsInSeparator ? "" : DIR_SEP;
    int n = snprintf(out, outSize, "%s%s%s", folder, separator, name);
    return n > 0 && (size_t)n < outSize;
}
