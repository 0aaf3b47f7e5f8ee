#include "sound_bar.h"

#include <commctrl.h>
#include <stdio.h>
#include <string.h>

#include "app_state.h"
#include "audora.h"
#include "book_text.h"
#include "chapter_pages.h"
#include "chapter_names.h"
#include "command_ids.h"
#include "settings.h"
#include "sound_list.h"
#include "sound_lists_dialog.h"
#include "verse_recital.h"
#include "window_dispatch.h"

SoundBarState Sound;

namespace {

enum {
    kChapterList = 401, kPlay = 402, kPause = 403, kEndMode = 404, kOption = 405, kTurnOff = 406,
    kTrackbar = kSoundBarTrackbar, kVerseField = kSoundBarVerse, kReciteVerse = kSoundBarReciteVerse,
    kVerseLabel = 410, kChapterLabel = 411,
    kBarWidth = 310, kBarHeight = 70,
};
const char kSoundBarClass[] = "Sound";
const char kListTitle[] = "THE QUR'AN - SOUNDS";

int ContinueMode = 1;
int CurrentChapter;
int FileIndex;
char CurrentFile[kSoundFileField];
int SelectionGuard;

HWND Control(int id) { return GetDlgItem(Sound.bar, id); }
void Enable(int id, bool on) { EnableWindow(Control(id), on); }
void SetTrackbar(int position) { SendMessageA(Control(kTrackbar), TBM_SETPOS, TRUE, position); }
void SelectItem(int item) { SendMessageA(Control(kChapterList), CB_SETCURSEL, item, 0); }

void StopPlayback() {
    Sound.playing = 0;
    clear_sound(0);
    Sound.paused = 0;
    EndRecital();
}

void ClearForStart() {
    clear_sound(0);
    EndRecital();
    if (Sound.playing || Sound.paused) {
        Sound.playing = Sound.paused = 0;
        SetTrackbar(0);
        Enable(kPause, true);
    }
}

void Playing() {
    Sound.playing = 1;
    Enable(kPlay, false);
    Enable(kPause, true);
}

// A chapter with verse positions (a verse folder, or a timing file beside
// its file) is recited verse by verse; any other file plays as it always did.
void StartCurrentFile() {
    ClearForStart();
    char path[MAX_PATH + 16];
    if (ChapterHasVerseFolder(CurrentChapter)) {
        if (ReciteChapter(CurrentChapter, 0, 1) == kRecitalStarted) Playing();
        return;
    }
    if (strlen(CurrentFile) > 3 && BuildSoundPath(path, sizeof path, CurrentFile)) {
        const RecitalStart start = ReciteChapter(CurrentChapter, path, 1);
        // Without usable positions the file plays whole; a file already said
        // to be missing is not tried again.
        if (start == kRecitalStarted ||
            (start != kRecitalSaid && MP3_sound(Sound.bar, Control(kTrackbar), path) == 1))
            Playing();
    }
}

// The chapter chosen in the bar for a start at a verse; false when it has no
// recitation in the sound list, and then the bar is left as it was.
bool ChooseChapterForVerse(int chapter) {
    if (SoundChapterPlayable(chapter) && (chapter != CurrentChapter || !Sound.bar))
        SelectChapter(chapter, kSelectFromDialog);
    if (CurrentChapter != chapter) {
        char text[160];
        snprintf(text, sizeof text, "Chapter %d has no recitation in the sound list.", chapter);
        MessageBoxA(Shell.mainWindow, text, Shell.title, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void SayNoVersePositions(int chapter) {
    char text[300];
    snprintf(text, sizeof text,
             "The recitation of chapter %d does not say where its verses are: give it a verse folder, or a timing "
             "file (.vtm) beside its MP3 file.",
             chapter);
    MessageBoxA(Shell.mainWindow, text, Shell.title, MB_OK | MB_ICONINFORMATION);
}

// The file of the chapter's recitation that a start at a verse plays.
bool FirstFilePath(char* path, size_t size) {
    FileIndex = 0;
    return TakeNextFile(CurrentChapter, &FileIndex, CurrentFile) && BuildSoundPath(path, size, CurrentFile);
}

// --- Commands ------------------------------------------------------------------

LRESULT OnChapterList(HWND, int, int code, LPARAM) {
    SelectChapter(0, code);
    return 0;
}

LRESULT OnPlay(HWND, int, int, LPARAM) {
    if (Sound.paused) {
        Sound.paused = 0;
        Enable(kPause, true);
        Enable(kPlay, false);
        clear_sound(1);
    } else {
        StartCurrentFile();
    }
    return 0;
}

LRESULT OnPause(HWND, int, int, LPARAM) {
    if (Sound.playing && !Sound.paused) {
        Sound.paused = 1;
        Enable(kPause, false);
        Enable(kPlay, true);
        clear_sound(1);
    }
    return 0;
}

LRESULT OnEndMode(HWND, int, int, LPARAM) {
    ContinueMode = !ContinueMode;
    SetWindowTextA(Control(kEndMode), ContinueMode ? "Continue" : "Stop-End");
    return 0;
}

LRESULT OnOption(HWND, int, int, LPARAM) {
    OpenSoundListsDialog(Shell.mainWindow);
    return 0;
}

LRESULT OnReciteVerse(HWND, int, int, LPARAM) {
    char text[32] = "";
    GetWindowTextA(Control(kVerseField), text, sizeof text);
    int chapter, verse;
    if (!ParseChapterVerse(text, &chapter, &verse)) {
        MessageBoxA(Shell.mainWindow, "Type the verse as chapter:verse (such as 2:255).", Shell.title,
                    MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    ReciteFromVerse(chapter, verse);
    return 0;
}

LRESULT OnTurnOff(HWND, int, int, LPARAM) {
    if (!Sound.playing) {
        EndRecital();
        return 0;
    }
    int selection = (int)SendMessageA(Control(kChapterList), CB_GETCURSEL, 0, 0);
    StopPlayback();
    if (selection > 0) {
        Enable(kPlay, true);
        Enable(kPause, true);
    }
    SetTrackbar(0);
    return 0;
}

const CommandMapEntry kBarCommands[] = {
    {kChapterList, OnChapterList}, {kPlay, OnPlay},       {kPause, OnPause},
    {kEndMode, OnEndMode},         {kOption, OnOption},   {kTurnOff, OnTurnOff},
    {kReciteVerse, OnReciteVerse},
};
const CommandMap kBarCommandMap = {MAP_SIZE(kBarCommands), kBarCommands};

// --- Messages ------------------------------------------------------------------

LRESULT OnCreate(HWND, UINT, WPARAM, LPARAM) { return 0; }

LRESULT OnClose(HWND window, UINT, WPARAM, LPARAM) {
    Settings.SoundBarShown = 0;
    CheckMenuItem(GetMenu(Shell.mainWindow), kCommandSoundBar, MF_UNCHECKED);
    SendMessageA(window, WM_COMMAND, kTurnOff, 0);
    ShowWindow(window, SW_HIDE);
    return 0;
}

LRESULT OnPosition(HWND, UINT, WPARAM wParam, LPARAM) {
    if (Sound.playing && !Sound.paused) SetTrackbar((int)wParam);
    return 0;
}

LRESULT OnTime(HWND, UINT, WPARAM wParam, LPARAM) {
    if (Sound.playing && !Sound.paused) OnRecitalTime((DWORD)wParam);
    return 0;
}

LRESULT OnFileEnd(HWND, UINT, WPARAM, LPARAM) {
    const RecitalEnd recital = OnRecitalPartEnd();
    if (recital == kRecitalGoesOn) return 0;
    Sound.playing = Sound.paused = 0;
    SetTrackbar(0);
    Enable(kPause, true);
    if (recital == kRecitalRepeatDone) {
        Enable(kPlay, true);
        return 0;
    }
    switch (NextAfterFileEnd(&CurrentChapter, &FileIndex, CurrentFile, ContinueMode)) {
        case kSoundEndNextFile:
            StartCurrentFile();
            break;
        case kSoundEndIdle:
            Enable(kPlay, true);
            SelectItem(CurrentChapter);
            break;
        case kSoundEndNextChapter:
            SelectItem(CurrentChapter);
            StartCurrentFile();
            break;
        default:
            // No chapter has a file left to play: as a chapter without files.
            Enable(kPlay, false);
            Enable(kPause, false);
            break;
    }
    return 0;
}

const MessageMapEntry kBarMessages[] = {
    {WM_CREATE, OnCreate}, {WM_CLOSE, OnClose},
    {WM_MP3_POSITION, OnPosition}, {WM_MP3_END, OnFileEnd}, {WM_MP3_TIME, OnTime},
};
const MessageMap kBarMessageMap = {MAP_SIZE(kBarMessages), kBarMessages, kFallbackWindow, &kBarCommandMap};

// Enter in the verse field starts the recitation there.
WNDPROC EditProc;
LRESULT CALLBACK VerseFieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
    if ((message == WM_KEYDOWN || message == WM_CHAR) && wParam == VK_RETURN) {
        if (message == WM_KEYDOWN) PostMessageA(Sound.bar, WM_COMMAND, kReciteVerse, 0);
        return 0;
    }
    return CallWindowProcA(EditProc, field, message, wParam, lParam);
}

LRESULT CALLBACK SoundBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kBarMessageMap, window, message, wParam, lParam);
}

HWND MakeControl(const char* className, const char* text, DWORD style, int x, int y, int w, int h, int id) {
    HWND control = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, Sound.bar,
                                   (HMENU)(INT_PTR)id, Shell.instance, 0);
    if (control) SendMessageA(control, WM_SETFONT, (WPARAM)Gdi.soundBarFont, TRUE);
    return control;
}

// Each control's name as a tooltip, which sighted users see and the names
// assistive tools read; the trackbar and the list, which show no text of
// their own, also carry their names as window text and a label before them.
struct ControlName {
    int id;
    const char* tip;
};
const ControlName kControlNames[] = {
    {kPlay, "Play the chosen chapter's recitation"},
    {kPause, "Pause the recitation"},
    {kEndMode, "At a chapter's end: go on with the next, or stop"},
    {kTurnOff, "Turn the recitation off"},
    {kOption, "Sound lists and options"},
    {kTrackbar, "Recitation position"},
    {kVerseField, "Verse to recite from (chapter:verse), then Enter"},
    {kChapterList, "Chapter to recite"},
};

void AddControlTips() {
    HWND tips = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, 0, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, Sound.bar, 0, Shell.instance, 0);
    if (!tips) return;
    for (const ControlName& name : kControlNames) {
        TOOLINFOA tool = {};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = Sound.bar;
        tool.uId = (UINT_PTR)Control(name.id);
        tool.lpszText = const_cast<char*>(name.tip);
        SendMessageA(tips, TTM_ADDTOOLA, 0, (LPARAM)&tool);
    }
}

}  // namespace

