#include "text_size.h"

#include <string.h>

#include "app_state.h"
#include "book_text.h"
#include "command_ids.h"
#include "loading_screen.h"
#include "page_text.h"
#include "settings.h"
#include "text_size_steps.h"

namespace {

int ScreenDotsPerInch() {
    HDC screen = GetDC(0);
    int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(0, screen);
    return dpi;
}

void StepText(TextSizeDirection direction) {
    if (!App.bookLoaded || BookLoading) return;
    LOGFONTA chosen;
    memcpy(&chosen, Settings.ChosenFont, sizeof chosen);
    TextSize now = {Settings.UseDefaultFont != 0, Settings.FontSize == kSmallFont, (int)chosen.lfHeight};
    bool changed = false;
    TextSize next = StepTextSize(now, direction, ScreenDotsPerInch(), &changed);
    if (!changed) return;
    Settings.FontSize = next.smallFont ? kSmallFont : kBigFont;
    chosen.lfHeight = next.chosenHeight;
    memcpy(Settings.ChosenFont, &chosen, sizeof chosen);
    ReloadBookAtReadingPlace();
    DrawSpread();
}

}  // namespace

LRESULT OnTextSizeCommand(HWND, int command, int, LPARAM) {
    StepText(command == kCommandTextLarger ? kTextLarger : kTextSmaller);
    return 0;
}

LRESULT OnMouseWheel(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!(GET_KEYSTATE_WPARAM(wParam) & MK_CONTROL)) return DefWindowProcA(window, message, wParam, lParam);
    StepText(WheelDirection(GET_WHEEL_DELTA_WPARAM(wParam)));
    return 0;
}
