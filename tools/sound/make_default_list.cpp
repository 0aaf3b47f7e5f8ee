// Writes the sound list the installer puts down: "Fatiha," for chapter 1,
// "NOT SELECTED" for chapters 2 to 114, each record zero-filled.
//   make_default_list <path>
#include <stdio.h>

#include "sound_list.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: make_default_list <path>\n");
        return 2;
    }
    SetShippedSoundList();
    if (!WriteSoundListFile(argv[1])) {
        fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
