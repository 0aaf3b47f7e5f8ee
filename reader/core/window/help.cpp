#include "help.h"

#include <stdio.h>

#include "app_state.h"
#include "error_box.h"
#include "help_topics.h"
#include "help_viewer.h"

void ShowHelp(int topic) {
    // The box goes over the dialog whose Help button was pressed.
    HWND active = GetActiveWindow();
    HWND owner = active ? active : Shell.mainWindow;
    const HelpTopic* shown = FindHelpTopic(topic);
    char caption[128];
    if (shown) snprintf(caption, sizeof caption, "%s - %s", kHelpCaption, shown->title);
    if (!OpenHelpPage(App.helpPath, shown ? shown->page : 0, shown ? caption : 0))
        ErrorBox(owner, kErrorCannotOpen, App.helpPath, kGoOn);
}

void CloseHelp() { CloseHelpPages(); }
