// The reader's place as chapter and verse, kept across a reload of the book.
#pragma once

// verse * 65536 + chapter of the first label of the open spread, or 0.
int GetReadingPosition(void);
// Even page P >= 2 of the spread with the first label of chapter at or after
// verse (or of a later chapter), or 0.
int FindReadingPosition(int chapter, int verse);
