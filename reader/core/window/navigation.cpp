#include "navigation.h"

#include "app_state.h"
#include "book_text.h"
#include "command_ids.h"
#include "cues.h"
#include "page_picture.h"
#include "page_turn_frames.h"
#include "page_view.h"
#include "search_dialog.h"
#include "settings.h"
#include "sound_bar.h"
#include "underlines.h"

TurnSteps TurnStepTable;
int TurnStep = -1;
UINT_PTR TurnTimer;
int BookAnimating;

enum { kOpenCloseSteps = 12, kOpenCloseDelayMs = 100 };

namespace {

int Direction;
int Busy;
int FirstTick;

void StartTimer(UINT milliseconds) { TurnTimer = SetTimer(MainWindow, kPageTurnTimer, milliseconds, 0); }

void StopTimer() {
    KillTimer(MainWindow, kPageTurnTimer);
    TurnTimer = 0;
}

UINT ConfiguredDelay() { return Settings.AnimationDelay > 0 ? (UINT)Settings.AnimationDelay : 10; }

void ShowOnWindow() {
    HDC dc = GetDC(MainWindow);
    ShowBook(dc);
    ReleaseDC(MainWindow, dc);
}

void RenderFrame(int i) {
    RenderTurnFrame(BookPicture.bits, RightPagePicture.bits, LeftPagePicture.bits, TurnStepTable, i);
}

void DrawCurrentSpread() {
    int p = CurrentPage;
    DrawPageText(BookPicture, kLeftTextX, kTextY, kLeftCurrent, PageStart[p + 1], PageStart[p + 2], 1);
    DrawPageText(BookPicture, kRightTextX, kTextY, kRightCurrent, PageStart[p], PageStart[p + 1], 0);
}

void UpdateCursor(HWND window, POINT at) {
    RECT client;
    GetClientRect(window, &client);
    if (at.y >= BookY && !TurnTimer && !BookAnimating && at.y < client.bottom && at.x >= 0 && at.x < client.right) {
        SetCapture(window);
        if (InUnderlineZone(window, at))
            SetCursor(UnderlineCursor);
        else
            SetCursor(at.x < client.right / 2 - 16 ? LeftPageCursor : RightPageCursor);
    } else {
        ReleaseCapture();
    }
}

// Sets up the first frame of a turn. Returns false when this is not a start.
void StartTurn(int direction) {
    if (Settings.PageAnimation && Settings.PageSound && !Playing) PlayCue(MainWindow, kCuePage, kCueOpenAndPlay);
    RestoreBookPicture();
    if (PreviousPage < 0) PreviousPage = 0;
    int N = TurnStepTable.count;
    if (direction == kTurnBackward) {
        CurrentPage = CurrentPage < 3 ? 0 : CurrentPage - 2;
        DrawPageText(BookPicture, kLeftTextX, kTextY, kLeftPrevious, PageStart[PreviousPage + 1],
                     PageStart[PreviousPage + 2], 1);
        RestoreRightPagePicture();
        DrawPageText(RightPagePicture, kLeftTextX, kTextY, kTurnRightPrevious, PageStart[PreviousPage],
                     PageStart[PreviousPage + 1], 0);
        DrawPageText(BookPicture, kRightTextX, kTextY, kRightCurrent, PageStart[CurrentPage],
                     PageStart[CurrentPage + 1], 0);
    } else {
        CurrentPage += 2;
        if (CurrentPage >= PageCount) CurrentPage = PageCount - 2;
        DrawPageText(BookPicture, kRightTextX, kTextY, kRightPrevious, PageStart[PreviousPage],
                     PageStart[PreviousPage + 1], 0);
        RestoreLeftPagePicture();
        DrawPageText(LeftPagePicture, kLeftTextX, kTextY, kTurnLeftPrevious, PageStart[PreviousPage + 1],
                     PageStart[PreviousPage + 2], 1);
        DrawPageText(BookPicture, kLeftTextX, kTextY, kLeftCurrent, PageStart[CurrentPage + 1],
                     PageStart[CurrentPage + 2], 1);
    }
    SaveFrameBackground();
    bool fromStart = TurnStep == -1;
    if (!Settings.PageAnimation) {
        Settings.AnimationDelay = 10;
        RenderFrame(fromStart ? 0 : N - 1);
        TurnStep = fromStart ? N - 1 : 0;
        StartTimer(10);
    } else {
        TurnStep = fromStart ? 0 : N - 1;
        RenderFrame(TurnStep);
        FirstTick = 1;
        StartTimer(ConfiguredDelay());
    }
}

void EndTurn() {
    StopTimer();
    PreviousPage = CurrentPage;
    POINT at;
    if (GetForegroundWindow() == MainWindow && GetCursorPos(&at) && at.y > 60) {
        ScreenToClient(MainWindow, &at);
        UpdateCursor(MainWindow, at);
    }
    SearchTurnEnded();
}

}  // namespace

