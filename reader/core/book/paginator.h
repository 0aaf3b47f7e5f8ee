// The paginator: reads the translation slots and lays their verses out into
// lines and pages on a BookSurface.
#pragma once
#include "book_surface.h"

// How the loader asks for line widths: put together from the widths of
// whole words (the reader's way), or the surface asked for every whole line
// (the reference the word measure is checked against).
enum MeasureMode { kMeasureByWords, kMeasureWholeLines };

// Loads TranslationSlots into the tables. 1 = loaded, 0 = a load is already
// running, -10 = slot 1 cannot be opened.
int LoadBook(BookSurface& surface, MeasureMode mode = kMeasureByWords);

enum { kLoadRunning = 0, kLoadDone = 1, kLoadSlot1Failed = -10 };
