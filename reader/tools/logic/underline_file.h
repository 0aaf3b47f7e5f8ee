// Underline files (*.sav): the signature 16789, one mark byte per display
// line of the layout they were written for, and the two 80-entry tables of
// the vertical positions at which the lines of the left and right pages were
// drawn. All integers little-endian.
#pragma once
#include <stdint.h>

enum {
    kUnderlineSignature = 16789,
    kLinePositionEntries = 80,
    kMarkPlain = 0,
    kMarkUnderlined = 255,
    kMarkHit = 200,              // a search hit being shown
    kMarkHitUnderlined = 201,    // a search hit on an underlined line
};

typedef int32_t LinePositionTable[kLinePositionEntries];

enum UnderlineFileResult {
    kUnderlineFileOk = 0,
    kUnderlineFileCannotOpen = -1,   // cannot be opened or created
    kUnderlineFileBadSignature = -2,
    kUnderlineFileWrongSize = -3,    // written for another layout, or cut short
    kUnderlineFileWriteFailed = -4,
};

// Size of the file for a layout of lineCount display lines.
long UnderlineFileSize(int lineCount);

// Writes the marks and both tables to a new file beside `path` and puts it
// in place only when all of it was written; the old file stays otherwise.
int WriteUnderlineFile(const char* path, const unsigned char* marks, int lineCount, const LinePositionTable tables[2]);

// Reads a file written for the current layout. Nothing is changed unless the
// whole file is right: signature, and exactly the size this layout writes.
int ReadUnderlineFile(const char* path, unsigned char* marks, int lineCount, LinePositionTable tables[2]);
