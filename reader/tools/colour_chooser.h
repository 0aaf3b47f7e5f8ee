// PickColour: the system colour chooser every colour button of the reader
// opens, with sixteen custom colours shared by all of them for the run.
#pragma once
#include <windows.h>

extern COLORREF CustomColours[16];

// The colour chosen, or `current` when the chooser is cancelled or the
// display has 8 bits or fewer (colours are then chosen among the page
// palette's entries).
COLORREF PickColour(HWND owner, COLORREF current, COLORREF* customColours);
