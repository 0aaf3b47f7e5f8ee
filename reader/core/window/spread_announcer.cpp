#include "spread_announcer.h"

#include <windows.h>

#include "app_state.h"
#include "book_text.h"
#include "book_view_state.h"

namespace {

// What the shown text depends on: the spread, whether the book is closed,
// and the layout (a reload makes new lines).
struct ShownSpread {
    int page, closed, lineCount, pageCount;
    char** lines;
    bool operator!=(const ShownSpread& o) const {
        return page != o.page || closed != o.closed || lineCount != o.lineCount || pageCount != o.pageCount ||
               lines != o.lines;
    }
};
ShownSpread Announced = {-1, -1, -1, -1, 0};

}  // namespace

void AnnounceShownSpread(void) {
    if (!Shell.mainWindow) return;
    ShownSpread now = {CurrentPage, BookView.closed, LineCount, PageCount, LineStore};
    if (!(now != Announced)) return;
    Announced = now;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Shell.mainWindow, OBJID_CLIENT, CHILDID_SELF);
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, Shell.mainWindow, OBJID_CLIENT, CHILDID_SELF);
}
