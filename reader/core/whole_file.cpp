#include "whole_file.h"

#include <stdio.h>

#ifdef _WIN32
#include <windows.h>
#endif

bool ReadWholeFile(const char* path, std::string* bytes) {
    FILE* file = fopen(path, "rb");
    if (!file) return false;
    bytes->clear();
    char block[65536];
    size_t n;
    while ((n = fread(block, 1, sizeof block, file)) > 0) bytes->append(block, n);
    bool ok = !ferror(file);
    fclose(file);
    return ok;
}

bool ReplaceWholeFile(const char* path, const std::string& bytes) {
    std::string temporary = std::string(path) + ".new";
    FILE* file = fopen(temporary.c_str(), "wb");
    if (!file) return false;
    bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = fclose(file) == 0 && written;
#ifdef _WIN32
    bool replaced = written && MoveFileExA(temporary.c_str(), path, MOVEFILE_REPLACE_EXISTING) != 0;
#else
    bool replaced = written && rename(temporary.c_str(), path) == 0;
#endif
    if (!replaced) remove(temporary.c_str());
    return replaced;
}
