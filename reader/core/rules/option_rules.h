// The delay box of the options dialog: what a typed text makes of the
// animation delay and whether the box is rewritten.
#pragma once

enum { kMinAnimationDelay = 10, kMaxAnimationDelay = 1000 };

struct DelayInput {
    int delay;            // the delay to store
    int beep;             // warn the user
    const char* rewrite;  // new box text, or 0 to leave the box as typed
};

DelayInput ReadDelayText(const char* text);
