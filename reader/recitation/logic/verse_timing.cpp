#include "verse_timing.h"

#include <stdio.h>
#include <string.h>

#include "book_text.h"
#include "go_to_target.h"
#include "key_value_text.h"
#include "whole_file.h"

const char kRecitationOptionsFile[] = "recitation.ini";

namespace {

const uint32_t kMaxStartMs = 24u * 3600u * 1000u;  // a day: nothing recites longer

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A run of at most nine digits at text[*at]; moves *at past it.
bool ReadNumber(const std::string& text, size_t* at, uint32_t* value) {
    size_t k = *at;
    uint32_t n = 0;
    int digits = 0;
    while (k < text.size() && IsDigit(text[k])) {
        if (++digits > 9) return false;
        n = n * 10 + static_cast<uint32_t>(text[k] - '0');
        ++k;
    }
    if (digits == 0) return false;
    *at = k;
    *value = n;
    return true;
}

void SkipBlanks(const std::string& text, size_t* at) {
    while (*at < text.size() && IsBlank(text[*at])) ++*at;
}

VerseTimingResult Fail(VerseTimingResult result, int lineNumber, VerseTiming* timing, int* line) {
    timing->startMs.clear();
    if (line) *line = lineNumber;
    return result;
}

}  // namespace

VerseTimingResult ParseVerseTiming(const std::string& text, uint32_t lengthMs, VerseTiming* timing, int* line) {
    timing->startMs.clear();
    if (line) *line = 0;
    size_t begin = 0;
    int lineNumber = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string row = text.substr(begin, end - begin);
        begin = end + 1;
        ++lineNumber;
        if (!row.empty() && row.back() == '\r') row.pop_back();
        size_t at = 0;
        SkipBlanks(row, &at);
        if (at == row.size() || row[at] == '#') continue;
        uint32_t verse = 0, start = 0;
        if (!ReadNumber(row, &at, &verse) || at == row.size() || !IsBlank(row[at])) {
            return Fail(kTimingGarbage, lineNumber, timing, line);
        }
        SkipBlanks(row, &at);
        if (!ReadNumber(row, &at, &start)) return Fail(kTimingGarbage, lineNumber, timing, line);
        SkipBlanks(row, &at);
        if (at != row.size() || start > kMaxStartMs) return Fail(kTimingGarbage, lineNumber, timing, line);
        if (timing->verses() >= kMaxChapterVerses) return Fail(kTimingTooLong, lineNumber, timing, line);
        if (verse != static_cast<uint32_t>(timing->verses() + 1))
            return Fail(kTimingOutOfOrder, lineNumber, timing, line);
        if (!timing->startMs.empty() && start <= timing->startMs.back())
            return Fail(kTimingNotRising, lineNumber, timing, line);
        if (lengthMs > 0 && start >= lengthMs) return Fail(kTimingPastEnd, lineNumber, timing, line);
        timing->startMs.push_back(start);
    }
    if (timing->startMs.empty()) return Fail(kTimingEmpty, 0, timing, line);
    return kTimingOk;
}

std::string VerseTimingMessage(VerseTimingResult result, const char* fileName, int line) {
    const char* why = "";
    switch (result) {
        case kTimingOk: return std::string();
        case kTimingEmpty: why = "it names no verse"; break;
        case kTimingGarbage: why = "a line is not a verse number and its start in milliseconds"; break;
        case kTimingOutOfOrder: why = "the verses are not 1, 2, 3 ... in order"; break;
        case kTimingNotRising: why = "a verse does not start after the one before"; break;
        case kTimingTooLong: why = "it names more verses than a chapter has"; break;
        case kTimingPastEnd: why = "a verse starts beyond the end of the sound"; break;
    }
    std::string text = std::string("The verse timing file ") + fileName + " is damaged: " + why;
    if (line > 0) text += " (line " + std::to_string(line) + ")";
    text += ".\nThe chapter is recited without following its verses.";
    return text;
}

std::string FormatVerseTiming(const VerseTiming& timing) {
    std::string text;
    for (int k = 0; k < timing.verses(); ++k)
        text += std::to_string(k + 1) + " " + std::to_string(timing.startMs[k]) + "\r\n";
    return text;
}

std::string TimingFileNameFor(const std::string& soundName) {
    const size_t dot = soundName.find_last_of('.');
    const size_t slash = soundName.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return soundName + ".vtm";
    return soundName.substr(0, dot) + ".vtm";
}

int VerseAtPosition(const VerseTiming& timing, uint32_t ms) {
    if (timing.startMs.empty()) return 0;
    int verse = 1;
    for (int k = 1; k < timing.verses() && timing.startMs[k] <= ms; ++k) verse = k + 1;
    return verse;
}

int VerseFileName(int chapter, int verse, char* out, size_t outSize) {
    if (chapter < 1 || chapter > kChapterCount || verse < 1 || verse > kMaxChapterVerses ||
        outSize < kVerseFileNameLength + 1)
        return 0;
    snprintf(out, outSize, "%03d%03d.mp3", chapter, verse);
    return 1;
}

int ParseVerseFileName(const char* name, int* chapter, int* verse) {
    if (name == nullptr || strlen(name) != kVerseFileNameLength) return 0;
    for (int k = 0; k < 6; ++k)
        if (!IsDigit(name[k])) return 0;
    const char* ext = name + 6;
    if (ext[0] != '.' || (ext[1] | 0x20) != 'm' || (ext[2] | 0x20) != 'p' || ext[3] != '3') return 0;
    const int c = (name[0] - '0') * 100 + (name[1] - '0') * 10 + (name[2] - '0');
    const int v = (name[3] - '0') * 100 + (name[4] - '0') * 10 + (name[5] - '0');
    if (c < 1 || c > kChapterCount || v < 1 || v > kMaxChapterVerses) return 0;
    *chapter = c;
    *verse = v;
    return 1;
}

