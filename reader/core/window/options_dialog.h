// "DIALOGOPTION": the general switches (kCommandOptions).
#pragma once
#include <windows.h>

LRESULT OnOptionsCommand(HWND window, int id, int code, LPARAM lParam);
