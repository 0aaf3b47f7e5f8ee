// Sound lists: which MP3 files recite each of the 114 chapters.
//
// SoundList is a fixed table of 114 entries of 260 bytes, one per chapter in
// chapter order. An entry holds a NUL-terminated text of at most 258
// characters: "NOT SELECTED" when the chapter has no file, otherwise one or
// more MP3 base names (file names without ".mp3"), each followed by a comma,
// in playing order ("Fatiha," for one file, "A,B," for two).
//
// A sound-list file (*.qsd, in the folder "sound" below AppDir) is the memory
// image of the table without a header: record n (from 1) holds chapter n at
// byte (n - 1) * 260, 29,640 bytes in all, read and written record by record.
//
// Everything that looks into an entry stops at its first NUL and never reads
// past its 260 bytes, so a damaged entry without a NUL is still safe to parse.
// Reading a file also cuts any record whose text runs past 258 characters to
// 258, so that entries in memory always end inside their field and can be
// shown with "%s".
//
// The playback side of the sound bar (TakeNextFile, choosing a chapter, the
// step at the end of a file) is here too, over the sound bar's own state that
// the caller passes in. No window calls: the sound bar, the sound-list dialog,
// the tools and the tests share this module.
#pragma once
#include <stddef.h>

enum {
    kSoundChapters = 114,
    kSoundEntryField = 260,   // one entry, its NUL included
    kSoundEntryMaxText = 258, // longest text an entry holds
    kSoundListFileSize = kSoundChapters * kSoundEntryField,  // 29,640
    kSoundFileField = 260,    // the sound bar's CurrentFile
    // Longest base name: the name and ".mp3" must fit in CurrentFile.
    kSoundMaxBaseName = kSoundFileField - 5,
};

// The text of an entry without files.
extern const char kSoundNotSelected[];   // "NOT SELECTED"
// The shipped list's one assigned file, with its comma.
extern const char kShippedSoundEntry[];  // "Fatiha,"

// Entry of chapter n (1..114) is SoundList[n - 1]. Starts all zero (every
// entry empty, that is without files) until a list is read or set.
extern char SoundList[kSoundChapters][kSoundEntryField];

// The entry of chapter 1..114; 0 for any other number.
char* SoundEntry(int chapter);

// ---- The whole list -------------------------------------------------------

// Every entry "NOT SELECTED", the rest of each record zero.
void ClearSoundList(void);
// The list the installer puts down ("default.qsd"): "Fatiha," for chapter 1,
// "NOT SELECTED" for the others, zero-filled.
void SetShippedSoundList(void);

// Reads the file record by record into SoundList. Only whole records are
// taken: a short file leaves the entries after its last whole record (a cut
// last record included) as they were; a longer file is used up to 29,640
// bytes. A record whose text does not end within 258 characters is cut to
// 258. wholeRecords (may be 0) receives the number of records taken.
// Returns 0 when the file cannot be opened (SoundList is not touched).
int ReadSoundListFile(const char* path, int* wholeRecords);
// Writes the 114 records (all 260 bytes of each, as they stand) to a new file
// beside path and puts it in place only when whole. Returns 0 on failure,
// the old file kept.
int WriteSoundListFile(const char* path);

// out = AppDir + "\sound\" + name: the path of a list file or of an MP3 file.
// Returns 0 when name is empty, ".", "..", holds a folder separator or a
// drive colon (it must be a bare file name), or the path does not fit.
int BuildSoundPath(char* out, size_t outSize, const char* name);

// ---- One entry's text -----------------------------------------------------

// Characters of the text: up to the first NUL, at most 260.
size_t SoundEntryLength(const char* entry);
// 1 when the text is exactly "NOT SELECTED".
int SoundEntryNotSelected(const char* entry);
// Replaces the text (the rest of the field zero). Returns 0 and leaves the
// entry alone when text is longer than 258 characters.
int SetSoundEntry(char* entry, const char* text);

// Names are the items between commas, counted from 0; a last item without
// its comma (found only in damaged entries) is a name too. The sound bar
// plays names 0, 1, ... up to the first one that is empty or too long for
// CurrentFile; those are the entry's playable names. "NOT SELECTED" has none.
int SoundEntryNameCount(const char* entry);
// Copies playable name k (without comma or ".mp3") into out. Returns 0 when
// there is no such name or it does not fit in outSize.
int SoundEntryName(const char* entry, int k, char* out, size_t outSize);

