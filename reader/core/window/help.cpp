#include "help.h"

#include <stdio.h>

#include "app_state.h"
#include "error_box.h"
#include "help_topics.h"
#include "help_viewer.h"
#include "screen_fit.h"

namespace {

// The viewer opens where its window type says, which on an 800 x 600
// screen runs past the right edge: it is brought wholly onto the work area.
void PlaceOnScreen(HWND viewer) {
    RECT frame, work;
    if (!GetWindowRect(viewer, &frame) || !SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) return;
    ScreenRect fitted = FitOnScreen({frame.left, frame.top, frame.right, frame.bottom},
                                    {work.left, work.top, work.right, work.bottom});
    if (fitted.left == frame.left && fitted.top == frame.top && fitted.right == frame.right &&
        fitted.bottom == frame.bottom)
        return;
    SetWindowPos(viewer, 0, fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void ShowHelp(int topic) {
    // The box goes over the dialog whose Help button was pressed.
    HWND active = GetActiveWindow();
    HWND owner = active ? active : Shell.mainWindow;
    const HelpTopic* shown = FindHelpTopic(topic);
    char caption[128];
    if (shown) snprintf(caption, sizeof caption, "%s - %s", kHelpCaption, shown->title);
    HWND viewer = OpenHelpPage(App.helpPath, shown ? shown->page : 0, shown ? caption : 0);
    if (viewer)
        PlaceOnScreen(viewer);
    else
        ErrorBox(owner, kErrorCannotOpen, App.helpPath, kGoOn);
}

void CloseHelp() { CloseHelpPages(); }
