#include "navigation.h"

#include "app_state.h"
#include "book_text.h"
#include "chapter_pages.h"
#include "command_ids.h"
#include "cues.h"
#include "recitation_highlight.h"
#include "search_highlight.h"
#include "settings.h"
#include "sound_bar.h"
#include "spread_announcer.h"
#include "spreads.h"
#include "underlines.h"
#include "back_history.h"


enum { kOpenCloseSteps = 12, kOpenCloseDelayMs = 100 };

namespace {

enum { kOpenCloseFrames = 11, kWaitingClicksMax = 8 };

int Direction;
int Busy;
int FirstTick;

void StartTimer(UINT milliseconds) { BookView.turnTimer = SetTimer(Shell.mainWindow, kPageTurnTimer, milliseconds, 0); }

void StopTimer() {
    KillTimer(Shell.mainWindow, kPageTurnTimer);
    BookView.turnTimer = 0;
}

UINT ConfiguredDelay() { return Settings.AnimationDelay > 0 ? (UINT)Settings.AnimationDelay : 10; }

void UpdateCursor(HWND window, POINT at) {
    RECT client;
    GetClientRect(window, &client);
    if (at.y >= BookView.y && !BookView.turnTimer && !BookView.animating && at.y < client.bottom && at.x >= 0 && at.x < client.right) {
        SetCapture(window);
        if (InUnderlineZone(window, at))
            SetCursor(Gdi.underlineCursor);
        else
            SetCursor(at.x < client.right / 2 - 16 ? Gdi.leftPageCursor : Gdi.rightPageCursor);
    } else {
        ReleaseCapture();
    }
}

// Sets up the first frame of a turn and starts its timer.
void StartTurn(int direction) {
    if (Settings.PageAnimation && Settings.PageSound && !Sound.playing) PlayCue(Shell.mainWindow, kCuePage, kCueOpenAndPlay);
    if (PreviousPage < 0) PreviousPage = 0;
    int N = BookView.turnSteps.count;
    CurrentPage = direction == kTurnBackward ? PreviousSpread(CurrentPage) : NextSpread(CurrentPage, PageCount);
    bool fromStart = BookView.turnStep == -1;
    if (!Settings.PageAnimation) {
        // The last frame at once; the timer's next ticks end the turn.
        Settings.AnimationDelay = 10;
        DrawTurnStart(direction, fromStart ? 0 : N - 1);
        BookView.turnStep = fromStart ? N - 1 : 0;
        StartTimer(10);
    } else {
        BookView.turnStep = fromStart ? 0 : N - 1;
        DrawTurnStart(direction, BookView.turnStep);
        FirstTick = 1;
        StartTimer(ConfiguredDelay());
    }
}

// The pointer's shape where it stands, once the book is still again.
void UpdateCursorWhereItIs() {
    POINT at;
    if (GetForegroundWindow() == Shell.mainWindow && GetCursorPos(&at) && at.y > 60) {
        ScreenToClient(Shell.mainWindow, &at);
        UpdateCursor(Shell.mainWindow, at);
    }
}

void EndTurn() {
    StopTimer();
    PreviousPage = CurrentPage;
    UpdateCursorWhereItIs();
    HighlightTurnEnded();
    AnnounceShownSpread();
}

// --- Opening and closing the book ------------------------------------------

// Its frames run on the turn timer, kOpenCloseDelayMs apart, so that the
// window paints meanwhile; clicks wait for the end.
TurnSteps MotionSteps;
bool MotionOpening;
int MotionFrame;   // the frame the next tick shows; kOpenCloseFrames: the end
HCURSOR CursorBeforeMotion;

void EndBookMotion() {
    StopTimer();
    if (!Sound.playing && Settings.BeginningSound) PlayCue(Shell.mainWindow, kCueBook, kCuePlay);
    ShowBookMotionEnd(MotionOpening, MotionSteps);
    BookView.closed = MotionOpening ? 0 : 1;
    BookView.turnStep = -1;
    BookView.animating = 0;
    SetCursor(CursorBeforeMotion);
    ReleaseCapture();
    UpdateCursorWhereItIs();
    AnnounceShownSpread();
}

void NextMotionFrame() {
    if (MotionFrame < kOpenCloseFrames)
        ShowBookMotionFrame(MotionOpening, MotionFrame++, MotionSteps);
    else
        EndBookMotion();
}

void StartBookMotion(bool opening) {
    CurrentPage = PreviousPage = 0;
    DrawBookMotionStart(opening);
    BuildTurnSteps(kOpenCloseSteps, &MotionSteps);
    if (!Sound.playing && Settings.BeginningSound) PlayCue(Shell.mainWindow, kCueBook, kCueOpen);
    // Saved as it will be: the reader closed meanwhile keeps the book as it was going.
    Settings.BookClosed = opening ? 0 : 1;
    BookView.animating = 1;
    MotionOpening = opening;
    MotionFrame = 0;
    SetCapture(Shell.mainWindow);
    CursorBeforeMotion = SetCursor(LoadCursor(0, IDC_WAIT));
    NextMotionFrame();
    StartTimer(kOpenCloseDelayMs);
}

// --- Clicks and keys on the book --------------------------------------------

// What a click or a key asks of the book.
enum BookAction { kActForward, kActBackward, kActFirst, kActLast, kActClose };

// Clicks and keys given while a turn runs, taken in order once it is over.
BookAction WaitingActions[kWaitingClicksMax];
int WaitingCount;

// The places the reader left by a jump.
BackHistory Places;

// Forward on the left half, back on the right; at the first spread back
// closes the book, and any turn opens a closed one.
void Act(BookAction action) {
    if (BookView.closed && action != kActClose) {
        OpenBook();
    } else if (action == kActForward) {
        BookView.turnStep = BookView.turnSteps.count;
        TurnPage(kTurnForward);
    } else if (action == kActBackward && CurrentPage != 0) {
        BookView.turnStep = -1;
        TurnPage(kTurnBackward);
    } else if (action == kActBackward || action == kActClose) {
        if (!BookView.closed) CloseBook();
    } else {
        // The first and the last spread that show text.
        int old = CurrentPage;
        CurrentPage = SpreadOfPage(action == kActFirst ? ChapterTitlePage(0) : LastTextPage());
        GoToPage(old);
    }
}

bool BookIsStill() { return !BookView.turnTimer && !BookView.animating && App.bookLoaded && !BookLoading; }

void TakeWaitingActions() {
    while (WaitingCount > 0 && BookIsStill()) {
        BookAction action = WaitingActions[0];
        WaitingCount--;
        for (int i = 0; i < WaitingCount; i++) WaitingActions[i] = WaitingActions[i + 1];
        Act(action);
    }
}

// Now, or once the turn that runs (and what waits before it) is over.
void ActOrWait(BookAction action) {
    if (WaitingCount < kWaitingClicksMax) WaitingActions[WaitingCount++] = action;
    TakeWaitingActions();
}

}  // namespace

