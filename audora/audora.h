/* The MP3 playback library audora.dll, as the reader calls it. One file plays
   at a time, on a thread of the library; the library keeps the caller's
   trackbar in step and posts the two messages below to the window given to
   MP3_sound (lParam 0 for both). */
#ifndef AUDORA_H
#define AUDORA_H

#include <windows.h>

/* wParam: index, counted from 0, of the frame about to be decoded; posted
   every 16 frames, and once more with the last frame's index at the end. */
#define WM_MP3_POSITION 0x5F18
/* wParam 0: the file has been played to its end and the last sample heard. */
#define WM_MP3_END 0xDDDD
/* Only from a playback started by MP3_sound_part: wParam is the time, in
   milliseconds from the start of the file, of the sample last heard (as the
   device tells its position); posted when it changes, while frames are
   decoded and while the device plays the buffers ahead of the decoding. */
#define WM_MP3_TIME 0x5F19

#ifdef __cplusplus
extern "C" {
#endif

/* Starts playing the MPEG audio file `path` (a full path). Returns 1 when it
   plays; anything else when it does not (the library has shown why). End the
   previous playback with clear_sound(0) first. */
int WINAPI MP3_sound(HWND notifyWindow, HWND trackbar, const char *path);

/* As MP3_sound, but plays only the samples from startMs (the first sample at
   or after that time, exactly) to endMs (the last before it; 0: to the end
   of the file), after silenceMs of silence handed to the device first.
   WM_MP3_END comes when the part has been heard. Times count from the first
   decoded sample of the file. */
int WINAPI MP3_sound_part(HWND notifyWindow, HWND trackbar, const char *path, DWORD startMs, DWORD endMs,
                          DWORD silenceMs);

/* mode 1: pauses, or resumes a paused playback. Any other mode (0): ends the
   playback and releases the file, waiting at most five seconds for it. Does
   nothing when nothing plays. */
void WINAPI clear_sound(int mode);

#ifdef __cplusplus
}
#endif

#endif
