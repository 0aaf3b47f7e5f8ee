// The reader's start, its main window and its ordered shut-down. The top
// file of the program: its command map names the dialogs of every folder
// below, so it stands above core, tools, prayer and recitation.
#include <windows.h>

#include <initializer_list>
#include <commctrl.h>
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "resources/resource_ids.h"
#include "app_paths.h"
#include "app_state.h"
#include "loading_screen.h"
#include "book_text.h"
#include "command_ids.h"
#include "copy_commands.h"
#include "cues.h"
#include "dialog_class.h"
#include "display_mode.h"
#include "error_box.h"
#include "help.h"
#include "font_dialog.h"
#include "gdi_book_surface.h"
#include "html_export_dialog.h"
#include "jump_dialogs.h"
#include "go_to_dialog.h"
#include "bookmarks_dialogs.h"
#include "help_topics.h"
#include "menu_bar.h"
#include "navigation.h"
#include "night_page.h"
#include "page_accessible.h"
#include "options_dialog.h"
#include "page_image_dialog.h"
#include "page_text.h"
#include "prayers_dialog.h"
#include "printing.h"
#include "program_fonts.h"
#include "reader_accelerators.h"
#include "search_dialog.h"
#include "settings.h"
#include "shaped_text_gdi.h"
#include "slot_fonts.h"
#include "small_dialogs.h"
#include "text_file.h"
#include "recitation_highlight.h"
#include "sound_bar.h"
#include "verse_recital.h"
#include "audora.h"
#include "translations_dialog.h"
#include "underlines.h"
#include "underlines_dialog.h"
#include "text_fonts.h"
#include "text_size.h"
#include "window_dispatch.h"
#include "paginator.h"

namespace {

const char kAppPathsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Vellora";
enum { kWindowWidth = 808, kWindowHeight = 608, kBeginningSoundWaitMs = 5000 };

HWND LoadingScreen;

// --- Program folder and settings ------------------------------------------

void FindAppDir() {
    char path[513] = "";
    DWORD size = sizeof path - 1, type = 0;
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kAppPathsKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        if (RegQueryValueExA(key, "Path", 0, &type, (BYTE*)path, &size) != ERROR_SUCCESS || type != REG_SZ) path[0] = 0;
        RegCloseKey(key);
    }
    path[sizeof path - 1] = 0;
    size_t length = strlen(path);
    while (length > 0 && (path[length - 1] == '\\' || path[length - 1] == '/')) path[--length] = 0;
    if (length == 0 || length > kAppDirMax) GetCurrentDirectoryA(kAppDirMax + 1, path);
    snprintf(AppDir, sizeof AppDir, "%s", path);
}

void SettingsPath(char* path, size_t size) { BuildAppPath(path, size, "vellora.cfg"); }

void LoadSettings(HWND window) {
    SetBuiltInSettings();
    char path[kPathMax];
    SettingsPath(path, sizeof path);
    if (!ReadSettingsFile(path)) ErrorBox(window, kErrorCannotOpen, path, kGoOn);
    RepairSettings();
}

void SaveSettings(HWND window) {
    char path[kPathMax];
    SettingsPath(path, sizeof path);
    if (!WriteSettingsFile(path)) ErrorBox(window, kErrorCannotOpen, path, kGoOn);
}

// The slot 1 file must exist; an unknown name falls back to the English text.
void CheckSlotOneFile() {
    char* name = TranslationSlots[0].File;
    for (char* p = name; *p; p++) *p = (char)tolower((unsigned char)*p);
    char relative[kPathMax], path[kPathMax];
    snprintf(relative, sizeof relative, "qtext" DIR_SEP "%s", name);
    FILE* f = name[0] && BuildAppPath(path, sizeof path, relative) ? fopen(path, "rb") : 0;
    if (f)
        fclose(f);
    else
        snprintf(name, kFileNameField, "%s", "engtext.tx_");
}

