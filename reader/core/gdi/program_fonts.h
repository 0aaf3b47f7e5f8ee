// The shipped fonts loaded for the reader's process alone (the machine's
// fonts stay as they are) while the reader runs.
#pragma once

// Loads every font of the program folder's fonts folder; returns how many
// loaded. The faces of a missing file fall to the system.
int LoadProgramFonts();
// Removes what LoadProgramFonts loaded.
void UnloadProgramFonts();