void RegisterSoundBarClass(HINSTANCE instance) {
    WNDCLASSEXA barClass = {};
    barClass.cbSize = sizeof barClass;
    barClass.style = CS_HREDRAW | CS_VREDRAW;
    barClass.lpfnWndProc = SoundBarProc;
    barClass.hInstance = instance;
    barClass.hCursor = LoadCursor(0, IDC_ARROW);
    barClass.hbrBackground = (HBRUSH)(COLOR_MENU + 1);
    barClass.lpszClassName = kSoundBarClass;
    if (!RegisterClassExA(&barClass)) {
        WNDCLASSA plain = {};
        plain.style = barClass.style;
        plain.lpfnWndProc = SoundBarProc;
        plain.hInstance = instance;
        plain.hCursor = barClass.hCursor;
        plain.hbrBackground = barClass.hbrBackground;
        plain.lpszClassName = kSoundBarClass;
        RegisterClassA(&plain);
    }
}

void CreateSoundBar(HWND mainWindow) {
    RECT main;
    GetWindowRect(mainWindow, &main);
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPSIBLINGS;
    Sound.bar = CreateWindowExA(WS_EX_TOOLWINDOW, kSoundBarClass, "Vellora - Sound bar", style, main.right - 320,
                               main.top + 22, kBarWidth, kBarHeight, mainWindow, 0, Shell.instance, 0);
    if (!Sound.bar) {
        MessageBoxA(0, "Can't create sound bar", 0, MB_OK);
        return;
    }
    MakeControl("BUTTON", "Play", BS_PUSHBUTTON | BS_CENTER, 2, 1, 58, 20, kPlay);
    MakeControl("BUTTON", "Pause", BS_PUSHBUTTON | BS_CENTER, 62, 1, 58, 20, kPause);
    MakeControl("BUTTON", "Continue", BS_PUSHBUTTON | BS_CENTER, 122, 1, 58, 20, kEndMode);
    MakeControl("BUTTON", "Turn Off", BS_PUSHBUTTON | BS_CENTER, 182, 1, 58, 20, kTurnOff);
    MakeControl("BUTTON", "Option", BS_PUSHBUTTON | BS_CENTER, 242, 1, 58, 20, kOption);
    HWND track = MakeControl(TRACKBAR_CLASSA, "Recitation position", TBS_AUTOTICKS | TBS_ENABLESELRANGE | WS_TABSTOP | WS_DISABLED,
                             0, 25, 72, 22, kTrackbar);
    (void)track;
    // The labels of the verse field and the chapter list, not shown (the bar
    // has no room), each just before its control, so that assistive tools
    // name the controls.
    MakeControl("STATIC", "Verse to recite", 0, 73, 25, 0, 0, kVerseLabel);
    ShowWindow(Control(kVerseLabel), SW_HIDE);
    HWND verse = MakeControl("EDIT", "", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 73, 25, 46, 20, kVerseField);
    if (verse) {
        SendMessageA(verse, EM_LIMITTEXT, 8, 0);
        EditProc = (WNDPROC)SetWindowLongPtrA(verse, GWLP_WNDPROC, (LONG_PTR)VerseFieldProc);
    }
    MakeControl("STATIC", "Chapter to recite", 0, 121, 24, 0, 0, kChapterLabel);
    ShowWindow(Control(kChapterLabel), SW_HIDE);
    MakeControl("COMBOBOX", "", CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP,
                121, 24, 180, 240, kChapterList);
    FillChapterList();
    AddControlTips();
    // Shown without taking the keyboard from the book: the reader's keys work at once.
    if (Settings.SoundBarShown) ShowWindow(Sound.bar, SW_SHOWNOACTIVATE);
}

