#include "verse_recital.h"

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "../resources/resource_ids.h"
#include "app_paths.h"
#include "app_state.h"
#include "audora.h"
#include "book_text.h"
#include "book_view_state.h"
#include "command_ids.h"
#include "copy_commands.h"
#include "error_box.h"
#include "folder_paths.h"
#include "navigation.h"
#include "page_text.h"
#include "recitation_highlight.h"
#include "sound_bar.h"
#include "sound_length.h"
#include "sound_list.h"
#include "underline_rules.h"
#include "verse_lines.h"
#include "whole_file.h"
#include "window_dispatch.h"

namespace {

// One call of MP3_sound_part: a file, or a stretch of it, after a silence.
struct Part {
    std::string path;
    uint32_t startMs, endMs, silenceMs;  // endMs 0: to the end of the file
    int firstVerse, lastVerse;
};

struct Recital {
    bool active;
    bool repeating;
    int chapter;
    int fromVerse, toVerse;      // the range recited (repeated)
    RepeatOptions repeat;
    bool fromFolder;             // verse files; else one chapter file and its timing
    std::string folder;          // the verse files' folder
    std::string chapterFile;
    VerseTiming timing;
    std::vector<Part> parts;
    size_t next;                 // the part to play after the current one
    int shownVerse;
};
Recital Now;
RecitationOptions Options;

// The verse the context menu was opened on.
int MenuChapter, MenuVerse, MenuFirstLine, MenuEndLine;

const char kBoxTitle[] = "Vellora - Recitation";

HWND Trackbar() { return GetDlgItem(Sound.bar, kSoundBarTrackbar); }

void ShowVerseInBar(int chapter, int verse) {
    char text[16] = "";
    if (chapter > 0) snprintf(text, sizeof text, "%d:%d", chapter, verse);
    SetSoundBarVerseText(text);
}

bool FileExists(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string VerseFilePath(const std::string& folder, int chapter, int verse) {
    char name[kVerseFileNameLength + 1];
    if (!VerseFileName(chapter, verse, name, sizeof name)) return std::string();
    std::string path = folder;
    if (!path.empty() && path.back() != '\\') path += '\\';
    return path + name;
}

// The verses of the chapter: as the book counts them, else as many verse
// files as stand in a row in the folder.
int ChapterVerses(int chapter, const std::string& folder) {
    int verses = VersesOfChapter(chapter);
    if (verses > 0) return verses;
    while (verses < kMaxChapterVerses && FileExists(VerseFilePath(folder, chapter, verses + 1))) verses++;
    return verses;
}

// Reads the timing file beside the sound. 1: read; 0: none there; -1: damaged
// (said in a box).
int ReadTiming(const std::string& soundPath, VerseTiming* timing) {
    const std::string timingPath = TimingFileNameFor(soundPath);
    std::string text;
    if (!FileExists(timingPath) || !ReadWholeFile(timingPath.c_str(), &text)) return 0;
    int line = 0;
    const VerseTimingResult result = ParseVerseTiming(text, SoundFileLengthMs(soundPath.c_str()), timing, &line);
    if (result == kTimingOk) return 1;
    MessageBoxA(Shell.mainWindow, VerseTimingMessage(result, timingPath.c_str(), line).c_str(), kBoxTitle,
                MB_OK | MB_ICONWARNING);
    return -1;
}

void Redraw() {
    if (App.bookLoaded && !BookLoading && !BookView.turnTimer) DrawSpread();
}

// The book follows the verse: its spread opens (no page sound while a
// recitation plays) and the mark is drawn.
void FollowVerse(int verse) {
    if (verse == Now.shownVerse) return;
    Now.shownVerse = verse;
    ShowVerseInBar(Now.chapter, verse);
    if (Now.repeating)
        MarkRecitedVerses(Now.chapter, Now.fromVerse, Now.toVerse);
    else
        MarkRecitedVerses(Now.chapter, verse, verse);
    if (!App.bookLoaded || BookLoading) return;
    const int spread = SpreadOfVerse(Now.chapter, verse);
    if (spread >= 2 && spread != (CurrentPage & ~1) && !BookView.turnTimer && !BookView.animating) {
        const int old = CurrentPage;
        CurrentPage = spread;
        GoToPage(old);
        return;
    }
    Redraw();
}

bool PlayPart(const Part& part) {
    if (!FileExists(part.path)) {
        if (!Now.fromFolder) {
            // The chapter's own recording: the house's box, as for any file.
            ErrorBox(Shell.mainWindow, kErrorCannotOpen, part.path.c_str(), kGoOn);
            return false;
        }
        std::string text = "The verse file " + part.path + " is missing.\nThe recitation stops here.";
        MessageBoxA(Shell.mainWindow, text.c_str(), kBoxTitle, MB_OK | MB_ICONWARNING);
        return false;
    }
    return MP3_sound_part(Sound.bar, Trackbar(), part.path.c_str(), part.startMs, part.endMs, part.silenceMs) == 1;
}

// The parts of a plan of plays: a verse file each, or for a chapter file
// one stretch for each run of verses in a row without a pause.
std::vector<Part> PartsOfPlan(const std::vector<VersePlay>& plays) {
    std::vector<Part> parts;
    for (const VersePlay& play : plays) {
        if (Now.fromFolder) {
            parts.push_back({VerseFilePath(Now.folder, Now.chapter, play.verse), 0, 0,
                             static_cast<uint32_t>(play.silenceBeforeMs), play.verse, play.verse});
            continue;
        }
        if (play.verse > Now.timing.verses()) break;
        const uint32_t end = play.verse < Now.timing.verses() ? Now.timing.startMs[play.verse] : 0;
        if (!parts.empty() && play.silenceBeforeMs == 0 && parts.back().lastVerse + 1 == play.verse) {
            parts.back().lastVerse = play.verse;
            parts.back().endMs = end;
            continue;
        }
        // The first verse of a chapter file starts at the file's start (its
        // lead-in), any other at its timing.
        const uint32_t start = play.verse == 1 ? 0 : Now.timing.startMs[play.verse - 1];
        parts.push_back({Now.chapterFile, start, end, static_cast<uint32_t>(play.silenceBeforeMs), play.verse,
                         play.verse});
    }
    return parts;
}

void Clear() {
    const bool wasMarked = Recited.chapter != 0;
    Now.active = false;
    Now.parts.clear();
    Now.next = 0;
    Now.shownVerse = 0;
    MarkRecitedVerses(0, 0, 0);
    ShowVerseInBar(0, 0);
    if (wasMarked) Redraw();
}

// Sets up the chapter's source: its verse folder, or its file's timing.
RecitalStart TakeSource(int chapter, const char* soundPath) {
    char folder[kSoundEntryField];
    Now.chapter = chapter;
    Now.timing.startMs.clear();
    if (SoundEntryVerseFolder(SoundEntry(chapter), folder, sizeof folder)) {
        Now.fromFolder = true;
        Now.folder = folder;
        return kRecitalStarted;
    }
    Now.fromFolder = false;
    if (!soundPath || !*soundPath) return kRecitalNoPositions;
    Now.chapterFile = soundPath;
    const int read = ReadTiming(Now.chapterFile, &Now.timing);
    return read == 1 ? kRecitalStarted : read < 0 ? kRecitalTimingRefused : kRecitalNoPositions;
}

int LastVerse() { return Now.fromFolder ? ChapterVerses(Now.chapter, Now.folder) : Now.timing.verses(); }

RecitalStart StartPlan(const std::vector<VersePlay>& plays) {
    Now.parts = PartsOfPlan(plays);
    Now.next = 0;
    Now.shownVerse = 0;
    if (Now.parts.empty()) return kRecitalBeyondPositions;
    Now.active = true;
    Now.next = 1;
    if (!PlayPart(Now.parts[0])) {
        Clear();
        return kRecitalSaid;
    }
    return kRecitalStarted;
}

// The sound list's first MP3 of the chapter (for a start from the menu).
std::string FirstChapterFile(int chapter) {
    char name[kSoundFileField];
    char path[MAX_PATH + 16];
    if (!SoundEntryName(SoundEntry(chapter), 0, name, sizeof name)) return std::string();
    std::string file = std::string(name) + ".mp3";
    return BuildSoundPath(path, sizeof path, file.c_str()) ? std::string(path) : std::string();
}

}  // namespace

bool ChapterHasVerseFolder(int chapter) {
    char folder[kSoundEntryField];
    return SoundEntryVerseFolder(SoundEntry(chapter), folder, sizeof folder) != 0;
}

RecitalStart ReciteChapter(int chapter, const char* soundPath, int fromVerse) {
    Clear();
    const RecitalStart source = TakeSource(chapter, soundPath);
    if (source != kRecitalStarted) return source;
    const int last = LastVerse();
    if (last < 1) return kRecitalNoPositions;
    if (fromVerse < 1 || fromVerse > last) fromVerse = 1;
    Now.repeating = false;
    Now.fromVerse = fromVerse;
    Now.toVerse = last;
    RepeatOptions once;
    once.count = 1;
    once.pauseMs = 0;
    return StartPlan(RepeatPlan(fromVerse, last, once));
}

RecitalStart RepeatVerses(int chapter, int fromVerse, int toVerse, const RepeatOptions& options) {
    Clear();
    const RecitalStart source = TakeSource(chapter, FirstChapterFile(chapter).c_str());
    if (source != kRecitalStarted) return source;
    const int last = LastVerse();
    if (last < 1) return kRecitalNoPositions;
    if (fromVerse < 1 || toVerse < fromVerse || toVerse > last) return kRecitalBeyondPositions;
    Now.repeating = true;
    Now.fromVerse = fromVerse;
    Now.toVerse = toVerse;
    Now.repeat = options;
    return StartPlan(RepeatPlan(fromVerse, toVerse, options));
}

void OnRecitalTime(DWORD ms) {
    if (!Now.active || Now.next == 0 || Now.next > Now.parts.size()) return;
    const Part& part = Now.parts[Now.next - 1];
    int verse = part.firstVerse;
    if (!Now.fromFolder) {
        verse = VerseAtPosition(Now.timing, ms);
        if (verse < part.firstVerse) verse = part.firstVerse;
        if (verse > part.lastVerse) verse = part.lastVerse;
    }
    FollowVerse(verse);
}

RecitalEnd OnRecitalPartEnd(void) {
    if (!Now.active) return kRecitalNotMine;
    if (Now.next < Now.parts.size()) {
        if (PlayPart(Now.parts[Now.next++])) return kRecitalGoesOn;
        Clear();
        return kRecitalRepeatDone;
    }
    if (Now.repeating && Now.repeat.count == 0) {
        // Without end: one more repetition, after its pause.
        Now.parts = PartsOfPlan(RepeatPlan(Now.fromVerse, Now.toVerse, Now.repeat, true));
        Now.next = 0;
        if (!Now.parts.empty() && PlayPart(Now.parts[0])) {
            Now.next = 1;
            return kRecitalGoesOn;
        }
    }
    const bool repeated = Now.repeating;
    Clear();
    return repeated ? kRecitalRepeatDone : kRecitalChapterDone;
}

void EndRecital(void) { Clear(); }

bool RecitalActive(void) { return Now.active; }

// ---- recitation.ini -----------------------------------------------------------

RecitationOptions& CurrentRecitationOptions(void) { return Options; }

void LoadRecitationSettings(void) {
    char path[MAX_PATH + 32];
    BuildAppPath(path, sizeof path, kRecitationOptionsFile);
    LoadRecitationOptions(path, &Options);
}

void SaveRecitationSettings(HWND owner) {
    char path[MAX_PATH + 32];
    BuildAppPath(path, sizeof path, kRecitationOptionsFile);
    if (!SaveRecitationOptions(path, Options)) ErrorBox(owner, kErrorCannotOpen, path, kGoOn);
}

// ---- The verse menu -------------------------------------------------------------

namespace {

// The display lines of the menu's verse on the clicked page: the first line
// and the one after its last.
void VerseLinesOnPage(int line, int page) {
    int c, v;
    MenuFirstLine = MenuEndLine = line;
    while (MenuFirstLine > PageStart[page] && VerseOfLine(MenuFirstLine - 1, &c, &v) && c == MenuChapter &&
           v == MenuVerse)
        MenuFirstLine--;
    while (MenuEndLine < PageStart[page + 1] && VerseOfLine(MenuEndLine, &c, &v) && c == MenuChapter && v == MenuVerse)
        MenuEndLine++;
}

}  // namespace

bool OpenVerseMenu(HWND window, POINT at) {
    if (!App.bookLoaded || BookLoading || !LineStore || BookView.closed || BookView.animating) return false;
    RECT client;
    GetClientRect(window, &client);
    const UnderlineClick click = {(int)at.x, (int)at.y, (int)client.right, BookView.x, BookView.y, CurrentPage};
    int side = 0;
    const int page = ClickedPage(click, &side);
    if (page < 2 || page + 1 > PageCount) return false;
    const int line = LineAtClick(click, LinePositions[side], PageStart[page], PageStart[page + 1]);
    int chapter, verse;
    if (line < 0 || !VerseOfLine(line, &chapter, &verse)) return false;
    MenuChapter = chapter;
    MenuVerse = verse;
    VerseLinesOnPage(line, page);

    HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, kCommandReciteFromHere, "&Recite from here");
    AppendMenuA(menu, MF_STRING, kCommandRepeatVerse, "R&epeat this verse...");
    AppendMenuA(menu, MF_STRING, kCommandCopyVerse, "&Copy verse");
    AppendMenuA(menu, MF_SEPARATOR, 0, 0);
    AppendMenuA(menu, MF_STRING, kCommandJumpToChapter, "&Jump to chapter...");
    POINT screen = at;
    ClientToScreen(window, &screen);
    // The chosen command comes to the main window as any menu command.
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, window, 0);
    DestroyMenu(menu);
    return true;
}

