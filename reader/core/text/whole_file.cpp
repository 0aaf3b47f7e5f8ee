#include "whole_file.h"

#include <stdio.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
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

namespace {

// The bytes on the disk before the rename, so that a crash right after it
// finds the new file whole, never an empty one.
bool FlushToDisk(FILE* file) {
    if (fflush(file) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

bool MoveOver(const char* from, const char* to) {
#ifdef _WIN32
    return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return rename(from, to) == 0;
#endif
}

}  // namespace

bool ReplaceWholeFile(const char* path, const std::string& bytes, WholeFileFailure* failure) {
    WholeFileFailure dummy;
    if (!failure) failure = &dummy;
    *failure = kWholeFileNoFailure;
    std::string temporary = std::string(path) + ".new";
    FILE* file = fopen(temporary.c_str(), "wb");
    if (!file) {
        *failure = kWholeFileCannotCreate;
        return false;
    }
    bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    written = FlushToDisk(file) && written;
    written = fclose(file) == 0 && written;
    if (!written) {
        *failure = kWholeFileWriteFailed;
    } else if (!MoveOver(temporary.c_str(), path)) {
        *failure = kWholeFileNotReplaced;
    } else {
        return true;
    }
    remove(temporary.c_str());
    return false;
}
