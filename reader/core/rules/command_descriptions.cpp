#include "command_descriptions.h"

#include "command_ids.h"

namespace {

struct Description {
    int command;
    const char* text;
};

const Description kDescriptions[] = {
    {kCommandOpenUnderlines, "Open previous saved underlines position"},
    {kCommandSaveUnderlines, "Save underlined text onto current u_file"},
    {kCommandSaveUnderlinesAs, "Save current underlined text to a new file."},
    {kCommandOptions, "Global options for Vellora software."},
    {kCommandTranslations, "Select one of the available The Holy Qur'an translations."},
    {kCommandPrintSetup, "Setup printing pages and printer."},
    {kCommandPrint, "Print currently selected Holy Qur'an pages."},
    {kCommandExit, "Close this program."},
    {kCommandCopyLeftPage, "Copy left viewing page of The Holy Qur'an onto clipboard."},
    {kCommandCopyRightPage, "Copy right viewing page of The Holy Qur'an onto clipboard."},
    {kCommandCopySpread, "Copy current viewing text onto clipboard."},
    {kCommandCopyChapter, "Copy current chapter onto clipboard"},
    {kCommandCopyUnderlined, "Copy all previously underlined text of The Holy Qur'an onto clipboard"},
    {kCommandCopyQuranToFile, "Copy The Holy Qur'an into new text file."},
    {kCommandToolbar, "Toogle tool bar on/off."},
    {kCommandSoundBar, "Toogle sound bar on/off."},
    {kCommandNightPage, "Dark pages with light text, for reading at night."},
    {kCommandTextLarger, "Larger text on the pages."},
    {kCommandTextSmaller, "Smaller text on the pages."},
    {kCommandNamesOfAllah, "All and the most beautifull names of Allah Subhanahu Wa Ta'ala."},
    {kCommandFont, "Select current font, font size."},
    {kCommandSearch, "Search the Holy Qur'an for a specific word/s."},
    {kCommandPageImage, "Select defined or custom created Page image."},
    {kCommandPrayers, "Create praying times by each day in the month."},
    {kCommandJumpToPage, "Jump to the specific page number."},
    {kCommandJumpToChapter, "Jump to one of the 114 The Holy Qur'an chapters."},
    {kCommandJumpToUnderline, "Jump to previously underlined text."},
    {kCommandGoTo, "Go to a chapter, a verse (2:255) or a page (p40)."},
    {kCommandBack, "Back to where you were before the last jump."},
    {kCommandAddBookmark, "Bookmark the first verse of these pages."},
    {kCommandBookmarks, "Go to, rename or delete bookmarks."},
    {kCommandFindNext, "Show the next hit of the last search."},
    {kCommandFindPrevious, "Show the previous hit of the last search."},
    {kCommandPlayPause, "Play the recitation, pause it, or go on after a pause."},
    {kCommandHtmlPages, "Create 114 HTML pages of the Holy Qur'an + index page."},
    {kCommandUnderlineCursor, "Display underline cursor for underlining The Holy Qur'an text"},
    {kCommandPlay, "Start playing MP3 sound file"},
    {kCommandPause, "Pause, current playing MP3 sound file."},
    {kCommandContinue, "Continue, playing next MP3 sound file."},
    {kCommandSoundOff, "Close current playing MP3 sound file and turn off sound device."},
    {kCommandSoundLists, "Select MP3 sound files for playing."},
    {kCommandNormalView, "Noraml view"},
    {kCommandFullScreen, "Full screen view."},
    {kCommandToggleView, "Normal/Full screen view."},
    {kCommandAbout, "About author and other author softwares."},
    {kCommandHelpTopics, "Help on help"},
};

}  // namespace

const char* CommandDescription(int command) {
    for (const Description& d : kDescriptions)
        if (d.command == command) return d.text;
    return "";
}
