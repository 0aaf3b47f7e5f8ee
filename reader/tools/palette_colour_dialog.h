// The palette colour dialog (LOCKDLG): on displays of 8 bits or fewer the
// font dialog's colour buttons place the text, underline and search colours
// on entries of the page palette.
#pragma once
#include <windows.h>

// Opens the dialog for `target` (0 text, 1 underline, 2 search) over
// `owner`; OK sets the three colours to their chosen entries.
void ChoosePaletteColours(HWND owner, int target);