void FillChapterList(void) {
    if (!Sound.bar) return;
    HWND list = Control(kChapterList);
    SendMessageA(list, CB_RESETCONTENT, 0, 0);
    int item = (int)SendMessageA(list, CB_ADDSTRING, 0, (LPARAM)kListTitle);
    SendMessageA(list, CB_SETITEMDATA, item, 0);
    char path[MAX_PATH + 16];
    if (BuildSoundPath(path, sizeof path, Settings.SoundList) && ReadSoundListFile(path, 0)) {
        for (int n = 1; n <= kSoundChapters; n++) {
            char text[kChapterNameField + kSoundEntryField + 4];
            snprintf(text, sizeof text, "%s - %s", ChapterNames[n - 1], SoundEntry(n));
            item = (int)SendMessageA(list, CB_ADDSTRING, 0, (LPARAM)text);
            SendMessageA(list, CB_SETITEMDATA, item, n);
        }
    }
    CurrentChapter = 0;
    SelectItem(0);
    Enable(kPlay, false);
    Enable(kPause, false);
}

void SelectChapter(int chapter, int code) {
    if (!Sound.bar || SelectionGuard) return;
    SelectionGuard = 1;
    if (code != kSelectFromList && code != kSelectFromDialog) {
        SelectionGuard = 0;
        return;
    }
    if (code == kSelectFromList) chapter = (int)SendMessageA(Control(kChapterList), CB_GETCURSEL, 0, 0);
    bool chosen = false;
    if (chapter >= 1 && chapter <= kSoundChapters) {
        if (Sound.paused || Sound.playing) {
            StopPlayback();
            Enable(kPause, true);
        }
        Enable(kPlay, false);
        if (PickSoundChapter(chapter, &CurrentChapter, &FileIndex, CurrentFile)) {
            Enable(kPlay, true);
            Enable(kPause, true);
            if (code == kSelectFromDialog) SelectItem(chapter);
            chosen = true;
        }
        SetTrackbar(0);
    } else {
        CurrentChapter = 0;
        SelectItem(0);
    }
    if (!chosen) {
        Enable(kPlay, false);
        Enable(kPause, false);
    }
    SelectionGuard = 0;
}

