// Reading a file whole, and writing one so that a failed write never leaves
// a damaged file behind.
#pragma once
#include <string>

// The file's bytes; false when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::string* bytes);

enum WholeFileFailure {
    kWholeFileNoFailure = 0,
    kWholeFileCannotCreate,  // "<path>.new" cannot be made (no folder, no rights)
    kWholeFileWriteFailed,   // the bytes did not all reach the disk (a full disk)
    kWholeFileNotReplaced,   // the new file could not be put in path's place
};

// Writes bytes to "<path>.new", flushes it to the disk and puts it in path's
// place only when all of it was written; otherwise the old file stays and no
// new file is left. `failure` (may be 0) says which step failed.
bool ReplaceWholeFile(const char* path, const std::string& bytes, WholeFileFailure* failure = 0);
