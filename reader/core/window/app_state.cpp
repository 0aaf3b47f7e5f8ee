#include "app_state.h"

DisplayState Display;
ReaderGlobals App = {"", 0, 0, 1};   // the toolbar starts shown
ReaderGdiObjects Gdi;
