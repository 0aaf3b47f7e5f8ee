#include "turn_pictures.h"

#include <string.h>

#include "app_state.h"
#include "book_text.h"
#include "book_view_state.h"
#include "page_picture.h"
#include "page_pictures.h"
#include "page_text.h"
#include "page_turn_frames.h"

namespace {

void RenderFrame(const TurnSteps& steps, int i) {
    RenderTurnFrame(Pictures.book.bits, Pictures.rightPage.bits, Pictures.leftPage.bits, steps, i);
}

// The open spread's page p drawn on one of its sides.
void DrawPage(Picture& target, int x, int kind, int page, int scriptIndex) {
    DrawPageText(target, x, kTextY, kind, PageStart[page], PageStart[page + 1], scriptIndex);
}

}  // namespace

bool TurnPicturesReady(void) { return Pictures.book.bitmap != 0; }

void DrawTurnStart(int direction, int firstStep) {
    RestoreBookPicture();
    if (direction == kTurnBackward) {
        DrawPage(Pictures.book, kLeftTextX, kLeftPrevious, PreviousPage + 1, 1);
        RestoreRightPagePicture();
        DrawPage(Pictures.rightPage, kLeftTextX, kTurnRightPrevious, PreviousPage, 0);
        DrawPage(Pictures.book, kRightTextX, kRightCurrent, CurrentPage, 0);
    } else {
        DrawPage(Pictures.book, kRightTextX, kRightPrevious, PreviousPage, 0);
        RestoreLeftPagePicture();
        DrawPage(Pictures.leftPage, kLeftTextX, kTurnLeftPrevious, PreviousPage + 1, 1);
        DrawPage(Pictures.book, kLeftTextX, kLeftCurrent, CurrentPage + 1, 1);
    }
    SaveFrameBackground();
    RenderFrame(BookView.turnSteps, firstStep);
}

void DrawTurnFrame(int direction, int step) {
    RestoreFrameBackground();
    if (direction == kTurnBackward && step == BookView.turnSteps.half - 1) {
        RestoreLeftPagePicture();
        DrawPage(Pictures.leftPage, kLeftTextX, kTurnLeftCurrent, CurrentPage + 1, 1);
    } else if (direction == kTurnForward && step == BookView.turnSteps.half) {
        RestoreRightPagePicture();
        DrawPage(Pictures.rightPage, kLeftTextX, kTurnRightCurrent, CurrentPage, 0);
    }
    RenderFrame(BookView.turnSteps, step);
}

void DrawTurnEnd(void) {
    RestoreBookPicture();
    DrawSpreadText();
}

void ShowTurnFrame(void) {
    HDC dc = GetDC(Shell.mainWindow);
    ShowBook(dc);
    ReleaseDC(Shell.mainWindow, dc);
}

void DrawBookMotionStart(bool opening) {
    RestoreBookPicture();
    DrawPage(Pictures.book, kLeftTextX, kLeftCurrent, 1, 1);
    if (opening)
        PutFirstPageIntoLeftPicture();
    else
        RestoreRightPagePicture();
    // The right half black: the frames turn over an empty right side.
    for (int y = 0; y < kPageHeight; y++) memset(Pictures.book.bits + y * kBookStride + kPageStride, 0, kPageStride);
    SaveFrameBackground();
}

void ShowBookMotionFrame(bool opening, int i, const TurnSteps& steps) {
    RestoreFrameBackground();
    int d = steps.unit;
    // The opening runs the frames backwards while the book slides left; the
    // closing forwards while it slides right.
    if (opening) {
        if (i == 6) {
            RestoreRightPagePicture();
            DrawPage(Pictures.rightPage, kLeftTextX, kTurnRightCurrent, 0, 0);
        }
        RenderFrame(steps, steps.count - 1 - i);
        BookView.shift = d * (steps.count - i) / 3;
    } else {
        if (i == 5) PutFirstPageIntoLeftPicture();
        RenderFrame(steps, i);
        BookView.shift = d * i / 3;
    }
    HDC dc = GetDC(Shell.mainWindow);
    ShowBookShifted(dc, BookView.shift);
    ReleaseDC(Shell.mainWindow, dc);
    GdiFlush();
}

void ShowBookMotionEnd(bool opening, const TurnSteps& steps) {
    HDC dc = GetDC(Shell.mainWindow);
    if (opening) {
        RestoreBookPicture();
        DrawSpreadText();
        ShowBookShifted(dc, 0);
    } else {
        ShowFirstPage(dc, steps.unit * steps.count / 3);
    }
    ReleaseDC(Shell.mainWindow, dc);
    BookView.shift = 0;
}
