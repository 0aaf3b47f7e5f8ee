// The reader's help: the topics of "VHELP.HLP" opened from the menus and
// the dialogs' Help buttons.
#pragma once

// Opens the help file at the page of the topic with that context number (a
// number without a topic opens its contents); a missing file is reported
// and the reader goes on.
void ShowHelp(int topic);
// Closes the help viewers ShowHelp opened.
void CloseHelp();
