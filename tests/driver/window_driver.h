// Drives a Windows program from a test: start it, find its windows, post
// commands and clicks, read texts, take screenshots.
#pragma once
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

// Asks condition every pollMs until it holds or limitMs has passed (it is
// asked once more at the limit); whether it came to hold.
bool WaitUntil(const std::function<bool()>& condition, int limitMs, int pollMs = 50);

// A started program, ended with its owner however the test ends, so that
// no process outlives the test.
struct DrivenProgram {
    PROCESS_INFORMATION process{};
    bool running = false;
    DrivenProgram() = default;
    DrivenProgram(const DrivenProgram&) = delete;
    DrivenProgram& operator=(const DrivenProgram&) = delete;
    ~DrivenProgram();
};

// Starts exePath (with arguments) with workDir as its current folder.
bool StartProgram(const std::string& exePath, const std::string& workDir, DrivenProgram* program,
                  const std::string& arguments = "");
// Exit code, or -1 if it did not end within timeoutMs.
long WaitForExit(DrivenProgram* program, int timeoutMs);
// Ends the program if it still runs and releases its handles.
void StopProgram(DrivenProgram* program);
// Whether the program has ended (or never ran).
bool HasEnded(const DrivenProgram& program);

// A top-level window of the given class and caption (either may be null),
// belonging to the program when one is given; null after timeoutMs.
HWND WaitForWindow(const char* className, const char* caption, int timeoutMs, const DrivenProgram* owner = nullptr);
// Waits until the window's caption contains text.
bool WaitForCaption(HWND window, const std::string& text, int timeoutMs);
// Waits until the window is destroyed.
bool WaitForWindowGone(HWND window, int timeoutMs);
// Waits until the window has nothing left to paint and its thread has taken
// a message since: what its last WM_PAINT drew is on the screen.
bool WaitForPainted(HWND window, int timeoutMs);

std::string WindowText(HWND window);
std::string ControlText(HWND dialog, int controlId);
// Waits until a control's text is text.
bool WaitForControlText(HWND dialog, int controlId, const std::string& text, int timeoutMs);
void SetControlText(HWND dialog, int controlId, const std::string& text);
// The same as Unicode text, as a user types it whatever the ANSI code page.
std::u16string ControlUnicodeText(HWND dialog, int controlId);
void SetControlUnicodeText(HWND dialog, int controlId, const std::u16string& text);
void PostCommand(HWND window, int commandId);
void PressButton(HWND dialog, int controlId);
// The same, returning once the window has handled it: for commands that
// open no modal window. False if the window did not answer in time.
bool SendCommand(HWND window, int commandId, int timeoutMs = 30000);
bool PressButtonAndWait(HWND dialog, int controlId, int timeoutMs = 30000);
// Whether the window's thread answers a message within timeoutMs: it is
// neither hung nor inside a long wait.
bool Answers(HWND window, int timeoutMs = 5000);
// A click at client coordinates, delivered as mouse messages.
void ClickAt(HWND window, int x, int y, bool rightButton = false);

struct ClientSize {
    int width, height;
};
ClientSize WindowSize(HWND window);

// Takes over a program started by someone else (explorer /desktop=...) from
// one of its windows.
bool AttachToWindowProcess(HWND window, DrivenProgram* program);

// Makes this thread see the windows of a Wine virtual desktop (explorer
// /desktop=NAME,WxH); call before the thread creates any window.
bool JoinDesktop(const std::string& name, int timeoutMs);

// The Windows name (Z:\...) of a Unix path.
std::string WindowsPathOfUnix(const std::string& unixPath);
// Runs a Unix program (Wine starts ELF files too) and waits for it; its exit
// code, or -1.
long RunUnixCommand(const std::string& commandLine, int timeoutMs);
// The X root window as PNG (ImageMagick's import), at a Unix path.
bool SaveXScreenshot(const std::string& unixPngPath);
// Text that tesseract reads in a region of a PNG (Unix paths); "" on failure.
std::string ReadTextInPicture(const std::string& unixPngPath, int x, int y, int width, int height,
                              const std::string& language = "eng");
// Whether the screen shows text drawn in font in black on a light ground
// somewhere inside area (screen coordinates), pixel for pixel.
bool ScreenShowsText(HFONT font, const std::string& text, RECT area);

// List views of another process: item count, item text, selecting an item.
int ListViewCount(HWND list);
std::string ListViewItemText(HWND list, int item);
bool ListViewSelect(HWND list, int item);
// A list view row's rectangle on the screen.
RECT ListViewItemRect(HWND list, int item);
// A double click on a list view row, as the user gives it.
void DoubleClickListItem(HWND list, int item);
// A tab's rectangle on the screen.
RECT TabItemRect(HWND tabs, int index);
// A toolbar button's rectangle on the screen.
RECT ToolbarButtonRect(HWND toolbar, int index);

// The clipboard's plain text ("" when it holds none), its Unicode text, and
// emptying it.
std::string ClipboardText();
std::u16string ClipboardUnicodeText();
void EmptyTheClipboard();

// The text of a message box (its static control).
std::string MessageBoxText(HWND box);

// The whole screen as a 24-bit BMP file.
bool SaveScreenshot(const std::string& bmpPath);
// The screen's pixels within rect, row by row from the top, as 0xRRGGBB.
std::vector<unsigned> ScreenArea(RECT rect);
// Counts screen pixels within rect whose colour differs from the most common
// one: a cheap sign that something was drawn there.
int CountDrawnPixels(RECT rect);
// The screen's pixels within rect once two looks stillMs apart agree: an
// animation there has ended. Empty if it never stood still within timeoutMs.
std::vector<unsigned> StillScreenArea(RECT rect, int timeoutMs, int stillMs = 250);