void RebuildTurnSteps(void) { BuildTurnSteps(AnimationSpeed, &TurnStepTable); }

void TurnPage(int direction) {
    if (!BookLoaded || BookLoading || !BookPicture.bitmap) return;
    Busy = 1;
    Direction = direction;
    int N = TurnStepTable.count, half = TurnStepTable.half;
    if (TurnStep == -1 || TurnStep == N) {
        bool valid = (direction == kTurnBackward && TurnStep == -1) || (direction == kTurnForward && TurnStep == N);
        if (valid) {
            StartTurn(direction);
        } else {
            // The turn has run through: the final clean spread.
            StopTimer();
            RestoreBookPicture();
            DrawCurrentSpread();
        }
    }
    if (TurnStep >= 0 && TurnStep < N) {
        if (FirstTick) {
            FirstTick = 0;
            StartTimer(ConfiguredDelay());
        }
        RestoreFrameBackground();
        if (direction == kTurnBackward && TurnStep == half - 1) {
            RestoreLeftPagePicture();
            DrawPageText(LeftPagePicture, kLeftTextX, kTextY, kTurnLeftCurrent, PageStart[CurrentPage + 1],
                         PageStart[CurrentPage + 2], 1);
        } else if (direction == kTurnForward && TurnStep == half) {
            RestoreRightPagePicture();
            DrawPageText(RightPagePicture, kLeftTextX, kTextY, kTurnRightCurrent, PageStart[CurrentPage],
                         PageStart[CurrentPage + 1], 0);
        }
        RenderFrame(TurnStep);
    }
    ShowOnWindow();
    bool ended;
    if (direction == kTurnBackward)
        ended = ++TurnStep > N;
    else
        ended = --TurnStep < -1;
    if (ended) EndTurn();
    Busy = 0;
}

void GoToPage(int oldPage) {
    int target = CurrentPage;
    if (oldPage == target || TurnTimer) return;
    BookIsClosed = 0;
    Settings.BookClosed = 0;
    PreviousPage = oldPage;
    if (oldPage < target) {
        CurrentPage = target <= 1 ? 0 : target - 2;
        TurnStep = TurnStepTable.count;
        TurnPage(kTurnForward);
    } else {
        CurrentPage = target + 2 > PageCount ? PageCount : target + 2;
        TurnStep = -1;
        TurnPage(kTurnBackward);
    }
}

