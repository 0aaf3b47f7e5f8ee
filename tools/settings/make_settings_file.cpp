// Writes the configuration file the installer puts down (the shipped values).
//   make_settings_file <path>
#include <stdio.h>

#include "settings.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: make_settings_file <path>\n");
        return 2;
    }
    SetShippedSettings();
    if (!WriteSettingsFile(argv[1])) {
        fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
