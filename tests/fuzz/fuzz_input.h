// Helpers for the fuzz targets whose readers take a file path.
#pragma once
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

// A private folder for this process, made once.
inline const std::string& FuzzFolder() {
    static std::string folder;
    if (folder.empty()) {
        folder = "/tmp/vellora-fuzz-" + std::to_string((int)getpid());
        mkdir(folder.c_str(), 0700);
    }
    return folder;
}

// Writes the input to a file of the private folder and returns its path.
inline std::string FuzzInputFile(const uint8_t* data, size_t size, const char* name = "input") {
    std::string path = FuzzFolder() + "/" + name;
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) abort();
    if (size && fwrite(data, 1, size, f) != size) abort();
    fclose(f);
    return path;
}

// A finding: the fuzzer stops and keeps the input.
#define FUZZ_CHECK(condition) \
    do {                      \
        if (!(condition)) {   \
            fprintf(stderr, "check failed: %s\n", #condition); \
            abort();          \
        }                     \
    } while (0)