void RebuildTurnSteps(void) { BuildTurnSteps(AnimationSpeed, &BookView.turnSteps); }

void TurnPage(int direction) {
    if (!App.bookLoaded || BookLoading || !TurnPicturesReady()) return;
    Busy = 1;
    Direction = direction;
    int N = BookView.turnSteps.count;
    if (BookView.turnStep == -1 || BookView.turnStep == N) {
        bool valid = (direction == kTurnBackward && BookView.turnStep == -1) || (direction == kTurnForward && BookView.turnStep == N);
        if (valid) {
            StartTurn(direction);
        } else {
            // The turn has run through: the final clean spread.
            StopTimer();
            DrawTurnEnd();
        }
    }
    if (BookView.turnStep >= 0 && BookView.turnStep < N) {
        if (FirstTick) {
            FirstTick = 0;
            StartTimer(ConfiguredDelay());
        }
        DrawTurnFrame(direction, BookView.turnStep);
    }
    ShowTurnFrame();
    bool ended;
    if (direction == kTurnBackward)
        ended = ++BookView.turnStep > N;
    else
        ended = --BookView.turnStep < -1;
    if (ended) EndTurn();
    Busy = 0;
}

void GoToPage(int oldPage) {
    Places.Left(oldPage, CurrentPage);
    GoBackToPage(oldPage);
}

