#include "help_topics.h"

// 1000 is the contents page; the pages after the dialogs' own explain what
// no single dialog covers.
const HelpTopic kHelpTopics[] = {
    {1000, "contents.htm", "Help Topics"},
    {1003, "options.htm", "Options"},
    {1004, "translations.htm", "Translations"},
    {1005, "page_setup.htm", "Page Setup"},
    {1009, "font_colours.htm", "Text Font and Colours"},
    {1010, "search.htm", "Search"},
    {1011, "page_image.htm", "Page Image"},
    {1013, "chapters.htm", "Chapters"},
    {1015, "html_export.htm", "HTML Pages"},
    {1017, "sound_files.htm", "Sound Files"},
    {1018, "underlines.htm", "Underlines"},
    {1020, "reading.htm", "Reading the Book"},
    {1021, "recitation.htm", "Recitation"},
    {1022, "prayers.htm", "Islamic Prayers"},
    {1023, "keyboard.htm", "Keyboard"},
};
const int kHelpTopicCount = sizeof kHelpTopics / sizeof kHelpTopics[0];

const HelpTopic* FindHelpTopic(int id) {
    for (int i = 0; i < kHelpTopicCount; i++)
        if (kHelpTopics[i].id == id) return &kHelpTopics[i];
    return nullptr;
}
