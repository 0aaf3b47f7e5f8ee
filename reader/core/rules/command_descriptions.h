// What each command does, in a line: the caption shows it while the menu
// highlights the command, and the toolbar's tip over the command's button.
#pragma once

// The command's description; "" for a number that names no command.
const char* CommandDescription(int command);
