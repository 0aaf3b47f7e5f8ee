// The reader's settings: program-wide variables kept in one raw record file,
// AppDir\vellora.cfg, read when the main window is created and written at
// exit. The record is the fields below written one after another, 2647 bytes.
#pragma once
#include <stddef.h>
#include <stdint.h>

enum {
    kSettingsFileSize = 2647,
    kSearchHistoryEntries = 5,
    kSearchEntryField = 100,
    kPictureNameField = 256,
    kLongPathField = 260,
    kLogFontSize = 60,       // a Windows LOGFONTA
    kLogFontFaceOffset = 28,
    kLogFontFaceSize = 32,
};

enum { kBigFont = 0, kSmallFont = 1 };
enum { kColourNormal = 0, kColourGrey = 1, kColourBlackWhite = 2 };

// Slot files and languages, DoubleMode, CurrentPage and PreviousPage live in
// book_text.h; everything else of the record is here.
struct ReaderSettings {
    uint8_t FontSize;                  // kBigFont / kSmallFont
    int32_t AskBeforeResolutionChange;
    int32_t PageAnimation;
    int32_t ShowVerseLabels;
    int32_t BeginningSound;
    int32_t AnimationDelay;            // milliseconds
    int32_t SaveUnderlinesSilently;
    char SearchHistory[kSearchHistoryEntries][kSearchEntryField];
    uint32_t TextColour, UnderlineColour, SearchColour;
    int32_t UseDefaultFont;
    uint8_t ChosenFont[kLogFontSize];
    int32_t Bold;
    int32_t AutoScript;
    char PageImage[kPictureNameField];
    char FirstPageImage[kPictureNameField];
    uint8_t ImageColourMode[2];        // page picture, first-page picture
    int32_t BookClosed;
    int32_t PageSound;
    int32_t SoundBarShown;
    char SoundList[kLongPathField];
    double Latitude, Longitude;
    char TownName[kLongPathField];
    uint32_t HtmlColours[6];
    char HtmlBackgroundImage[kLongPathField];
    char HtmlFolder[kLongPathField];
    int32_t HtmlSearchEngine;
    int32_t HtmlFontSize;
    int32_t HtmlEmptyRows;
    int32_t HtmlDirectoryLevel;
    int32_t TimeZone;
};

extern ReaderSettings Settings;
// The text colour (0), the underline colour (1) and the search-mark colour (2).
uint32_t* TextColourSetting(int which);

// Speed of the page-turn animation (8, 16 or 24); not part of the record.
extern int AnimationSpeed;

// Every field at the value the program starts with when no file is read.
void SetBuiltInSettings(void);
// Every field at the value of the file the installer puts down.
void SetShippedSettings(void);

// Reads the record field by field; a short file leaves the fields after its
// end as they were. Returns 0 when the file cannot be opened.
int ReadSettingsFile(const char* path);
// Rounds the page numbers down to even, then writes the record to a new file
// beside path, put in its place only when whole. 0 on failure, the old file
// kept.
int WriteSettingsFile(const char* path);

// Makes values from a damaged file safe to use: strings end inside their
// fields and picture names stay inside the program folder.
void RepairSettings(void);

// The record's byte layout, for tests and tools: offset and size of field i.
struct SettingsFieldInfo {
    size_t offset, size;
};
int SettingsFieldCount(void);
SettingsFieldInfo SettingsField(int index);
