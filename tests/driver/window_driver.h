// Drives a Windows program from a test: start it, find its windows, post
// commands and clicks, read texts, take screenshots.
#pragma once
#include <windows.h>

#include <string>

struct DrivenProgram {
    PROCESS_INFORMATION process{};
    bool running = false;
};

// Starts exePath with workDir as its current folder.
bool StartProgram(const std::string& exePath, const std::string& workDir, DrivenProgram* program);
// Exit code, or -1 if it did not end within timeoutMs.
long WaitForExit(DrivenProgram* program, int timeoutMs);
// Ends the program if it still runs and releases its handles.
void StopProgram(DrivenProgram* program);

// A top-level window of the given class and caption (either may be null),
// belonging to the program when one is given; null after timeoutMs.
HWND WaitForWindow(const char* className, const char* caption, int timeoutMs, const DrivenProgram* owner = nullptr);
// Waits until the window's caption contains text.
bool WaitForCaption(HWND window, const std::string& text, int timeoutMs);

std::string WindowText(HWND window);
std::string ControlText(HWND dialog, int controlId);
void SetControlText(HWND dialog, int controlId, const std::string& text);
void PostCommand(HWND window, int commandId);
void PressButton(HWND dialog, int controlId);
// A click at client coordinates, delivered as mouse messages.
void ClickAt(HWND window, int x, int y, bool rightButton = false);

struct ClientSize {
    int width, height;
};
ClientSize WindowSize(HWND window);

// The whole screen as a 24-bit BMP file.
bool SaveScreenshot(const std::string& bmpPath);
// Counts screen pixels within rect whose colour differs from the most common
// one: a cheap sign that something was drawn there.
int CountDrawnPixels(RECT rect);
