#include "settings.h"

#include <stdio.h>
#include <string.h>

#include "book_text.h"
#include "whole_file.h"

ReaderSettings Settings;
int AnimationSpeed = 16;

namespace {

struct Field {
    void* address;
    size_t size;
};

// The record in file order; the search history is five fields of its own
// because it is read and written one string at a time.
int BuildFieldTable(Field* f) {
    ReaderSettings& s = Settings;
    int n = 0;
    f[n++] = {TranslationSlots[0].File, kFileNameField};
    f[n++] = {TranslationSlots[0].Language, kLanguageField};
    f[n++] = {TranslationSlots[1].File, kFileNameField};
    f[n++] = {TranslationSlots[1].Language, kLanguageField};
    f[n++] = {&s.FontSize, 1};
    f[n++] = {&s.AskBeforeResolutionChange, 4};
    f[n++] = {&s.PageAnimation, 4};
    f[n++] = {&s.ShowVerseLabels, 4};
    f[n++] = {&s.BeginningSound, 4};
    f[n++] = {&s.AnimationDelay, 4};
    f[n++] = {&s.SaveUnderlinesSilently, 4};
    f[n++] = {&CurrentPage, 4};
    f[n++] = {&PreviousPage, 4};
    for (int i = 0; i < kSearchHistoryEntries; i++) f[n++] = {s.SearchHistory[i], kSearchEntryField};
    f[n++] = {&s.TextColour, 4};
    f[n++] = {&s.UnderlineColour, 4};
    f[n++] = {&s.SearchColour, 4};
    f[n++] = {&s.UseDefaultFont, 4};
    f[n++] = {s.ChosenFont, kLogFontSize};
    f[n++] = {&s.Bold, 4};
    f[n++] = {&s.AutoScript, 4};
    f[n++] = {s.PageImage, kPictureNameField};
    f[n++] = {s.FirstPageImage, kPictureNameField};
    f[n++] = {s.ImageColourMode, 2};
    f[n++] = {&s.BookClosed, 4};
    f[n++] = {&s.PageSound, 4};
    f[n++] = {&DoubleMode, 4};
    f[n++] = {&s.SoundBarShown, 4};
    f[n++] = {s.SoundList, kLongPathField};
    f[n++] = {&s.Latitude, 8};
    f[n++] = {&s.Longitude, 8};
    f[n++] = {s.TownName, kLongPathField};
    f[n++] = {s.HtmlColours, sizeof s.HtmlColours};
    f[n++] = {s.HtmlBackgroundImage, kLongPathField};
    f[n++] = {s.HtmlFolder, kLongPathField};
    f[n++] = {&s.HtmlSearchEngine, 4};
    f[n++] = {&s.HtmlFontSize, 4};
    f[n++] = {&s.HtmlEmptyRows, 4};
    f[n++] = {&s.HtmlDirectoryLevel, 4};
    f[n++] = {&s.TimeZone, 4};
    return n;
}

enum { kMaxFields = 48 };

void SetText(char* field, size_t size, const char* text) { snprintf(field, size, "%s", text); }

void SetLogFont(int32_t height, int32_t weight, uint8_t charset, const char* face) {
    uint8_t* f = Settings.ChosenFont;
    memset(f, 0, kLogFontSize);
    memcpy(f + 0, &height, 4);     // lfHeight
    memcpy(f + 16, &weight, 4);    // lfWeight
    f[23] = charset;               // lfCharSet
    SetText((char*)f + kLogFontFaceOffset, kLogFontFaceSize, face);
}

void EndInside(char* field, size_t size) { field[size - 1] = 0; }

// A picture name is looked up below the program folder; anything that could
// lead elsewhere is replaced by the default picture.
void KeepPictureInsideProgramFolder(char* name, const char* defaultName) {
    bool outside = name[0] == '\\' || name[0] == '/' || strchr(name, ':') != 0 || strstr(name, "..") != 0;
    if (outside || name[0] == 0) SetText(name, kPictureNameField, defaultName);
}

// A translation file name is looked up in the qtext folder; one with folder
// separators or ".." could name a file elsewhere.
void KeepTranslationInsideQtext(char* name) {
    if (strchr(name, '\\') || strchr(name, '/') || strchr(name, ':') || strstr(name, "..")) name[0] = 0;
}

}  // namespace

void SetBuiltInSettings(void) {
    memset(&Settings, 0, sizeof Settings);
    memset(TranslationSlots, 0, sizeof TranslationSlots);
    SetText(TranslationSlots[0].File, kFileNameField, "bostext.tx_");
    SetText(TranslationSlots[0].Language, kLanguageField, "BOSNIAN");
    SetText(TranslationSlots[1].File, kFileNameField, "engtext.tx_");
    SetText(TranslationSlots[1].Language, kLanguageField, "ENGLISH");
    ReaderSettings& s = Settings;
    s.FontSize = kBigFont;
    s.PageAnimation = 1;
    s.ShowVerseLabels = 1;
    s.BeginningSound = 1;
    CurrentPage = PreviousPage = 0;
    SetText(s.PageImage, kPictureNameField, "page.bmp");
    SetText(s.FirstPageImage, kPictureNameField, "book.bmp");
    s.PageSound = 1;
    DoubleMode = 1;
    s.SoundBarShown = 1;
    SetText(s.SoundList, kLongPathField, "default.qsd");
    s.Latitude = 45.49;
    s.Longitude = 15.59;
    s.HtmlFontSize = 1;
    s.HtmlEmptyRows = 1;
    s.TimeZone = 1;
    AnimationSpeed = 16;
}