// Waits while letting messages through (the opening cue's notice among them).
void WaitPumping(int milliseconds) {
    DWORD end = GetTickCount() + milliseconds;
    while ((int)(end - GetTickCount()) > 0) {
        MSG message;
        while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        Sleep(20);
    }
}

void CreateSharedObjects() {
    Gdi.menuFont = CreateFontA(13, 0, 0, 0, 400, 0, 0, 0, 162, 0, 0, 0, 0, "Verdana");
    LOGFONTA loading = PageLogFont(18, 7, 700, 0, DEFAULT_CHARSET, PROOF_QUALITY, FF_SWISS);
    Gdi.loadingFont = CreateFontIndirectA(&loading);
    // Height 15 in the face's own proportions: squeezed to width 5, a scalable
    // face loses the strokes of its digits at this size.
    LOGFONTA pageNumber = PageLogFont(15, 0, 400, 0, DEFAULT_CHARSET, PROOF_QUALITY, FF_SWISS);
    Gdi.pageNumberFont = CreateFontIndirectA(&pageNumber);
    LOGFONTA soundBar = PageLogFont(13, 5, 400, 0, DEFAULT_CHARSET, PROOF_QUALITY, FF_SWISS);
    Gdi.soundBarFont = CreateFontIndirectA(&soundBar);
    Shell.dialogEditBrush = CreateSolidBrush(kDialogEditColour);
    Gdi.prayerRedBrush = CreateSolidBrush(0xFF0000);
    Gdi.prayerGreenBrush = CreateSolidBrush(0x8000);
    HBITMAP pattern = LoadBitmapA(Shell.instance, MAKEINTRESOURCEA(IDB_DIALOG_PATTERN));
    if (pattern) {
        Shell.dialogPatternBrush = CreatePatternBrush(pattern);
        DeleteObject(pattern);
    }
    Gdi.underlineCursor = LoadCursorA(Shell.instance, MAKEINTRESOURCEA(IDC_CURSOR_UNDERLINE));
    bool fewColours = Display.bitsPerPixel < 9;
    Gdi.leftPageCursor = LoadCursorA(Shell.instance, MAKEINTRESOURCEA(fewColours ? IDC_CURSOR_LEFT_PAGE_FEW_COLOURS
                                                                          : IDC_CURSOR_LEFT_PAGE));
    Gdi.rightPageCursor = LoadCursorA(Shell.instance, MAKEINTRESOURCEA(fewColours ? IDC_CURSOR_RIGHT_PAGE_FEW_COLOURS
                                                                           : IDC_CURSOR_RIGHT_PAGE));
}

void DeleteSharedObjects() {
    for (HGDIOBJ object : {(HGDIOBJ)Gdi.menuFont, (HGDIOBJ)Gdi.loadingFont, (HGDIOBJ)Gdi.pageNumberFont, (HGDIOBJ)Gdi.soundBarFont,
                           (HGDIOBJ)Shell.dialogEditBrush, (HGDIOBJ)Gdi.prayerRedBrush, (HGDIOBJ)Gdi.prayerGreenBrush,
                           (HGDIOBJ)Shell.dialogPatternBrush})
        if (object) DeleteObject(object);
}

