#include "file_dialog.h"

#include <commdlg.h>
#include <stdio.h>

#include "app_paths.h"

int AskForExistingFile(HWND owner, const char* title, const char* filter, const char* startPattern,
                       const char* defaultExtension, char* path, size_t pathSize, char* bare, size_t bareSize) {
    if (!BuildAppPath(path, pathSize, startPattern)) return 0;
    if (bare && bareSize) bare[0] = 0;
    OPENFILENAMEA open = {};
    open.lStructSize = sizeof open;
    open.hwndOwner = owner;
    open.lpstrFilter = filter;
    open.lpstrFile = path;
    open.nMaxFile = (DWORD)pathSize;
    open.lpstrFileTitle = bare;
    open.nMaxFileTitle = bare ? (DWORD)bareSize : 0;
    open.lpstrTitle = title;
    open.lpstrDefExt = defaultExtension;
    open.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    return GetOpenFileNameA(&open) != 0;
}