std::vector<VersePlay> RepeatPlan(int from, int to, const RepeatOptions& options, bool again) {
    std::vector<VersePlay> plays;
    if (from < 1 || to < from || to > kMaxChapterVerses || options.count < 0 || options.count > kMaxRepeatCount ||
        options.pauseMs < 0 || options.pauseMs > kMaxRepeatPauseMs)
        return plays;
    const int rounds = options.count == 0 ? 1 : options.count;
    for (int round = 0; round < rounds; ++round)
        for (int verse = from; verse <= to; ++verse) {
            const bool pauseFirst = verse == from && (round > 0 || again);
            plays.push_back({verse, pauseFirst ? options.pauseMs : 0});
        }
    return plays;
}

// ---- recitation.ini ---------------------------------------------------------

namespace {

const char kCountKey[] = "repeatcount";
const char kPauseKey[] = "repeatpausems";
const char kFromKey[] = "repeatfrom";
const char kToKey[] = "repeatto";

std::string ChapterVerseText(int chapter, int verse) {
    return std::to_string(chapter) + ":" + std::to_string(verse);
}

}  // namespace

int ParseChapterVerse(const std::string& text, int* chapter, int* verse) {
    // The Go to box's reading of a verse, so that every field that takes one
    // takes the same forms and knows each chapter's verses.
    const GoToTarget target = ParseGoToTarget(text.c_str());
    if (target.kind != kGoToVerse) return 0;
    *chapter = target.chapter;
    *verse = target.verse;
    return 1;
}

RecitationOptions ReadRecitationOptions(const std::string& bytes) {
    RecitationOptions options;
    for (const KeyValueLine& line : ReadKeyValueLines(bytes)) {
        int n = 0, c = 0, v = 0;
        if (line.key == kCountKey) {
            if (ParseSettingNumber(line.value, &n) && n >= 0 && n <= kMaxRepeatCount) options.repeat.count = n;
        } else if (line.key == kPauseKey) {
            if (ParseSettingNumber(line.value, &n) && n >= 0 && n <= kMaxRepeatPauseMs) options.repeat.pauseMs = n;
        } else if (line.key == kFromKey) {
            if (ParseChapterVerse(line.value, &c, &v)) options.fromChapter = c, options.fromVerse = v;
        } else if (line.key == kToKey) {
            if (ParseChapterVerse(line.value, &c, &v)) options.toChapter = c, options.toVerse = v;
        }
    }
    return options;
}

std::string FormatRecitationOptions(const RecitationOptions& options) {
    std::string text;
    AddKeyValueLine(&text, kCountKey, std::to_string(options.repeat.count));
    AddKeyValueLine(&text, kPauseKey, std::to_string(options.repeat.pauseMs));
    AddKeyValueLine(&text, kFromKey, ChapterVerseText(options.fromChapter, options.fromVerse));
    AddKeyValueLine(&text, kToKey, ChapterVerseText(options.toChapter, options.toVerse));
    return text;
}

bool LoadRecitationOptions(const char* path, RecitationOptions* options) {
    std::string bytes;
    if (!ReadWholeFile(path, &bytes)) {
        *options = RecitationOptions();
        return false;
    }
    *options = ReadRecitationOptions(bytes);
    return true;
}

bool SaveRecitationOptions(const char* path, const RecitationOptions& options) {
    return ReplaceWholeFile(path, FormatRecitationOptions(options));
}

// ---- A verse folder in a sound list ----------------------------------------

const char kVerseFolderMark[] = "VERSES|";

namespace {
const size_t kEntryField = 260, kEntryMaxText = 258;
}

int MakeVerseFolderEntry(const char* folder, char* entry, size_t entrySize) {
    if (folder == nullptr || entrySize < kEntryField) return 0;
    const size_t length = strlen(folder);
    const size_t markLength = strlen(kVerseFolderMark);
    if (length == 0 || strchr(folder, ',') || strchr(folder, '|')) return 0;
    const bool absolute = folder[0] == '\\' || (length >= 3 && folder[1] == ':' && folder[2] == '\\');
    if (!absolute || markLength + length + 1 > kEntryMaxText) return 0;
    memset(entry, 0, kEntryField);
    memcpy(entry, kVerseFolderMark, markLength);
    memcpy(entry + markLength, folder, length);
    entry[markLength + length] = ',';
    return 1;
}

int SoundEntryVerseFolder(const char* entry, char* out, size_t outSize) {
    if (entry == nullptr) return 0;
    const size_t markLength = strlen(kVerseFolderMark);
    const size_t length = strnlen(entry, kEntryField);
    if (length <= markLength + 1 || strncmp(entry, kVerseFolderMark, markLength) != 0) return 0;
    const char* folder = entry + markLength;
    const char* comma = static_cast<const char*>(memchr(folder, ',', length - markLength));
    if (comma == nullptr || comma == folder) return 0;
    const size_t folderLength = static_cast<size_t>(comma - folder);
    if (folderLength + 1 > outSize) return 0;
    memcpy(out, folder, folderLength);
    out[folderLength] = 0;
    return 1;
}
