#include "book_view_state.h"

#include "page_picture.h"

int BookX, BookY;
int BookIsClosed;
UINT_PTR TurnTimer;
int BookAnimating;
int BookShift;
TurnSteps TurnStepTable;

void UpdateBookPosition(const RECT& client) {
    int width = client.right - client.left, height = client.bottom - client.top;
    BookX = width > kBookWidth ? (width - kBookWidth) / 2 : 0;
    BookY = client.top + (height > kPageHeight ? (height - kPageHeight) / 2 : 0);
}
