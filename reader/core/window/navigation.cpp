#include "navigation.h"

#include "app_state.h"
#include "book_text.h"
#include "cues.h"
#include "search_highlight.h"
#include "settings.h"
#include "sound_bar.h"
#include "spreads.h"
#include "underlines.h"

int TurnStep = -1;

enum { kChaptersCommand = 50401, kOpenCloseSteps = 12, kOpenCloseDelayMs = 100 };

namespace {

enum { kOpenCloseFrames = 11 };

int Direction;
int Busy;
int FirstTick;

void StartTimer(UINT milliseconds) { TurnTimer = SetTimer(MainWindow, kPageTurnTimer, milliseconds, 0); }

void StopTimer() {
    KillTimer(MainWindow, kPageTurnTimer);
    TurnTimer = 0;
}

UINT ConfiguredDelay() { return Settings.AnimationDelay > 0 ? (UINT)Settings.AnimationDelay : 10; }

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

// Sets up the first frame of a turn and starts its timer.
void StartTurn(int direction) {
    if (Settings.PageAnimation && Settings.PageSound && !Playing) PlayCue(MainWindow, kCuePage, kCueOpenAndPlay);
    if (PreviousPage < 0) PreviousPage = 0;
    int N = TurnStepTable.count;
    CurrentPage = direction == kTurnBackward ? PreviousSpread(CurrentPage) : NextSpread(CurrentPage, PageCount);
    bool fromStart = TurnStep == -1;
    if (!Settings.PageAnimation) {
        // Straight to the last frame; the timer's next ticks end the turn.
        Settings.AnimationDelay = 10;
        DrawTurnStart(direction, fromStart ? 0 : N - 1);
        TurnStep = fromStart ? N - 1 : 0;
        StartTimer(10);
    } else {
        TurnStep = fromStart ? 0 : N - 1;
        DrawTurnStart(direction, TurnStep);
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
    HighlightTurnEnded();
}

// --- Opening and closing the book ------------------------------------------

void AnimateBook(bool opening) {
    CurrentPage = PreviousPage = 0;
    DrawBookMotionStart(opening);
    TurnSteps steps;
    BuildTurnSteps(kOpenCloseSteps, &steps);
    if (!Playing && Settings.BeginningSound) PlayCue(MainWindow, kCueBook, kCueOpen);
    BookAnimating = 1;
    SetCapture(MainWindow);
    HCURSOR old = SetCursor(LoadCursor(0, IDC_WAIT));
    for (int i = 0; i < kOpenCloseFrames; i++) {
        ShowBookMotionFrame(opening, i, steps);
        Sleep(kOpenCloseDelayMs);
    }
    if (!Playing && Settings.BeginningSound) PlayCue(MainWindow, kCueBook, kCuePlay);
    ShowBookMotionEnd(opening, steps);
    Settings.BookClosed = opening ? 0 : 1;
    BookIsClosed = Settings.BookClosed;
    TurnStep = -1;
    BookAnimating = 0;
    SetCursor(old);
    ReleaseCapture();
}

}  // namespace

void RebuildTurnSteps(void) { BuildTurnSteps(AnimationSpeed, &TurnStepTable); }

void TurnPage(int direction) {
    if (!BookLoaded || BookLoading || !TurnPicturesReady()) return;
    Busy = 1;
    Direction = direction;
    int N = TurnStepTable.count;
    if (TurnStep == -1 || TurnStep == N) {
        bool valid = (direction == kTurnBackward && TurnStep == -1) || (direction == kTurnForward && TurnStep == N);
        if (valid) {
            StartTurn(direction);
        } else {
            // The turn has run through: the final clean spread.
            StopTimer();
            DrawTurnEnd();
        }
    }
    if (TurnStep >= 0 && TurnStep < N) {
        if (FirstTick) {
            FirstTick = 0;
            StartTimer(ConfiguredDelay());
        }
        DrawTurnFrame(direction, TurnStep);
    }
    ShowTurnFrame();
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
        CurrentPage = PreviousSpread(target);
        TurnStep = TurnStepTable.count;
        TurnPage(kTurnForward);
    } else {
        CurrentPage = BackwardTurnStart(target, PageCount);
        TurnStep = -1;
        TurnPage(kTurnBackward);
    }
}

void OpenBook(void) { AnimateBook(true); }
void CloseBook(void) { AnimateBook(false); }

LRESULT OnTurnTimer(HWND, UINT, WPARAM wParam, LPARAM) {
    if (wParam == kPageTurnTimer && BookLoaded && !BookLoading && !Busy) {
        TurnPage(Direction);
        HighlightTurnStepShown();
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
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(kChaptersCommand, 0), 0);
    return 0;
}
