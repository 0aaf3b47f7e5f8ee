// Reciting verse by verse: a chapter file with its timing file (name.vtm) or
// a reciter's folder of verse files. While such a recitation plays, the verse
// being recited is marked on the page, the book turns with it and the sound
// bar shows "chapter:verse". It also starts a recitation at any verse and
// repeats a range of verses for learning them by heart (recitation.ini).
// The sound bar hands its playback here when a chapter has verse positions.
#pragma once
#include <windows.h>

#include "verse_timing.h"

// What the end of a part left to do.
enum RecitalEnd {
    kRecitalNotMine = 0,   // no verse recitation plays: the sound bar's own end
    kRecitalGoesOn,        // the next part plays
    kRecitalChapterDone,   // the chapter (or its rest) is recited: the bar's end step
    kRecitalRepeatDone,    // a repetition is over: nothing more plays
};

// Whether the chapter's entry names a reciter's folder of verse files.
bool ChapterHasVerseFolder(int chapter);

// How a start verse by verse went, so that a caller says only what is not
// said yet.
enum RecitalStart {
    kRecitalStarted,
    kRecitalNoPositions,       // the recording says nothing of its verses (nothing said)
    kRecitalTimingRefused,     // its timing file was refused in a box; the file can still play whole
    kRecitalBeyondPositions,   // the verses asked for lie past the recording's (nothing said)
    kRecitalSaid,              // a file to play is missing or did not open, and a box said so
};

// Plays the chapter from fromVerse to its end, following its verses: the
// verse files of its folder, or `soundPath` (the chapter's current file,
// may be null) when a timing file stands beside it. Without positions the
// caller plays the file as before.
RecitalStart ReciteChapter(int chapter, const char* soundPath, int fromVerse);
// Repeats verses from..to of the chapter as the options say.
RecitalStart RepeatVerses(int chapter, int fromVerse, int toVerse, const RepeatOptions& options);

// The sound bar's messages while a recitation plays.
void OnRecitalTime(DWORD ms);
RecitalEnd OnRecitalPartEnd(void);
// Turn Off, a new chapter, the bar's close: the mark goes, nothing follows.
void EndRecital(void);
bool RecitalActive(void);

// The options of recitation.ini (loaded at start, saved when changed).
RecitationOptions& CurrentRecitationOptions(void);
void LoadRecitationSettings(void);
void SaveRecitationSettings(HWND owner);

// The context menu of a verse (a right click on the book) and its commands:
// kCommandReciteFromHere, kCommandRepeatVerse, kCommandCopyVerse.
bool OpenVerseMenu(HWND window, POINT at);
LRESULT OnVerseMenuCommand(HWND window, int id, int code, LPARAM lParam);
// The repeat dialog (the sound bar's Option, and the verse menu).
void OpenRepeatDialog(HWND owner, int chapter, int fromVerse, int toVerse);
