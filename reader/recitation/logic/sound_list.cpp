#include "sound_list.h"

#include <stdio.h>
#include <string.h>

#include "app_paths.h"
#include "whole_file.h"

const char kSoundNotSelected[] = "NOT SELECTED";
const char kShippedSoundEntry[] = "Fatiha,";

char SoundList[kSoundChapters][kSoundEntryField];

namespace {

const char kMp3Ending[] = ".mp3";

// Where item k of the entry starts and how long it is; 0 when the entry has
// fewer items. Items are the stretches between commas; the stretch after the
// last comma counts only when it is not empty.
int FindItem(const char* entry, int k, size_t* start, size_t* length) {
    if (k < 0) return 0;
    size_t end = SoundEntryLength(entry);
    size_t at = 0;
    for (int item = 0;; item++) {
        if (at >= end) return 0;
        size_t stop = at;
        while (stop < end && entry[stop] != ',') stop++;
        if (item == k) {
            *start = at;
            *length = stop - at;
            return 1;
        }
        if (stop >= end) return 0;
        at = stop + 1;
    }
}

// Item k exists and the sound bar can take it: not empty, and short enough
// that it and ".mp3" fit in CurrentFile.
int PlayableItem(const char* entry, int k, size_t* start, size_t* length) {
    if (SoundEntryNotSelected(entry)) return 0;
    return FindItem(entry, k, start, length) && *length >= 1 && *length <= kSoundMaxBaseName;
}

void SetTextZeroFilled(char* entry, const char* text, size_t length) {
    char record[kSoundEntryField];
    memset(record, 0, sizeof record);
    memcpy(record, text, length);
    memcpy(entry, record, sizeof record);
}

// A record whose text runs past the entry limit is cut there.
void EndTextInside(char* entry) {
    if (!memchr(entry, 0, kSoundEntryMaxText + 1)) entry[kSoundEntryMaxText] = 0;
}

// base is one non-empty name without commas followed by one comma.
int CheckBase(const char* base) {
    size_t length = strlen(base);
    if (length < 2 || base[length - 1] != ',') return kSoundNameEmpty;
    if (memchr(base, ',', length - 1)) return kSoundNameHasComma;
    if (length - 1 > kSoundMaxBaseName) return kSoundNameTooLong;
    return kSoundNameOk;
}

}  // namespace

char* SoundEntry(int chapter) {
    if (chapter < 1 || chapter > kSoundChapters) return 0;
    return SoundList[chapter - 1];
}

void ClearSoundList(void) {
    for (int n = 0; n < kSoundChapters; n++)
        SetTextZeroFilled(SoundList[n], kSoundNotSelected, sizeof kSoundNotSelected - 1);
}

void SetShippedSoundList(void) {
    ClearSoundList();
    SetTextZeroFilled(SoundList[0], kShippedSoundEntry, sizeof kShippedSoundEntry - 1);
}

int ReadSoundListFile(const char* path, int* wholeRecords) {
    if (wholeRecords) *wholeRecords = 0;
    FILE* f = fopen(path, "rb");
    if (!f) return 0;
    int n = 0;
    for (; n < kSoundChapters; n++) {
        char record[kSoundEntryField];
        if (fread(record, 1, sizeof record, f) != sizeof record) break;
        memcpy(SoundList[n], record, sizeof record);
        EndTextInside(SoundList[n]);
    }
    fclose(f);
    if (wholeRecords) *wholeRecords = n;
    return 1;
}

int WriteSoundListFile(const char* path) {
    return ReplaceWholeFile(path, std::string(&SoundList[0][0], sizeof SoundList));
}

int BuildSoundPath(char* out, size_t outSize, const char* name) {
    if (outSize > 0) out[0] = 0;
    if (!name || !name[0] || strcmp(name, ".") == 0 || strcmp(name, "..") == 0) return 0;
    if (strpbrk(name, "\\/:")) return 0;
    char relative[kPathMax];
    int n = snprintf(relative, sizeof relative, "sound" DIR_SEP "%s", name);
    if (n <= 0 || (size_t)n >= sizeof relative) return 0;
    if (!BuildAppPath(out, outSize, relative)) {
        if (outSize > 0) out[0] = 0;
        return 0;
    }
    return 1;
}

size_t SoundEntryLength(const char* entry) {
    const char* end = (const char*)memchr(entry, 0, kSoundEntryField);
    return end ? (size_t)(end - entry) : (size_t)kSoundEntryField;
}

int SoundEntryNotSelected(const char* entry) {
    return SoundEntryLength(entry) == sizeof kSoundNotSelected - 1 &&
           memcmp(entry, kSoundNotSelected, sizeof kSoundNotSelected - 1) == 0;
}

int SetSoundEntry(char* entry, const char* text) {
    size_t length = strlen(text);
    if (length > kSoundEntryMaxText) return 0;
    SetTextZeroFilled(entry, text, length);
    return 1;
}