void SetSoundBarVerseText(const char* text) {
    if (Sound.bar) SetWindowTextA(Control(kVerseField), text);
}

namespace {
// A start at a verse: playing, or what has not been said yet said once.
bool StartedOrSaid(RecitalStart start, int chapter, int lastAsked) {
    if (start == kRecitalStarted) {
        Playing();
        return true;
    }
    if (start == kRecitalNoPositions) SayNoVersePositions(chapter);
    if (start == kRecitalBeyondPositions) {
        char text[160];
        snprintf(text, sizeof text, "The recitation of chapter %d does not reach verse %d.", chapter, lastAsked);
        MessageBoxA(Shell.mainWindow, text, Shell.title, MB_OK | MB_ICONINFORMATION);
    }
    Enable(kPlay, true);
    return false;
}
}  // namespace

bool ReciteFromVerse(int chapter, int verse) {
    if (!Sound.bar || !ChooseChapterForVerse(chapter)) return false;
    ClearForStart();
    char path[MAX_PATH + 16];
    const bool folder = ChapterHasVerseFolder(chapter);
    if (!folder && !FirstFilePath(path, sizeof path)) return false;
    return StartedOrSaid(ReciteChapter(chapter, folder ? 0 : path, verse), chapter, verse);
}

bool RepeatFromBar(int chapter, int fromVerse, int toVerse, const RepeatOptions& options) {
    if (!Sound.bar || !ChooseChapterForVerse(chapter)) return false;
    ClearForStart();
    return StartedOrSaid(RepeatVerses(chapter, fromVerse, toVerse, options), chapter, toVerse);
}

