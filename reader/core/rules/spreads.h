// Pages and spreads. Page P (even) is the right half of spread P, P + 1 its
// left half; the first spread is 0 and the last pageCount - 2.
#pragma once

// The spread a page is on.
int SpreadOfPage(int page);
// The spread a forward turn comes to: the next one, or the last spread.
int NextSpread(int spread, int pageCount);
// The spread a backward turn comes to: the one before, or the first spread.
// A forward turn to a target starts from here too.
int PreviousSpread(int spread);
// The spread a backward turn to target starts from: the one after it, at
// most pageCount, from where the turn comes to the last spread.
int BackwardTurnStart(int target, int pageCount);
// Whether a spread kept from an earlier run is in this book.
bool IsSpreadInBook(int spread, int pageCount);
// The spread a typed page number goes to; a number the box cannot read, or
// one beyond the book, goes to the last spread.
int JumpTargetSpread(int typed, bool readable, int pageCount);
