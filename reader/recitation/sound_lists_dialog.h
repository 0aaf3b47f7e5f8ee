// The sound-list dialog (the sound bar's Option button): which MP3 files
// recite each chapter, and the list files that keep them.
#pragma once
#include <windows.h>

void OpenSoundListsDialog(HWND owner);
// Writes SoundList to the current list file; a box owned by owner on failure.
int SaveSoundList(HWND owner);
