// What a drawing of one page's text is: a page of the open spread, of the
// spread shown before it, of a search hit's spread, or one side of the
// turning page. The kind says which page number is written at the foot and
// which line position table the drawing fills.
#pragma once

enum PageKind {
    kLeftCurrent = 0, kLeftPrevious = 1, kRightCurrent = 2, kRightPrevious = 3,
    kLeftSearch = 10, kRightSearch = 12,
    kTurnRightPrevious = 100, kTurnLeftPrevious = 101, kTurnLeftCurrent = 102, kTurnRightCurrent = 103,
};

// The number written and the position table (0 the left page's, 1 the right
// page's); both -1 for a kind that writes no number. The turning page's
// kinds fill the table of the side they come to rest on.
struct PageNumberPlace {
    int number;
    int table;
};
PageNumberPlace PageNumberOfKind(int kind, int currentPage, int previousPage);

// A search hit's spread: every line in the search colour.
bool IsSearchKind(int kind);
// One side of the turning page: a hit it draws is not where the dialog looks.
bool IsTurningKind(int kind);
