#include "colour_chooser.h"

#include <commdlg.h>

#include "app_state.h"

COLORREF CustomColours[16];

COLORREF PickColour(HWND owner, COLORREF current, COLORREF* customColours) {
    if (Display.bitsPerPixel <= 8) return current;
    CHOOSECOLORA choose = {};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.rgbResult = current;
    choose.lpCustColors = customColours;
    choose.Flags = CC_RGBINIT | CC_FULLOPEN;
    return ChooseColorA(&choose) ? choose.rgbResult : current;
}