// Lays the book out on the loading screen. 1 when the book is loaded.
int LoadBookAtStart(HWND window) {
    int result = LoadBookOnLoadingScreen(&LoadingScreen);
    if (result == kLoadDone) return 1;
    RemoveLoadingScreen(LoadingScreen);
    LoadingScreen = 0;
    MessageBoxA(window,
                "Error while opening or reading from Vellora file.\nIf you were replaced/changed *._tx file from the "
                "QTEXT dir. then move it back.\nProgram will exit.",
                Shell.title, MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
    PostQuitMessage(0);
    return 0;
}

// --- Main window messages --------------------------------------------------

LRESULT OnCreate(HWND window, UINT, WPARAM, LPARAM) {
    Shell.mainWindow = window;
    InitCommonControls();
    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    GetVersionExA(&version);
    Display.isWindowsNT4 = version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion == 4;
    HDC screen = GetDC(0);
    Display.screenWidth = Display.layoutWidth = Display.startWidth = GetDeviceCaps(screen, HORZRES);
    Display.screenHeight = Display.layoutHeight = Display.startHeight = GetDeviceCaps(screen, VERTRES);
    Display.bitsPerPixel = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(0, screen);

    LoadSettings(window);
    BuildAppPath(App.helpPath, sizeof App.helpPath, "VHELP.HLP");
    CheckSlotOneFile();
    if (!SwitchDisplay(kSwitchTo800x600)) {
        PostQuitMessage(0);
        return 0;
    }
    if (Settings.BookClosed) CurrentPage = PreviousPage = 0;
    CreateSharedObjects();
    BuildMenu(window);
    SetupMenuLook(window);
    CreateMainToolbar(window);
    if (Settings.BeginningSound) PlayCue(window, kCueBeginning, kCueOpen);
    SetupTextFonts();
    RebuildTurnSteps();
    if (!AllocateBookText()) {
        ErrorBox(window, kErrorNoMemory, 0, kExitProgram);
        return 0;
    }
    if (Settings.BeginningSound) PlayCue(window, kCueBeginning, kCuePlay);

    if (!LoadBookAtStart(window)) return 0;
    App.bookLoaded = 1;
    LoadNightPage();
    LoadPagePictures(window);
    if (Settings.BeginningSound) WaitPumping(kBeginningSoundWaitMs);
    DrawFirstSpread();
    RemoveLoadingScreen(LoadingScreen);
    LoadingScreen = 0;
    HMENU menu = GetMenu(window);
    CheckMenuItem(menu, kCommandNormalView, MF_CHECKED);
    CheckMenuItem(menu, kCommandSoundBar, Settings.SoundBarShown ? MF_CHECKED : MF_UNCHECKED);
    CheckMenuItem(menu, kCommandToolbar, App.toolbarShown ? MF_CHECKED : MF_UNCHECKED);
    CheckNightPageItem(window);
    POINT at = NormalWindowPosition();
    SetWindowPos(window, 0, at.x, at.y, kWindowWidth, kWindowHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
    return 0;
}

LRESULT OnSize(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (MenuBar.toolbar) SendMessageA(MenuBar.toolbar, message, wParam, lParam);
    if (wParam == SIZE_MINIMIZED) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        return 0;
    }
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    UpdateBookPosition(BookArea(window));
    return 0;
}

LRESULT OnClose(HWND window, UINT, WPARAM, LPARAM) {
    // Cancel keeps the reader running, its settings unwritten.
    if (!AskToSaveUnderlines()) return 0;
    KillTimer(window, kPageTurnTimer);
    SetCapture(window);
    SetCursor(LoadCursor(0, IDC_WAIT));
    SaveSettings(window);
    if (Settings.BeginningSound) PlayCue(window, CurrentCue, kCueStop);
    clear_sound(0);
    CloseHelp();
    RemoveTemporaryExpandedTexts();
    ClosePageShaper();
    SwitchDisplay(kRestoreDisplay);
    ReleaseCapture();
    PostQuitMessage(0);
    return 0;
}

LRESULT OnSetFocus(HWND window, UINT, WPARAM, LPARAM) {
    SetFocus(window);
    ReleaseCapture();
    return 0;
}

LRESULT OnPaint(HWND window, UINT, WPARAM, LPARAM) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (App.bookLoaded && !BookLoading) PaintBook(dc);
    EndPaint(window, &paint);
    return 0;
}

LRESULT OnDrawItem(HWND, UINT, WPARAM, LPARAM lParam) {
    const DRAWITEMSTRUCT* item = (const DRAWITEMSTRUCT*)lParam;
    if (!DrawMenuItem(item) && item->CtlType == ODT_STATIC) DrawLoadingScreen(item);
    return TRUE;
}

