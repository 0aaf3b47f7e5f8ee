// Reading a file whole, and writing one so that a failed write never leaves
// a damaged file behind.
#pragma once
#include <string>

// The file's bytes; false when it cannot be opened or read.
bool ReadWholeFile(const char* path, std::string* bytes);

// Writes bytes to "<path>.new" and puts that in path's place only when all
// of it was written; otherwise the old file stays and no new file is left.
bool ReplaceWholeFile(const char* path, const std::string& bytes);
