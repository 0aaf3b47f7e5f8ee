// Which verse a display line shows, and where a verse stands in the book.
// A plain translation's verse begins on the line holding its "[c.v]" label;
// an Arabic verse ends on the line holding its label (the label closes the
// verse). Titles, subtitles and the introduction belong to no verse.
#pragma once

// The chapter and verse of display line `line` of the loaded book; 0 when
// the line belongs to none.
int VerseOfLine(int line, int* chapter, int* verse);
// The open spread (its even page, 2 or more) that shows the verse in slot 1's
// text, or -1 when no line shows it.
int SpreadOfVerse(int chapter, int verse);
// The verses of a chapter that the book shows (the highest verse number of
// its labels), or 0.
int VersesOfChapter(int chapter);
