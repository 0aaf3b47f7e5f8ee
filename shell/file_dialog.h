// The file dialogs every picker of the reader uses: one filter entry with an
// empty pattern, the file-name field starting as a pattern below AppDir
// (which sets what the dialog lists).
#pragma once
#include <windows.h>
#include <stddef.h>

// The open dialog: an existing path and file. path (at least MAX_PATH) gets
// the full path, bare (may be 0) the file name without its folder. Returns 1 when a file was chosen.
int AskForExistingFile(HWND owner, const char* title, const char* filter, const char* startPattern,
                       const char* defaultExtension, char* path, size_t pathSize, char* bare, size_t bareSize);

// The save dialog: an existing folder, and a question before an existing file
// is replaced. path gets the full path. Returns 1 when a name was chosen.
int AskForNewFile(HWND owner, const char* title, const char* filter, const char* startPattern,
                  const char* defaultExtension, char* path, size_t pathSize);
