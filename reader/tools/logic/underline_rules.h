// The rules of marking lines, apart from the windows: which click marks a
// line and which line it marks, how marks flip, and the pages the
// underlines list shows.
#pragma once
#include "underline_file.h"

// Where the book stands and where the click fell, in client coordinates.
struct UnderlineClick {
    int x, y;
    int clientWidth;
    int bookX, bookY;   // the book picture's corner in the client area
    int openPage;       // the open spread's even page (its right-hand half)
};

// Whether a left click marks a line rather than turning a page: the cursor
// mode is on, the spread is past the first one, and the click keeps clear of
// the book's outer edges.
bool IsUnderlineClick(bool cursorMode, const UnderlineClick& click);

// The page a click falls on (the open page on the right-hand half, the next
// one on the left) and the side of its line position table (1 right, 0 left).
int ClickedPage(const UnderlineClick& click, int* side);

// The line of the page's lines first .. end - 1 drawn at the height of the
// click, from the positions at which they were drawn (entry k + 1 the top
// of line first + k, entry 0 the top of the page); -1 when there is none.
int LineAtClick(const UnderlineClick& click, const LinePositionTable table, int first, int end);

// 255 becomes plain, anything else underlined.
unsigned char ToggledMark(unsigned char mark);
// The mark a line shows while it is the search hit on view, and the one it
// returns to once the hit has been shown.
unsigned char ShownHitMark(unsigned char mark);
unsigned char MarkAfterHit(unsigned char mark);

// The pages holding at least one underlined line, in page order, one entry
// per page: pages[0 .. result). pages must hold lineCount entries.
int UnderlinedPages(const unsigned char* marks, const int* linePage, int lineCount, int* pages);