void SetShippedSettings(void) {
    SetBuiltInSettings();
    SetText(TranslationSlots[0].File, kFileNameField, "engtext.tx_");
    SetText(TranslationSlots[0].Language, kLanguageField, "ENGLISH");
    SetText(TranslationSlots[1].File, kFileNameField, "uthmtext.tx_");
    SetText(TranslationSlots[1].Language, kLanguageField, "ARABIC");
    ReaderSettings& s = Settings;
    s.FontSize = kSmallFont;
    s.AskBeforeResolutionChange = 1;
    s.AnimationDelay = 10;
    s.SaveUnderlinesSilently = 1;
    CurrentPage = PreviousPage = 4;
    SetText(s.SearchHistory[0], kSearchEntryField, "mercy");
    SetText(s.SearchHistory[1], kSearchEntryField, "patience");
    s.TextColour = 0x000000;
    s.UnderlineColour = 0xFF0000;
    s.SearchColour = 0x020000FF;
    s.UseDefaultFont = 1;
    SetLogFont(-13, 700, 238, "Arial");
    s.Bold = 1;
    s.AutoScript = 1;
    s.PageSound = 0;
    s.SoundBarShown = 0;
    SetText(s.TownName, kLongPathField, "Karlovac");
    const uint32_t html[6] = {0x000000, 0xFFFFFF, 0x0ABBF5, 0xDEFE01, 0x000000, 0x808040};
    memcpy(s.HtmlColours, html, sizeof html);
    // No background picture: the pages show the background colour, and the
    // first export needs no picture that nothing installs.
    SetText(s.HtmlBackgroundImage, kLongPathField, "");
    SetText(s.HtmlFolder, kLongPathField, "C:\\Vellora\\html");
    s.HtmlSearchEngine = 1;
    s.HtmlFontSize = 0;
    s.HtmlEmptyRows = 1;
    s.TimeZone = 2;
}

int ReadSettingsFile(const char* path) {
    FILE* f = fopen(path, "rb");
    if (!f) return 0;
    memset(Settings.TownName, 0, sizeof Settings.TownName);
    Field fields[kMaxFields];
    int count = BuildFieldTable(fields);
    // A short file fills what it holds; the rest keeps its values.
    for (int i = 0; i < count; i++)
        if (fread(fields[i].address, 1, fields[i].size, f) != fields[i].size) break;
    fclose(f);
    return 1;
}

int WriteSettingsFile(const char* path) {
    CurrentPage = CurrentPage / 2 * 2;
    PreviousPage = PreviousPage / 2 * 2;
    Field fields[kMaxFields];
    int count = BuildFieldTable(fields);
    std::string record;
    for (int i = 0; i < count; i++) record.append((const char*)fields[i].address, fields[i].size);
    return ReplaceWholeFile(path, record);
}

void RepairSettings(void) {
    ReaderSettings& s = Settings;
    for (TranslationSlot& slot : TranslationSlots) {
        EndInside(slot.File, sizeof slot.File);
        EndInside(slot.Language, sizeof slot.Language);
        KeepTranslationInsideQtext(slot.File);
    }
    for (auto& entry : s.SearchHistory) EndInside(entry, sizeof entry);
    s.ChosenFont[kLogFontFaceOffset + kLogFontFaceSize - 1] = 0;
    EndInside(s.PageImage, sizeof s.PageImage);
    EndInside(s.FirstPageImage, sizeof s.FirstPageImage);
    KeepPictureInsideProgramFolder(s.PageImage, "page.bmp");
    KeepPictureInsideProgramFolder(s.FirstPageImage, "book.bmp");
    EndInside(s.SoundList, sizeof s.SoundList);
    EndInside(s.TownName, sizeof s.TownName);
    EndInside(s.HtmlBackgroundImage, sizeof s.HtmlBackgroundImage);
    EndInside(s.HtmlFolder, sizeof s.HtmlFolder);
}

int SettingsFieldCount(void) {
    Field fields[kMaxFields];
    return BuildFieldTable(fields);
}

SettingsFieldInfo SettingsField(int index) {
    Field fields[kMaxFields];
    int count = BuildFieldTable(fields);
    size_t offset = 0;
    for (int i = 0; i < index && i < count; i++) offset += fields[i].size;
    return {offset, index < count ? fields[index].size : 0};
}

uint32_t* TextColourSetting(int which) {
    uint32_t* colours[3] = {&Settings.TextColour, &Settings.UnderlineColour, &Settings.SearchColour};
    return colours[which];
}
