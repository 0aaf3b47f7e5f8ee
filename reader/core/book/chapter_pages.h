// Chapters and pages in the laid-out book: the page a chapter's title stands
// on, the chapter a page belongs to, and the book's last page with text.
#pragma once

// The page chapter (0-based) opens on: its first line's title tag, else the
// page the line stands on; 0 when the tables do not hold it.
int ChapterTitlePage(int chapter);
// The chapter (0-based) whose pages hold `page`: the last chapter opening on
// it or before; 0 before the first chapter.
int ChapterOfPage(int page);
// The last page that shows text: the page of the book's last line. The
// spreads after it, which the layout keeps blank, hold nothing to read; 0
// when the tables hold no line.
int LastTextPage();
