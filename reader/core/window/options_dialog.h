// "DIALOGOPTION": the general switches (command 50003).
#pragma once
#include <windows.h>

LRESULT OnOptionsCommand(HWND window, int id, int code, LPARAM lParam);
