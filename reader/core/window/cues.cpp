#include "cues.h"

#include <mmsystem.h>
#include <stdio.h>

#include "app_paths.h"

int CurrentCue;

namespace {
enum { kClosed = 0, kOpen = 1, kPlaying = 2 };
int CueState = kClosed;
MCIDEVICEID CueDevice;

const char* const kCuePaths[] = {"", "sound" DIR_SEP "auzbillh.wav", "sound" DIR_SEP "sBook.wav",
                                 "sound" DIR_SEP "sList.wav"};

void CloseCue() {
    if (CueState == kClosed) return;
    mciSendCommandA(CueDevice, MCI_STOP, MCI_WAIT, 0);
    mciSendCommandA(CueDevice, MCI_CLOSE, MCI_WAIT, 0);
    CueState = kClosed;
}
}  // namespace

void PlayCue(HWND window, int cue, int mode) {
    if (mode == kCueStop) {
        CloseCue();
        return;
    }
    if (CueState == kPlaying || cue < 1 || cue > 3) return;
    CurrentCue = cue;
    if (mode & kCueOpen) {
        if (CueState == kOpen) CloseCue();
        char path[kPathMax];
        BuildAppPath(path, sizeof path, kCuePaths[cue]);
        MCI_OPEN_PARMSA open = {};
        open.lpstrElementName = path;   // the device type follows from the file
        if (mciSendCommandA(0, MCI_OPEN, MCI_OPEN_ELEMENT | MCI_WAIT, (DWORD_PTR)&open) != 0) return;
        CueDevice = open.wDeviceID;
        CueState = kOpen;
    }
    if ((mode & kCuePlay) && CueState == kOpen) {
        MCI_PLAY_PARMS play = {};
        play.dwCallback = (DWORD_PTR)window;
        if (mciSendCommandA(CueDevice, MCI_PLAY, MCI_NOTIFY, (DWORD_PTR)&play) == 0) CueState = kPlaying;
        SetFocus(window);
    }
}

LRESULT OnCueFinished(HWND, UINT, WPARAM, LPARAM) {
    CloseCue();
    return 0;
}