namespace {
void AnimateBook(bool opening) {
    CurrentPage = PreviousPage = 0;
    RestoreBookPicture();
    DrawPageText(BookPicture, kLeftTextX, kTextY, kLeftCurrent, PageStart[1], PageStart[2], 1);
    if (opening)
        PutFirstPageIntoLeftPicture();
    else
        RestoreRightPagePicture();
    // The right half black: the frames turn over an empty right side.
    for (int y = 0; y < kPageHeight; y++)
        memset(BookPicture.bits + y * kBookStride + kPageStride, 0, kPageStride);
    SaveFrameBackground();

    TurnSteps saved = TurnStepTable;
    BuildTurnSteps(kOpenCloseSteps, &TurnStepTable);
    int d = TurnStepTable.unit;
    if (!Playing && Settings.BeginningSound) PlayCue(MainWindow, kCueBook, kCueOpen);
    BookAnimating = 1;
    SetCapture(MainWindow);
    HCURSOR old = SetCursor(LoadCursor(0, IDC_WAIT));
    HDC dc = GetDC(MainWindow);
    for (int i = 0; i <= 10; i++) {
        RestoreFrameBackground();
        if (opening) {
            if (i == 6) {
                RestoreRightPagePicture();
                DrawPageText(RightPagePicture, kLeftTextX, kTextY, kTurnRightCurrent, PageStart[0], PageStart[1], 0);
            }
            RenderFrame(11 - i);
            ShowBookShifted(dc, d * (12 - i) / 3);
        } else {
            if (i == 5) PutFirstPageIntoLeftPicture();
            RenderFrame(i);
            ShowBookShifted(dc, d * i / 3);
        }
        GdiFlush();
        Sleep(kOpenCloseDelayMs);
    }
    if (!Playing && Settings.BeginningSound) PlayCue(MainWindow, kCueBook, kCuePlay);
    if (opening) {
        RestoreBookPicture();
        DrawPageText(BookPicture, kLeftTextX, kTextY, kLeftCurrent, PageStart[1], PageStart[2], 1);
        DrawPageText(BookPicture, kRightTextX, kTextY, kRightCurrent, PageStart[0], PageStart[1], 0);
        ShowBookShifted(dc, 0);
    } else {
        ShowFirstPage(dc, d * kOpenCloseSteps / 3);
    }
    ReleaseDC(MainWindow, dc);
    Settings.BookClosed = opening ? 0 : 1;
    BookIsClosed = Settings.BookClosed;
    TurnStepTable = saved;
    TurnStep = -1;
    BookAnimating = 0;
    SetCursor(old);
    ReleaseCapture();
}
}  // namespace

void OpenBook(void) { AnimateBook(true); }
void CloseBook(void) { AnimateBook(false); }

LRESULT OnTurnTimer(HWND, UINT, WPARAM wParam, LPARAM) {
    if (wParam == kPageTurnTimer && BookLoaded && !BookLoading && !Busy) {
        TurnPage(Direction);
        PlaceSearchDialog();
    }
    return 0;
}

LRESULT OnLeftButtonDown(HWND window, UINT, WPARAM, LPARAM lParam) {
    if (!BookLoaded || BookLoading) return 0;
    SetFocus(window);
    POINT at = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    if (HandleUnderlineClick(window, at)) {
        UpdateCursor(window, at);
        return 0;
    }
    if (!TurnTimer && !BookAnimating) {
        RECT client;
        GetClientRect(window, &client);
        if (BookIsClosed) {
            OpenBook();
        } else if (at.x <= client.right / 2) {
            TurnStep = TurnStepTable.count;
            TurnPage(kTurnForward);
        } else if (CurrentPage != 0) {
            TurnStep = -1;
            TurnPage(kTurnBackward);
        } else {
            CloseBook();
        }
    }
    UpdateCursor(window, at);
    return 0;
}

namespace {
// The pointer left for another window: give the mouse back.
bool PointerLeft(HWND window, POINT at) {
    POINT screen = at;
    ClientToScreen(window, &screen);
    HWND under = WindowFromPoint(screen);
    HWND focus = GetFocus();
    return (under && under != window) || (focus && focus != window && !IsChild(window, focus));
}
}  // namespace

LRESULT OnMouseMoveOrUp(HWND window, UINT, WPARAM, LPARAM lParam) {
    if (!BookLoaded || BookLoading) return 0;
    POINT at = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    if (PointerLeft(window, at))
        ReleaseCapture();
    else
        UpdateCursor(window, at);
    return 0;
}

LRESULT OnRightButtonDown(HWND window, UINT, WPARAM, LPARAM lParam) {
    if (!BookLoaded || BookLoading) return 0;
    POINT at = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    if (PointerLeft(window, at)) {
        ReleaseCapture();
        return 0;
    }
    ReleaseCapture();
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(kCommandJumpToChapter, 0), 0);
    return 0;
}