// ---- Editing in the chapter dialog ----------------------------------------

enum {
    kSoundNameOk = 1,
    kSoundNameEmpty = -1,     // nothing before the last dot
    kSoundNameHasComma = -2,  // a comma would split it into two names
    kSoundNameTooLong = -3,   // more than kSoundMaxBaseName characters before the last dot
};

// base = the bare file name cut at its last dot (the dot and what follows
// removed; a name without a dot is taken whole), followed by ",". Case is
// kept. Returns kSoundNameOk, or one of the negative codes above with base
// left empty (when outSize > 0).
int MakeSoundBaseName(const char* bareFileName, char* base, size_t outSize);

// The dialog's limit: 0 when the entry's current length (counting "NOT
// SELECTED" when no file is assigned yet) plus the length of base is 259 or
// more ("Can't hold any more Mp3 file names..."), else 1.
int SoundEntryHasRoom(const char* entry, const char* base);

// Add: appends base (one name and its comma, as MakeSoundBaseName makes it)
// to the entry, replacing "NOT SELECTED" if that was the text; the rest of
// the field is zero afterwards. Returns 1 when appended, 0 when the entry has
// no room (SoundEntryHasRoom), or a negative kSoundName... code when base is
// not one name followed by one comma; the entry is unchanged unless 1.
int AppendSoundFile(char* entry, const char* base);

// Remove: rebuilds the entry without name number `position` (from 0; its
// comma goes with it), keeping every other character; an empty result
// becomes "NOT SELECTED"; the rest of the field is zero afterwards. Returns 0
// and does nothing when position is negative (no line selected), else 1 (a
// position past the last name leaves the text as it was).
int RemoveSoundFile(char* entry, int position);

// ---- The sound bar's playback steps ---------------------------------------
// chapter, fileIndex and currentFile are the sound bar's CurrentChapter,
// FileIndex and CurrentFile (kSoundFileField bytes).

// Takes name number *fileIndex of the chapter's entry: currentFile becomes
// the name followed by ".mp3" (the rest of its 260 bytes zero) and *fileIndex
// goes up by one; returns 1. When there is no such playable name (the entry
// is "NOT SELECTED", the item is empty or too long, the chapter is not
// 1..114), currentFile keeps its text, *fileIndex becomes 0 and it returns 0.
// "Fatiha," gives "Fatiha.mp3" for index 0 and fails for index 1.
int TakeNextFile(int chapter, int* fileIndex, char* currentFile);

// Choosing chapter c in the chapter list: if c is 1..114 and its entry is
// not "NOT SELECTED", *fileIndex = 0 and the first file is taken; when that
// succeeds *currentChapter = c and it returns 1. Otherwise it returns 0 with
// *currentChapter unchanged (and *fileIndex 0 if a take was tried).
int PickSoundChapter(int chapter, int* currentChapter, int* fileIndex, char* currentFile);

// 1 when choosing the chapter would succeed (PickSoundChapter), without
// choosing it: a start at one of its verses can be made without changing
// what the bar holds.
int SoundChapterPlayable(int chapter);

// What the sound bar does when a file has ended.
enum SoundEndStep {
    // Continue mode, and no chapter has a playable file (the list changed
    // while it played): nothing plays; *chapter is unchanged.
    kSoundEndNothing = 0,
    // The chapter's next file is in currentFile: start it.
    kSoundEndNextFile = 1,
    // Stop-End mode, the chapter's files are done: its first file is taken
    // again (when it still has one) and nothing plays; enable Play and
    // select the chapter's item.
    kSoundEndIdle = 2,
    // Continue mode: *chapter is now the next chapter with files (after 114
    // comes 1; the same chapter again when it is the only one) and its first
    // file is in currentFile: select its item and start it.
    kSoundEndNextChapter = 3,
};
// The end of a file. continueMode: 1 "Continue", 0 "Stop-End".
SoundEndStep NextAfterFileEnd(int* chapter, int* fileIndex, char* currentFile, int continueMode);
