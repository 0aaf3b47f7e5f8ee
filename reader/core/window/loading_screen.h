// The loading screen, and laying the book out behind it at start-up and on
// reloads.
#pragma once
#include <windows.h>

// The full-screen loading picture; its device context is where LoadBook
// measures and draws its progress (origin at the picture's corner).
HWND ShowLoadingScreen(void);
void DrawLoadingScreen(const DRAWITEMSTRUCT* item);
void RemoveLoadingScreen(HWND screen);

// Shows the loading screen and runs LoadBook with its progress there; the
// screen stays up for the caller to remove. Returns LoadBook's result.
int LoadBookOnLoadingScreen(HWND* loadingScreen);

// New fonts and a new layout after the translations or the font changed.
// Returns 1 when the book is loaded again.
int ReloadBook(void);
// ReloadBook, then the open spread is the one where the verse that began
// the spread before now stands. 1 when the book was laid out.
int ReloadBookAtReadingPlace(void);