int SoundEntryNameCount(const char* entry) {
    size_t start, length;
    int k = 0;
    while (PlayableItem(entry, k, &start, &length)) k++;
    return k;
}

int SoundEntryName(const char* entry, int k, char* out, size_t outSize) {
    if (outSize > 0) out[0] = 0;
    if (k < 0 || k >= SoundEntryNameCount(entry)) return 0;
    size_t start, length;
    if (!FindItem(entry, k, &start, &length) || length + 1 > outSize) return 0;
    memcpy(out, entry + start, length);
    out[length] = 0;
    return 1;
}

int MakeSoundBaseName(const char* bareFileName, char* base, size_t outSize) {
    if (outSize > 0) base[0] = 0;
    const char* dot = strrchr(bareFileName, '.');
    size_t length = dot ? (size_t)(dot - bareFileName) : strlen(bareFileName);
    if (length == 0) return kSoundNameEmpty;
    if (memchr(bareFileName, ',', length)) return kSoundNameHasComma;
    if (length > kSoundMaxBaseName || length + 2 > outSize) return kSoundNameTooLong;
    memcpy(base, bareFileName, length);
    base[length] = ',';
    base[length + 1] = 0;
    return kSoundNameOk;
}

int SoundEntryHasRoom(const char* entry, const char* base) {
    return SoundEntryLength(entry) + strlen(base) < kSoundEntryMaxText + 1;
}

int AppendSoundFile(char* entry, const char* base) {
    int shape = CheckBase(base);
    if (shape != kSoundNameOk) return shape;
    if (!SoundEntryHasRoom(entry, base)) return 0;
    char text[kSoundEntryField];
    size_t length = SoundEntryNotSelected(entry) ? 0 : SoundEntryLength(entry);
    size_t add = strlen(base);
    memcpy(text, entry, length);
    memcpy(text + length, base, add);
    SetTextZeroFilled(entry, text, length + add);
    return 1;
}

int RemoveSoundFile(char* entry, int position) {
    if (position < 0) return 0;
    size_t end = SoundEntryLength(entry);
    char text[kSoundEntryField];
    size_t kept = 0;
    int name = 0;
    for (size_t i = 0; i < end; i++) {
        if (name != position) text[kept++] = entry[i];
        if (entry[i] == ',') name++;
    }
    if (kept == 0) {
        SetTextZeroFilled(entry, kSoundNotSelected, sizeof kSoundNotSelected - 1);
        return 1;
    }
    // Only a damaged entry (no NUL in its field) can keep more than the limit.
    if (kept > kSoundEntryMaxText) kept = kSoundEntryMaxText;
    SetTextZeroFilled(entry, text, kept);
    return 1;
}

int TakeNextFile(int chapter, int* fileIndex, char* currentFile) {
    const char* entry = SoundEntry(chapter);
    size_t start, length;
    if (!entry || !PlayableItem(entry, *fileIndex, &start, &length)) {
        *fileIndex = 0;
        return 0;
    }
    memset(currentFile, 0, kSoundFileField);
    memcpy(currentFile, entry + start, length);
    memcpy(currentFile + length, kMp3Ending, sizeof kMp3Ending - 1);
    *fileIndex += 1;
    return 1;
}

int PickSoundChapter(int chapter, int* currentChapter, int* fileIndex, char* currentFile) {
    const char* entry = SoundEntry(chapter);
    if (!entry || SoundEntryNotSelected(entry)) return 0;
    *fileIndex = 0;
    if (!TakeNextFile(chapter, fileIndex, currentFile)) return 0;
    *currentChapter = chapter;
    return 1;
}

int SoundChapterPlayable(int chapter) {
    int current = 0, index = 0;
    char file[kSoundFileField] = "";
    return PickSoundChapter(chapter, &current, &index, file);
}

SoundEndStep NextAfterFileEnd(int* chapter, int* fileIndex, char* currentFile, int continueMode) {
    if (TakeNextFile(*chapter, fileIndex, currentFile)) return kSoundEndNextFile;
    // *fileIndex is 0 now: the next take is a first file.
    if (!continueMode) {
        TakeNextFile(*chapter, fileIndex, currentFile);
        return kSoundEndIdle;
    }
    // The chapters after this one, going on with 1 after 114, and this one
    // last; from no chapter (or a number out of range) 1 to 114.
    int from = (*chapter >= 1 && *chapter <= kSoundChapters) ? *chapter : kSoundChapters;
    for (int step = 1; step <= kSoundChapters; step++) {
        int candidate = (from - 1 + step) % kSoundChapters + 1;
        if (TakeNextFile(candidate, fileIndex, currentFile)) {
            *chapter = candidate;
            return kSoundEndNextChapter;
        }
    }
    return kSoundEndNothing;
}