void GoBackToPage(int oldPage) {
    int target = CurrentPage;
    if (oldPage == target || BookView.turnTimer) return;
    BookView.closed = 0;
    Settings.BookClosed = 0;
    PreviousPage = oldPage;
    if (oldPage < target) {
        CurrentPage = PreviousSpread(target);
        BookView.turnStep = BookView.turnSteps.count;
        TurnPage(kTurnForward);
    } else {
        CurrentPage = BackwardTurnStart(target, PageCount);
        BookView.turnStep = -1;
        TurnPage(kTurnBackward);
    }
}

void OpenBook(void) { StartBookMotion(true); }
void CloseBook(void) { StartBookMotion(false); }

LRESULT OnTurnTimer(HWND, UINT, WPARAM wParam, LPARAM) {
    if (wParam != kPageTurnTimer || !App.bookLoaded || BookLoading || Busy) return 0;
    if (BookView.animating) {
        NextMotionFrame();
    } else {
        TurnPage(Direction);
        HighlightTurnStepShown();
    }
    TakeWaitingActions();
    return 0;
}

LRESULT OnLeftButtonDown(HWND window, UINT, WPARAM, LPARAM lParam) {
    if (!App.bookLoaded || BookLoading) return 0;
    SetFocus(window);
    POINT at = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    if (HandleUnderlineClick(window, at)) {
        UpdateCursor(window, at);
        return 0;
    }
    RECT client;
    GetClientRect(window, &client);
    ActOrWait(at.x <= client.right / 2 ? kActForward : kActBackward);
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
    if (!App.bookLoaded || BookLoading) return 0;
    POINT at = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    if (PointerLeft(window, at))
        ReleaseCapture();
    else
        UpdateCursor(window, at);
    return 0;
}

LRESULT OnRightButtonDown(HWND window, UINT, WPARAM, LPARAM lParam) {
    if (!App.bookLoaded || BookLoading) return 0;
    POINT at = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
    if (PointerLeft(window, at)) {
        ReleaseCapture();
        return 0;
    }
    ReleaseCapture();
    // A verse's own menu, when the recitation takes the click.
    if (Recited.rightClick && !BookView.turnTimer && Recited.rightClick(window, at)) return 0;
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(kCommandJumpToChapter, 0), 0);
    return 0;
}

// --- The keys' commands ----------------------------------------------------

LRESULT OnSpreadKeyCommand(HWND, int id, int, LPARAM) {
    if (!App.bookLoaded || BookLoading) return 0;
    switch (id) {
    case kCommandNextSpread: ActOrWait(kActForward); break;
    case kCommandPreviousSpread: ActOrWait(kActBackward); break;
    case kCommandFirstSpread: ActOrWait(kActFirst); break;
    case kCommandLastSpread: ActOrWait(kActLast); break;
    case kCommandCloseBook: ActOrWait(kActClose); break;
    }
    return 0;
}

LRESULT OnBackCommand(HWND, int, int, LPARAM) {
    if (!App.bookLoaded || BookLoading || !BookIsStill() || !Places.CanGoBack()) return 0;
    int old = CurrentPage;
    CurrentPage = Places.TakeBack();
    if (CurrentPage == old) return 0;
    GoBackToPage(old);
    return 0;
}

void ForgetPlaces(void) { Places.Clear(); }
