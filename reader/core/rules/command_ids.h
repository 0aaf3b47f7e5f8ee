// The reader's command numbers: the WM_COMMAND identifiers of its menu
// entries, toolbar buttons and keys. The menu records, the main window, the
// toolbar, the dialogs and the Windows tests all name them from here.
#pragma once

enum CommandId {
    // File
    kCommandOpenUnderlines = 50000,
    kCommandSaveUnderlines = 50001,
    kCommandSaveUnderlinesAs = 50002,
    kCommandOptions = 50003,
    kCommandTranslations = 50004,
    kCommandPrintSetup = 50005,
    kCommandPrint = 50006,
    kCommandExit = 50007,

    // Edit
    kCommandCopyLeftPage = 50100,
    kCommandCopyRightPage = 50101,
    kCommandCopySpread = 50102,
    kCommandCopyChapter = 50103,
    kCommandCopyUnderlined = 50104,
    kCommandCopyQuranToFile = 50105,
    kCommandCopyVerse = 50106,  // the verse under the pointer (its context menu)

    // View
    kCommandToolbar = 50200,
    kCommandSoundBar = 50201,
    kCommandNamesOfAllah = 50202,
    kCommandNightPage = 50203,
    kCommandTextLarger = 50204,
    kCommandTextSmaller = 50205,

    // Tools
    kCommandFont = 50300,
    kCommandSearch = 50301,
    kCommandPageImage = 50302,
    kCommandPrayers = 50303,
    kCommandFindNext = 50304,
    kCommandFindPrevious = 50305,

    // Go
    kCommandJumpToPage = 50400,
    kCommandJumpToChapter = 50401,
    kCommandJumpToUnderline = 50402,
    kCommandHtmlPages = 50403,
    kCommandGoTo = 50404,             // chapter, chapter:verse or page
    kCommandUnderlineCursor = 50410,  // toolbar: the pen that underlines lines
    kCommandNextSpread = 50420,
    kCommandPreviousSpread = 50421,
    kCommandFirstSpread = 50422,
    kCommandLastSpread = 50423,
    kCommandCloseBook = 50424,
    kCommandBack = 50425,             // to where the reader was before a jump
    kCommandAddBookmark = 50426,
    kCommandBookmarks = 50427,

    // Sound
    kCommandPlay = 50500,
    kCommandPause = 50501,
    kCommandContinue = 50502,
    kCommandSoundOff = 50503,
    kCommandSoundLists = 50504,
    kCommandPlayPause = 50505,
    kCommandReciteFromHere = 50506,
    kCommandRepeatVerse = 50507,

    // Display
    kCommandNormalView = 50600,
    kCommandFullScreen = 50601,
    kCommandToggleView = 50602,  // the key that switches between the two

    // Help
    kCommandAbout = 50700,
    kCommandHelpTopics = 50701,
    kCommandContextHelp = 50702,  // the help topic of the window in front
};
