// Where each verse is in a recitation: the timing file beside a chapter's
// MP3, the names of a reciter's verse files, the verse at a playing position
// and the plays a repetition is made of. No window calls.
//
// A timing file ("name.vtm" beside "name.mp3") is text, one line per verse:
// the verse number and the verse's start in milliseconds from the start of
// the decoded sound, separated by blanks ("1 400"). Lines end in LF or CR LF;
// blank lines and lines beginning with '#' are passed over. The verses are
// 1, 2, 3 ... in order, none missing, each starting later than the one
// before; a file that holds anything else is refused whole.
#pragma once
#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

enum {
    kMaxChapterVerses = 286,     // the longest chapter (2) has 286 verses
    kVerseFileNameLength = 10,   // "001001.mp3"
    kMaxRepeatCount = 99,        // 0 means without end
    kMaxRepeatPauseMs = 10000,
};

struct VerseTiming {
    std::vector<uint32_t> startMs;  // startMs[k] is verse k + 1's start
    int verses() const { return static_cast<int>(startMs.size()); }
};

enum VerseTimingResult {
    kTimingOk = 0,
    kTimingEmpty,        // no verse line
    kTimingGarbage,      // a line that is not two numbers
    kTimingOutOfOrder,   // a verse number other than the next one
    kTimingNotRising,    // a start not later than the one before
    kTimingTooLong,      // more verses than a chapter has
    kTimingPastEnd,      // a start at or beyond the sound's length
};

// Reads the file's text. lengthMs is the sound's length (0 when unknown:
// then starts are not checked against it). On failure *timing is empty and
// *line (may be null) is the 1-based line at fault (0 for the whole file).
VerseTimingResult ParseVerseTiming(const std::string& text, uint32_t lengthMs, VerseTiming* timing, int* line);

// The message the reader shows for a refused file, naming it and the line.
std::string VerseTimingMessage(VerseTimingResult result, const char* fileName, int line);

// The text of a timing file: one "verse start" line per verse, CR LF.
std::string FormatVerseTiming(const VerseTiming& timing);

// "name.mp3" -> "name.vtm" (the last dot's extension replaced; a name
// without a dot gets ".vtm" added).
std::string TimingFileNameFor(const std::string& soundName);

// The verse (1-based) recited at position ms: the last verse that has begun.
// What comes before the first verse's start (the lead-in) belongs to verse 1;
// everything after the last start to the last verse. 0 for an empty timing.
int VerseAtPosition(const VerseTiming& timing, uint32_t ms);

// ---- Verse files -----------------------------------------------------------
// A reciter's folder holds one MP3 per verse: chapter and verse with three
// digits each, "001001.mp3" ... "114006.mp3".

// Writes the name (kVerseFileNameLength characters and a NUL) into out.
// Returns 0 when chapter is not 1..114, verse not 1..286 or out too small.
int VerseFileName(int chapter, int verse, char* out, size_t outSize);
// Reads such a name (".mp3" in any case); returns 0 for anything else.
int ParseVerseFileName(const char* name, int* chapter, int* verse);

// ---- Repetition -------------------------------------------------------------

struct RepeatOptions {
    int count = 3;            // 1..99, or 0 for without end
    int pauseMs = 1000;       // 0..10000, between two repetitions
};

// One play: a verse, and the silence before it.
struct VersePlay {
    int verse;
    int silenceBeforeMs;
};

// The plays of `count` repetitions of verses from..to (from <= to, both
// >= 1): the range in order, the pause before every repetition but the first.
// count 0 (without end) gives one repetition with its pause before it when
// `again` is set (the caller plans the next one at its end). Empty when the
// range or the options are out of bounds.
std::vector<VersePlay> RepeatPlan(int from, int to, const RepeatOptions& options, bool again = false);

// ---- recitation.ini ---------------------------------------------------------
// Beside vellora.cfg: "repeatcount" (0..99), "repeatpausems" (0..10000),
// "repeatfrom" and "repeatto" ("chapter:verse" of the last range).

extern const char kRecitationOptionsFile[];  // "recitation.ini"

struct RecitationOptions {
    RepeatOptions repeat;
    int fromChapter = 1, fromVerse = 1, toChapter = 1, toVerse = 1;
};

RecitationOptions ReadRecitationOptions(const std::string& bytes);
std::string FormatRecitationOptions(const RecitationOptions& options);
bool LoadRecitationOptions(const char* path, RecitationOptions* options);
bool SaveRecitationOptions(const char* path, const RecitationOptions& options);

// "113:2" (or "113 : 2") -> 113, 2, as the Go to box reads a verse; 0 for
// anything else, a verse the chapter does not have among it.
int ParseChapterVerse(const std::string& text, int* chapter, int* verse);

// ---- A verse folder in a sound list ----------------------------------------
// A chapter's entry may name a reciter's folder of verse files instead of
// MP3 names: "VERSES|C:\Reciters\Name," (the mark, the folder's full path, a
// comma). '|' never stands in a file name, so a reader that knows only MP3
// names finds no such file and plays nothing, and the .qsd keeps its format.

extern const char kVerseFolderMark[];  // "VERSES|"

// The entry for the folder; 0 when the folder is empty, relative (no drive or
// leading backslash), holds a comma or '|', or does not fit in 258 characters.
int MakeVerseFolderEntry(const char* folder, char* entry, size_t entrySize);
// Copies the folder an entry names into out; 0 when it names none.
int SoundEntryVerseFolder(const char* entry, char* out, size_t outSize);
