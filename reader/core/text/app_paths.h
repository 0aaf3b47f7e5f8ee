// The program folder and the one helper that builds paths below it.
#pragma once
#include <stddef.h>

#ifdef _WIN32
#define DIR_SEP "\\"
#else
#define DIR_SEP "/"
#endif

enum { kAppDirMax = 256, kPathMax = 640 };

// Program folder, no trailing separator. Every data file lies below it.
extern char AppDir[kAppDirMax + 1];

// out = AppDir + DIR_SEP + relative (relative uses DIR_SEP between folders).
// Returns 0 when the result would not fit.
int BuildAppPath(char* out, size_t outSize, const char* relative);

// out = the user's temporary folder + name (the system's temporary folder on
// Windows, TMPDIR or /tmp elsewhere). Returns 0 when it would not fit.
int BuildTemporaryPath(char* out, size_t outSize, const char* name);
