// The topics of the help file "VHELP.HLP": the context number each dialog
// passes to ShowHelp, the page that answers it and the page's title. This is
// the help's context map: the help file is built from it, and the reader
// opens a number's page and names it in the viewer's caption from it.
#pragma once

// The help file's title, which begins the viewer's caption.
const char kHelpCaption[] = "Vellora Help";

// The topics the code opens by name.
enum { kHelpTopicContents = 1000, kHelpTopicReading = 1020, kHelpTopicKeyboard = 1023 };

struct HelpTopic {
    int id;
    const char* page;    // file name of the page inside the help file
    const char* title;
};

extern const HelpTopic kHelpTopics[];
extern const int kHelpTopicCount;

// The topic with that number, or null.
const HelpTopic* FindHelpTopic(int id);
