#include "web_page.h"

#include <initializer_list>

#include <shellapi.h>

#include "app_paths.h"
#include "shell_state.h"

int OpenWebPage(HWND dialog, const char* address) {
    for (const char* browser : {"Iexplore.exe", "Netscape.exe"}) {
        if ((INT_PTR)ShellExecuteA(dialog, "open", browser, address, AppDir, SW_SHOWNORMAL) > 32) {
            EndDialog(dialog, 0);
            ShowWindow(Shell.mainWindow, SW_MINIMIZE);
            return 1;
        }
    }
    MessageBoxA(dialog, "Error while opening Netscape.exe or Iexplore.exe", Shell.title, MB_OK | MB_ICONSTOP);
    return 0;
}
