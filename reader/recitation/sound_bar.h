// The sound bar: a small tool window floating over the book, from which the
// user recites a chapter from its MP3 files.
#pragma once
#include <windows.h>

#include "verse_timing.h"

struct SoundBarState {
    HWND bar;
    int playing;   // a file plays (also while paused)
    int paused;
};
extern SoundBarState Sound;

enum { kSelectFromList = 9, kSelectFromDialog = 59 };
// The bar's trackbar, and its verse field: "chapter:verse" of the verse being
// recited; typing one there and Enter (command kSoundBarReciteVerse) starts
// the recitation at that verse.
enum { kSoundBarTrackbar = 407, kSoundBarVerse = 408, kSoundBarReciteVerse = 409 };

// Registers the class "Sound" (start-up, before the main window).
void RegisterSoundBarClass(HINSTANCE instance);
// Creates the bar after the main window and fills its chapter list.
void CreateSoundBar(HWND mainWindow);
// Reloads SoundList from the list file and rebuilds the chapter list.
void FillChapterList(void);
void SelectChapter(int chapter, int code);
void SetSoundBarVerseText(const char* text);
// Chooses the chapter in the bar and recites it from the verse, or repeats a
// range of it; a message says why when the chapter has no verse positions.
bool ReciteFromVerse(int chapter, int verse);
bool RepeatFromBar(int chapter, int fromVerse, int toVerse, const RepeatOptions& options);

// The main window's sound commands, kCommandPlay ... kCommandSoundLists
// (sent on to the bar), and kCommandSoundBar.
LRESULT OnSoundCommand(HWND window, int id, int code, LPARAM lParam);
// Ctrl+Space (kCommandPlayPause): plays when nothing plays (the chapter
// chosen in the bar, else the shown spread's), pauses what plays, goes on
// after a pause.
LRESULT OnPlayPauseCommand(HWND window, int id, int code, LPARAM lParam);
LRESULT OnSoundBarToggle(HWND window, int id, int code, LPARAM lParam);
