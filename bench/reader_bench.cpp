// The reader's start and one redraw of the open spread, each beside a
// reference measured in the same run.
//   reader_bench <program folder> [runs]
// Start: process start to the shown book (English + Arabic, double mode),
// beside process start to the shown window of a minimal program (this one).
// Redraw: DrawSpread, beside one plain copy of the 792 x 516 x 24 picture.
// Turn: one animation frame (background copy and squeezed page), beside the
// same plain copy. Reload: ReloadBook in double mode, beside LoadBook alone.
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app_paths.h"
#include "app_state.h"
#include "book_loading.h"
#include "book_text.h"
#include "gdi_book_surface.h"
#include "navigation.h"
#include "page_picture.h"
#include "page_turn_frames.h"
#include "page_view.h"
#include "settings.h"
#include "text_fonts.h"

namespace fs = std::filesystem;

namespace {

const char kTitle[] = "Vellora (Holy Qur'an)";

double Now() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct Figure {
    double min, median;
};

Figure Summary(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

// Starts a program and returns the milliseconds until a visible window with
// the given caption exists; the program is then closed.
double TimeToWindow(const std::string& exe, const std::string& folder, const std::string& arguments,
                    const char* caption) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string line = "\"" + exe + "\" " + arguments;
    double start = Now();
    if (!CreateProcessA(exe.c_str(), &line[0], 0, 0, FALSE, 0, 0, folder.c_str(), &startup, &process)) exit(1);
    HWND window = 0;
    while (!window) {
        HWND found = FindWindowA(0, caption);
        if (found && IsWindowVisible(found)) window = found;
        else Sleep(1);
        if (Now() - start > 120000) exit(1);
    }
    double elapsed = Now() - start;
    PostMessageA(window, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 20000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return elapsed;
}

LRESULT CALLBACK PlainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}

// The reference program: one window, shown, until it is closed.
int RunMinimalWindow() {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = PlainWindowProc;
    windowClass.hInstance = GetModuleHandleA(0);
    windowClass.lpszClassName = "ReaderBenchPlain";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowA("ReaderBenchPlain", "reader bench plain window", WS_POPUP | WS_CAPTION, 0, 0, 808, 608,
                                0, 0, windowClass.hInstance, 0);
    ShowWindow(window, SW_SHOW);
    MSG message;
    while (GetMessageA(&message, 0, 0, 0) > 0) DispatchMessageA(&message);
    return 0;
}

// The reader's own drawing, set up in this process as its start-up does.
void PrepareSpread(const std::string& folder) {
    snprintf(AppDir, sizeof AppDir, "%s", folder.c_str());
    AppInstance = GetModuleHandleA(0);
    snprintf(Title, sizeof Title, "%s", kTitle);
    MainWindow = CreateWindowA("STATIC", "reader bench", WS_POPUP, 0, 0, 808, 608, 0, 0, AppInstance, 0);
    HDC screen = GetDC(0);
    ScreenBitsPerPixel = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(0, screen);
    SetShippedSettings();
    LoadingFont = CreateFontA(18, 7, 0, 0, 700, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, FF_SWISS, 0);
    ScreenWidth = GetSystemMetrics(SM_CXSCREEN);
    ScreenHeight = GetSystemMetrics(SM_CYSCREEN);
    PageNumberFont = CreateFontA(15, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, FF_SWISS, 0);
    SetupTextFonts();
    if (!AllocateBookText()) exit(1);
    HDC dc = GetDC(MainWindow);
    {
        GdiBookSurface surface(dc, TextFont);
        if (LoadBook(surface) != 1) exit(1);
    }
    ReleaseDC(MainWindow, dc);
    BookLoaded = 1;
    LoadPagePictures(MainWindow);
    DrawFirstSpread();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && strcmp(argv[1], "--minimal-window") == 0) return RunMinimalWindow();
    if (argc < 2) {
        fprintf(stderr, "usage: reader_bench <program folder> [runs]\n");
        return 2;
    }
    int runs = argc > 2 ? atoi(argv[2]) : 5;
    // A copy of the program folder without the opening sound's wait.
    fs::path folder = fs::temp_directory_path() / "vellora-reader-bench";
    fs::remove_all(folder);
    fs::copy(argv[1], folder, fs::copy_options::recursive);
    SetShippedSettings();
    Settings.BeginningSound = 0;
    WriteSettingsFile((folder / "vellora.cfg").string().c_str());

    char self[MAX_PATH];
    GetModuleFileNameA(0, self, sizeof self);
    std::vector<double> reader, plain;
    for (int i = 0; i < runs; i++) {
        reader.push_back(TimeToWindow((folder / "vellora.exe").string(), folder.string(), "", kTitle));
        plain.push_back(TimeToWindow(self, folder.string(), "--minimal-window", "reader bench plain window"));
    }
    Figure start = Summary(reader), reference = Summary(plain);
    printf("Start to shown book (English + Arabic), %d runs, ms min / median: %8.1f / %8.1f    "
           "minimal program to shown window: %6.1f / %6.1f\n",
           runs, start.min, start.median, reference.min, reference.median);

    PrepareSpread(folder.string());
    std::vector<unsigned char> copy(kBookPixelBytes);
    std::vector<double> draw, plainCopy;
    for (int i = 0; i < 50; i++) {
        double t0 = Now();
        DrawSpread();
        double t1 = Now();
        memcpy(copy.data(), BookPicture.bits, kBookPixelBytes);
        double t2 = Now();
        draw.push_back(t1 - t0);
        plainCopy.push_back(t2 - t1);
    }
    Figure redraw = Summary(draw), memcopy = Summary(plainCopy);
    printf("DrawSpread, 50 runs, ms min / median:                              %8.3f / %8.3f    "
           "plain copy of the 792 x 516 x 24 picture: %6.3f / %6.3f\n",
           redraw.min, redraw.median, memcopy.min, memcopy.median);

    RebuildTurnSteps();
    SaveFrameBackground();
    std::vector<double> frame;
    for (int i = 0; i < 50; i++) {
        double t0 = Now();
        RestoreFrameBackground();
        RenderTurnFrame(BookPicture.bits, RightPagePicture.bits, LeftPagePicture.bits, TurnStepTable, i % 16);
        frame.push_back(Now() - t0);
    }
    Figure turn = Summary(frame);
    printf("One animation frame, 50 runs, ms min / median:                     %8.3f / %8.3f    "
           "plain copy of the 792 x 516 x 24 picture: %6.3f / %6.3f\n",
           turn.min, turn.median, memcopy.min, memcopy.median);

    std::vector<double> reloads, loads;
    for (int i = 0; i < 3; i++) {
        double t0 = Now();
        if (!ReloadBook()) exit(1);
        reloads.push_back(Now() - t0);
        HDC dc = GetDC(MainWindow);
        t0 = Now();
        {
            GdiBookSurface surface(dc, TextFont);
            if (LoadBook(surface) != 1) exit(1);
        }
        loads.push_back(Now() - t0);
        ReleaseDC(MainWindow, dc);
    }
    Figure reload = Summary(reloads), load = Summary(loads);
    printf("ReloadBook, double mode, 3 runs, ms min / median:                  %8.1f / %8.1f    "
           "LoadBook alone: %6.1f / %6.1f\n",
           reload.min, reload.median, load.min, load.median);
    FreePagePictures();
    FreeBookText();
    fs::remove_all(folder);
    return 0;
}
