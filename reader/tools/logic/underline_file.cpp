#include "underline_file.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "whole_file.h"

namespace {

void PutInt32(unsigned char* at, int32_t value) {
    uint32_t v = (uint32_t)value;
    for (int i = 0; i < 4; i++) at[i] = (unsigned char)(v >> (8 * i));
}

int32_t GetInt32(const unsigned char* at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; i++) v |= (uint32_t)at[i] << (8 * i);
    return (int32_t)v;
}

}  // namespace

long UnderlineFileSize(int lineCount) { return 4 + (long)lineCount + 2 * kLinePositionEntries * 4; }

int WriteUnderlineFile(const char* path, const unsigned char* marks, int lineCount, const LinePositionTable tables[2]) {
    if (lineCount < 0) return kUnderlineFileWriteFailed;
    long size = UnderlineFileSize(lineCount);
    unsigned char* bytes = (unsigned char*)malloc(size);
    if (!bytes) return kUnderlineFileWriteFailed;
    PutInt32(bytes, kUnderlineSignature);
    if (lineCount > 0) memcpy(bytes + 4, marks, lineCount);
    for (int t = 0; t < 2; t++)
        for (int i = 0; i < kLinePositionEntries; i++)
            PutInt32(bytes + 4 + lineCount + (t * kLinePositionEntries + i) * 4, tables[t][i]);

    WholeFileFailure failure;
    bool written = ReplaceWholeFile(path, std::string((const char*)bytes, size), &failure);
    free(bytes);
    if (!written) return failure == kWholeFileCannotCreate ? kUnderlineFileCannotOpen : kUnderlineFileWriteFailed;
    return kUnderlineFileOk;
}

int ReadUnderlineFile(const char* path, unsigned char* marks, int lineCount, LinePositionTable tables[2]) {
    FILE* in = fopen(path, "rb");
    if (!in) return kUnderlineFileCannotOpen;
    long want = UnderlineFileSize(lineCount);
    unsigned char* bytes = (unsigned char*)malloc(want + 1);
    if (!bytes) {
        fclose(in);
        return kUnderlineFileWrongSize;
    }
    // One byte more than this layout writes tells a longer file.
    long got = (long)fread(bytes, 1, want + 1, in);
    fclose(in);
    int result = kUnderlineFileOk;
    if (got >= 4 && GetInt32(bytes) != kUnderlineSignature) result = kUnderlineFileBadSignature;
    else if (got != want) result = got < 4 ? kUnderlineFileBadSignature : kUnderlineFileWrongSize;
    if (result == kUnderlineFileOk) {
        if (lineCount > 0) memcpy(marks, bytes + 4, lineCount);
        for (int t = 0; t < 2; t++)
            for (int i = 0; i < kLinePositionEntries; i++)
                tables[t][i] = GetInt32(bytes + 4 + lineCount + (t * kLinePositionEntries + i) * 4);
    }
    free(bytes);
    return result;
}
