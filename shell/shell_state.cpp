#include "shell_state.h"

ShellGlobals Shell;