LRESULT OnSysColourChange(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    SetupMenuLook(window);
    if (MenuBar.toolbar) SendMessageA(MenuBar.toolbar, message, wParam, lParam);
    return 0;
}

const MessageMapEntry kMainMessages[] = {
    {WM_CREATE, OnCreate},
    {WM_SIZE, OnSize},
    {WM_CLOSE, OnClose},
    {WM_NOTIFY, OnToolbarNotify},
    {WM_SETFOCUS, OnSetFocus},
    {WM_TIMER, OnTurnTimer},
    {WM_LBUTTONDOWN, OnLeftButtonDown},
    {WM_MOUSEMOVE, OnMouseMoveOrUp},
    {WM_LBUTTONUP, OnMouseMoveOrUp},
    {WM_RBUTTONDOWN, OnRightButtonDown},
    {WM_PAINT, OnPaint},
    {WM_DRAWITEM, OnDrawItem},
    {WM_MEASUREITEM, OnMeasureMenuItem},
    {WM_MENUSELECT, OnMenuSelect},
    {WM_SYSCOLORCHANGE, OnSysColourChange},
    {MM_MCINOTIFY, OnCueFinished},
    {WM_DISPLAYCHANGE, OnDisplayChange},
    {WM_MOUSEWHEEL, OnMouseWheel},
    {WM_GETOBJECT, OnGetObject},
};

// --- Main window commands --------------------------------------------------

LRESULT OnExit(HWND window, int, int, LPARAM) {
    SendMessageA(window, WM_CLOSE, 0, 0);
    return 0;
}

LRESULT OnHelpTopics(HWND, int, int, LPARAM) {
    ShowHelp(kHelpTopicContents);
    return 0;
}

// F1 over the book (a dialog's own F1 is its Help button's).
LRESULT OnContextHelp(HWND, int, int, LPARAM) {
    ShowHelp(kHelpTopicReading);
    return 0;
}

