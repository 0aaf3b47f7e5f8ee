// Runs the reader's folder-browse dialog on its own, for the test that
// drives it: BrowseFolder with the program folder set to the current
// folder; the chosen folder is written to the file named on the command
// line. Exit code 0 when a folder was chosen, 1 when cancelled.
#include <windows.h>

#include <stdio.h>

#include "app_paths.h"
#include "app_state.h"
#include "dialog_class.h"
#include "folder_dialog.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    Shell.instance = instance;
    GetCurrentDirectoryA(sizeof AppDir, AppDir);
    RegisterDialogClass(instance);
    char chosen[600] = "";
    bool ok = BrowseFolder(0, chosen, sizeof chosen);
    FILE* out = fopen(commandLine, "wb");
    if (out) {
        fputs(chosen, out);
        fclose(out);
    }
    return ok ? 0 : 1;
}
