// The three short wave cues: opening, book open/close, page turn.
#pragma once
#include <windows.h>

enum { kCueBeginning = 1, kCueBook = 2, kCuePage = 3 };
enum CueMode { kCueStop = 0, kCueOpen = 1, kCuePlay = 2, kCueOpenAndPlay = 3 };

extern int CurrentCue;

void PlayCue(HWND window, int cue, int mode);
// MM_MCINOTIFY: the cue has finished.
LRESULT OnCueFinished(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