const CommandMapEntry kMainCommands[] = {
    {kCommandOpenUnderlines, OnOpenUnderlinesCommand},
    {kCommandSaveUnderlines, OnSaveUnderlinesCommand},
    {kCommandSaveUnderlinesAs, OnSaveUnderlinesCommand},
    {kCommandOptions, OnOptionsCommand},
    {kCommandTranslations, OnTranslationsCommand},
    {kCommandPrintSetup, OnPageSetupCommand},
    {kCommandPrint, OnPrintCommand},
    {kCommandExit, OnExit},
    {kCommandCopyLeftPage, OnCopyCommand},
    {kCommandCopyRightPage, OnCopyCommand},
    {kCommandCopySpread, OnCopyCommand},
    {kCommandCopyChapter, OnCopyCommand},
    {kCommandCopyUnderlined, OnCopyCommand},
    {kCommandCopyQuranToFile, OnSaveAsTextCommand},
    {kCommandToolbar, OnToolbarToggle},
    {kCommandSoundBar, OnSoundBarToggle},
    {kCommandNightPage, OnNightPageCommand},
    {kCommandTextLarger, OnTextSizeCommand},
    {kCommandTextSmaller, OnTextSizeCommand},
    {kCommandReciteFromHere, OnVerseMenuCommand},
    {kCommandRepeatVerse, OnVerseMenuCommand},
    {kCommandCopyVerse, OnVerseMenuCommand},
    {kCommandNamesOfAllah, OnGodNamesCommand},
    {kCommandFont, OnFontCommand},
    {kCommandSearch, OnSearchCommand},
    {kCommandPageImage, OnPageImageCommand},
    {kCommandPrayers, OnPrayersCommand},
    {kCommandJumpToPage, OnJumpToPageCommand},
    {kCommandJumpToChapter, OnChaptersCommand},
    {kCommandJumpToUnderline, OnUnderlinesListCommand},
    {kCommandHtmlPages, OnHtmlExportCommand},
    {kCommandUnderlineCursor, OnUnderlineCursorCommand},
    {kCommandPlay, OnSoundCommand},
    {kCommandPause, OnSoundCommand},
    {kCommandContinue, OnSoundCommand},
    {kCommandSoundOff, OnSoundCommand},
    {kCommandSoundLists, OnSoundCommand},
    {kCommandNormalView, OnViewCommand},
    {kCommandFullScreen, OnViewCommand},
    {kCommandToggleView, OnViewCommand},
    {kCommandAbout, OnAboutCommand},
    {kCommandHelpTopics, OnHelpTopics},
    {kCommandNextSpread, OnSpreadKeyCommand},
    {kCommandPreviousSpread, OnSpreadKeyCommand},
    {kCommandFirstSpread, OnSpreadKeyCommand},
    {kCommandLastSpread, OnSpreadKeyCommand},
    {kCommandCloseBook, OnSpreadKeyCommand},
    {kCommandGoTo, OnGoToCommand},
    {kCommandBack, OnBackCommand},
    {kCommandAddBookmark, OnAddBookmarkCommand},
    {kCommandBookmarks, OnBookmarksCommand},
    {kCommandFindNext, OnFindStepCommand},
    {kCommandFindPrevious, OnFindStepCommand},
    {kCommandPlayPause, OnPlayPauseCommand},
    {kCommandContextHelp, OnContextHelp},
};
static_assert(sizeof kMainCommands / sizeof *kMainCommands == 55, "the main window has 55 commands");
const CommandMap kMainCommandMap = {MAP_SIZE(kMainCommands), kMainCommands};
const MessageMap kMainMessageMap = {MAP_SIZE(kMainMessages), kMainMessages, kFallbackWindow, &kMainCommandMap};

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMainMessageMap, window, message, wParam, lParam);
}

bool RegisterMainClass(HINSTANCE instance) {
    WNDCLASSA mainClass = {};
    mainClass.style = CS_HREDRAW | CS_VREDRAW;
    mainClass.lpfnWndProc = MainWindowProc;
    mainClass.hInstance = instance;
    mainClass.hIcon = LoadIconA(instance, "APPICON");
    mainClass.hCursor = LoadCursor(0, IDC_WAIT);
    mainClass.hbrBackground = (HBRUSH)(COLOR_WINDOWTEXT + 1);
    mainClass.lpszClassName = Shell.title;
    return RegisterClassA(&mainClass) || RegisterClassA(&mainClass);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    FindAppDir();
    // Before any font is made: every page font names a shipped face.
    LoadProgramFonts();
    LoadStringA(instance, IDS_TITLE, Shell.title, sizeof Shell.title);
    if (!RegisterMainClass(instance)) {
        ErrorBox(0, kErrorRegisterClass, 0, kExitProgram);
        return 1;
    }
    if (!RegisterDialogClass(instance)) return 1;
    Shell.instance = instance;
    Shell.mainWindowTimer = kPageTurnTimer;
    RegisterSoundBarClass(instance);
    HWND window = CreateWindowA(Shell.title, Shell.title, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, -4, -4,
                                kWindowWidth, kWindowHeight, 0, 0, instance, 0);
    if (!window) return 1;
    CreateSoundBar(window);
    LoadRecitationSettings();
    Recited.rightClick = OpenVerseMenu;
    HACCEL keys = CreateReaderAccelerators();
    MSG message;
    while (GetMessageA(&message, 0, 0, 0) > 0) {
        if (TranslateReaderKey(window, Sound.bar, keys, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (keys) DestroyAcceleratorTable(keys);
    FreePagePictures();
    FreeBookText();
    DeleteSharedObjects();
    UnloadProgramFonts();
    return (int)message.wParam;
}