LRESULT OnSoundCommand(HWND, int id, int, LPARAM) {
    static const struct { int command, bar; } kForward[] = {
        {kCommandPlay, kPlay},          {kCommandPause, kPause},         {kCommandContinue, kEndMode},
        {kCommandSoundOff, kTurnOff},   {kCommandSoundLists, kOption}};
    for (auto& f : kForward)
        if (f.command == id && Sound.bar) SendMessageA(Sound.bar, WM_COMMAND, f.bar, 0);
    return 0;
}

LRESULT OnPlayPauseCommand(HWND, int, int, LPARAM) {
    if (!Sound.bar) return 0;
    int command = kPlay;  // also what goes on after a pause
    if (Sound.playing && !Sound.paused) {
        command = kPause;
    } else if (!Sound.playing && !IsWindowEnabled(Control(kPlay))) {
        // Nothing chosen to play: the chapter of the shown spread.
        SelectChapter(ChapterOfPage(CurrentPage) + 1, kSelectFromDialog);
    }
    if (command == kPause || IsWindowEnabled(Control(kPlay))) SendMessageA(Sound.bar, WM_COMMAND, command, 0);
    return 0;
}

LRESULT OnSoundBarToggle(HWND window, int, int, LPARAM) {
    Settings.SoundBarShown = !Settings.SoundBarShown;
    CheckMenuItem(GetMenu(window), kCommandSoundBar, Settings.SoundBarShown ? MF_CHECKED : MF_UNCHECKED);
    if (Sound.bar) ShowWindow(Sound.bar, Settings.SoundBarShown ? SW_SHOWNA : SW_HIDE);
    return 0;
}
