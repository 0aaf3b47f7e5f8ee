#include "file_dialog.h"

#include <commdlg.h>
#include <stdio.h>

#include "app_paths.h"

namespace {
// The file-name field starts as a pattern below AppDir, which sets the
// folder the dialog lists.
OPENFILENAMEA FileDialogFields(HWND owner, const char* title, const char* filter, const char* defaultExtension,
                               char* path, size_t pathSize, char* bare, size_t bareSize) {
    if (bare && bareSize) bare[0] = 0;
    OPENFILENAMEA dialog = {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter;
    dialog.lpstrFile = path;
    dialog.nMaxFile = (DWORD)pathSize;
    dialog.lpstrFileTitle = bare;
    dialog.nMaxFileTitle = bare ? (DWORD)bareSize : 0;
    dialog.lpstrTitle = title;
    dialog.lpstrDefExt = defaultExtension;
    return dialog;
}
}  // namespace

int AskForExistingFile(HWND owner, const char* title, const char* filter, const char* startPattern,
                       const char* defaultExtension, char* path, size_t pathSize, char* bare, size_t bareSize) {
    if (!BuildAppPath(path, pathSize, startPattern)) return 0;
    OPENFILENAMEA dialog = FileDialogFields(owner, title, filter, defaultExtension, path, pathSize, bare, bareSize);
    dialog.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    return GetOpenFileNameA(&dialog) != 0;
}

int AskForNewFile(HWND owner, const char* title, const char* filter, const char* startPattern,
                  const char* defaultExtension, char* path, size_t pathSize) {
    if (!BuildAppPath(path, pathSize, startPattern)) return 0;
    OPENFILENAMEA dialog = FileDialogFields(owner, title, filter, defaultExtension, path, pathSize, 0, 0);
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    return GetSaveFileNameA(&dialog) != 0;
}
