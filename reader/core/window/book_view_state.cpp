#include "book_view_state.h"

#include "page_picture.h"

BookViewState BookView = {0, 0, 0, 0, 0, 0, {}, -1};

void UpdateBookPosition(const RECT& client) {
    int width = client.right - client.left, height = client.bottom - client.top;
    BookView.x = width > kBookWidth ? (width - kBookWidth) / 2 : 0;
    BookView.y = client.top + (height > kPageHeight ? (height - kPageHeight) / 2 : 0);
}
