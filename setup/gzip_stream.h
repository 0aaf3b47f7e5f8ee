// The payload travels as a gzip stream (zlib): written once by the build,
// unpacked by the installer in 16,384-byte pieces.
#pragma once
#include <string>

// A gzip stream of `data` with modification time 0 and the operating-system
// byte 11, best compression.
std::string GzipBytes(const std::string& data);

// Unpacks the gzip file `source` into `destination`. On failure returns
// false with the message to show ("Can't open file ...", the gzip reader's
// error text, ...); a destination left behind is then incomplete.
bool DecompressGzipFile(const std::string& source, const std::string& destination, std::string* message);