LRESULT OnVerseMenuCommand(HWND window, int id, int, LPARAM) {
    // Without a verse (the sound list dialog's Repeat): the range of recitation.ini.
    if (id == kCommandRepeatVerse && MenuChapter < 1) {
        OpenRepeatDialog(window, 0, 0, 0);
        return 0;
    }
    if (MenuChapter < 1) return 0;
    const int chapter = MenuChapter;
    MenuChapter = 0;
    switch (id) {
        case kCommandReciteFromHere:
            ReciteFromVerse(chapter, MenuVerse);
            break;
        case kCommandRepeatVerse:
            OpenRepeatDialog(window, chapter, MenuVerse, MenuVerse);
            break;
        case kCommandCopyVerse:
            CopyLineRange(window, MenuFirstLine, MenuEndLine);
            break;
    }
    return 0;
}

// ---- The repeat dialog ------------------------------------------------------------

namespace {

struct RepeatRequest {
    int chapter, fromVerse, toVerse;
};
RepeatRequest Request;

std::string DialogText(HWND dialog, int id) {
    char text[64] = "";
    GetDlgItemTextA(dialog, id, text, sizeof text);
    return text;
}

void SetVerseField(HWND dialog, int id, int chapter, int verse) {
    char text[16];
    snprintf(text, sizeof text, "%d:%d", chapter, verse);
    SetDlgItemTextA(dialog, id, text);
}

LRESULT OnRepeatInit(HWND dialog, UINT, WPARAM, LPARAM) {
    SetVerseField(dialog, IDC_REPEAT_FROM, Request.chapter, Request.fromVerse);
    SetVerseField(dialog, IDC_REPEAT_TO, Request.chapter, Request.toVerse);
    const RepeatOptions& repeat = Options.repeat;
    SetDlgItemInt(dialog, IDC_REPEAT_COUNT, repeat.count ? repeat.count : 3, FALSE);
    CheckDlgButton(dialog, IDC_REPEAT_ENDLESS, repeat.count == 0 ? BST_CHECKED : BST_UNCHECKED);
    char pause[16];
    snprintf(pause, sizeof pause, "%d.%d", repeat.pauseMs / 1000, repeat.pauseMs % 1000 / 100);
    SetDlgItemTextA(dialog, IDC_REPEAT_PAUSE, pause);
    return TRUE;
}

// Seconds with at most one decimal, 0 to 10, in ms; -1 otherwise.
int PauseOfText(const std::string& text) {
    int whole = 0, tenths = 0, digits = 0;
    size_t k = 0;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9' && digits < 3; k++, digits++)
        whole = whole * 10 + (text[k] - '0');
    if (digits == 0) return -1;
    if (k < text.size() && (text[k] == '.' || text[k] == ',')) {
        k++;
        if (k >= text.size() || text[k] < '0' || text[k] > '9') return -1;
        tenths = text[k++] - '0';
    }
    if (k != text.size()) return -1;
    const int ms = whole * 1000 + tenths * 100;
    return ms <= kMaxRepeatPauseMs ? ms : -1;
}

LRESULT OnRepeatOk(HWND dialog, int, int, LPARAM) {
    int fromChapter, fromVerse, toChapter, toVerse;
    if (!ParseChapterVerse(DialogText(dialog, IDC_REPEAT_FROM), &fromChapter, &fromVerse) ||
        !ParseChapterVerse(DialogText(dialog, IDC_REPEAT_TO), &toChapter, &toVerse) || fromChapter != toChapter ||
        toVerse < fromVerse) {
        MessageBoxA(dialog, "Type the verses as chapter:verse, both of one chapter, the first one first (113:1 to 113:5).",
                    kBoxTitle, MB_OK | MB_ICONINFORMATION);
        return TRUE;
    }
    const bool endless = IsDlgButtonChecked(dialog, IDC_REPEAT_ENDLESS) == BST_CHECKED;
    BOOL read = FALSE;
    const int count = (int)GetDlgItemInt(dialog, IDC_REPEAT_COUNT, &read, FALSE);
    const int pause = PauseOfText(DialogText(dialog, IDC_REPEAT_PAUSE));
    if ((!endless && (!read || count < 1 || count > kMaxRepeatCount)) || pause < 0) {
        MessageBoxA(dialog, "Repeat 1 to 99 times (or without end), with a pause of 0 to 10 seconds.", kBoxTitle,
                    MB_OK | MB_ICONINFORMATION);
        return TRUE;
    }
    Options.repeat.count = endless ? 0 : count;
    Options.repeat.pauseMs = pause;
    Options.fromChapter = Options.toChapter = fromChapter;
    Options.fromVerse = fromVerse;
    Options.toVerse = toVerse;
    EndDialog(dialog, IDOK);
    SaveRecitationSettings(Shell.mainWindow);
    RepeatFromBar(fromChapter, fromVerse, toVerse, Options.repeat);
    return TRUE;
}

const CommandMapEntry kRepeatCommands[] = {{IDOK, OnRepeatOk}, {IDCANCEL, EndDialogCancel}};
const CommandMap kRepeatCommandMap = {MAP_SIZE(kRepeatCommands), kRepeatCommands};
const MessageMapEntry kRepeatMessages[] = {{WM_INITDIALOG, OnRepeatInit}};
const MessageMap kRepeatMessageMap = {MAP_SIZE(kRepeatMessages), kRepeatMessages, kFallbackNone, &kRepeatCommandMap};

INT_PTR CALLBACK RepeatProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kRepeatMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

void OpenRepeatDialog(HWND owner, int chapter, int fromVerse, int toVerse) {
    if (chapter < 1) {
        chapter = Options.fromChapter;
        fromVerse = Options.fromVerse;
        toVerse = Options.toChapter == chapter ? Options.toVerse : fromVerse;
    }
    Request = {chapter, fromVerse, toVerse};
    DialogBoxParamA(Shell.instance, "IDD_REPEAT", owner, RepeatProc, 0);
}
