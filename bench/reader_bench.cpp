// The reader's start and one redraw of the open spread, each beside a
// reference measured in the same run.
//   reader_bench <program folder> [runs]
// Start: process start to the shown book (English + Arabic, double mode),
// beside process start to the shown window of a minimal program (this one).
// Memory: the reader's peak working set by then, beside the minimal program's.
// Redraw: DrawSpread, beside one plain copy of the 792 x 516 x 24 picture.
// Turn: one animation frame (background copy and squeezed page), beside the
// same plain copy. Reload: ReloadBook in double mode after the text font
// changed, beside expanding and reading the two files (and LoadBook alone).
// Print: one page drawn for the printer, made 1-bit (or kept at 24 bits) and
// stretched into the context of a Wine PostScript printer writing a file,
// beside DrawSpread measured in the same loop.
#include <windows.h>
#include <psapi.h>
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
#include "bench_common.h"
#include "loading_screen.h"
#include "book_text.h"
#include "file_printer.h"
#include "gdi_book_surface.h"
#include "navigation.h"
#include "page_picture.h"
#include "page_turn_frames.h"
#include "page_pictures.h"
#include "page_text.h"
#include "printing.h"
#include "program_fonts.h"
#include "settings.h"
#include "slot_fonts.h"
#include "text_fonts.h"
#include "paginator.h"

namespace fs = std::filesystem;

namespace {

const char kTitle[] = "Vellora (Holy Qur'an)";

struct StartFigures {
    double milliseconds;
    double peakMegabytes;   // peak working set when the window shows
};

// Starts a program and measures the time until a visible window with the
// given caption exists, and its peak memory by then; the program is then closed.
StartFigures TimeToWindow(const std::string& exe, const std::string& folder, const std::string& arguments,
                          const char* caption) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string line = "\"" + exe + "\" " + arguments;
    double start = NowMs();
    if (!CreateProcessA(exe.c_str(), &line[0], 0, 0, FALSE, 0, 0, folder.c_str(), &startup, &process))
        MeasurementFailed(("cannot start " + exe).c_str());
    HWND window = 0;
    while (!window) {
        HWND found = FindWindowA(0, caption);
        if (found && IsWindowVisible(found)) window = found;
        else Sleep(1);
        DWORD code;
        if (GetExitCodeProcess(process.hProcess, &code) && code != STILL_ACTIVE) {
            char reason[400];
            snprintf(reason, sizeof reason, "%s ended with exit code %lu before showing its window", exe.c_str(),
                     (unsigned long)code);
            MeasurementFailed(reason);
        }
        if (NowMs() - start > 120000) MeasurementFailed(("no window from " + exe + " within 120 s").c_str());
    }
    StartFigures figures = {NowMs() - start, 0};
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (!GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory))
        MeasurementFailed("the peak working set cannot be read");
    figures.peakMegabytes = memory.PeakWorkingSetSize / (1024.0 * 1024.0);
    PostMessageA(window, WM_CLOSE, 0, 0);
    WaitForSingleObject(process.hProcess, 20000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return figures;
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
    LoadProgramFonts();
    Shell.instance = GetModuleHandleA(0);
    snprintf(Shell.title, sizeof Shell.title, "%s", kTitle);
    Shell.mainWindow = CreateWindowA("STATIC", "reader bench", WS_POPUP, 0, 0, 808, 608, 0, 0, Shell.instance, 0);
    HDC screen = GetDC(0);
    Display.bitsPerPixel = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(0, screen);
    SetShippedSettings();
    LOGFONTA loading = PageLogFont(18, 7, 700, 0, DEFAULT_CHARSET, PROOF_QUALITY, FF_SWISS);
    Gdi.loadingFont = CreateFontIndirectA(&loading);
    Display.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    Display.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    LOGFONTA pageNumber = PageLogFont(15, 0, 400, 0, DEFAULT_CHARSET, PROOF_QUALITY, FF_SWISS);
    Gdi.pageNumberFont = CreateFontIndirectA(&pageNumber);
    SetupTextFonts();
    if (!AllocateBookText()) MeasurementFailed("no memory for the book's tables");
    HDC dc = GetDC(Shell.mainWindow);
    {
        GdiBookSurface surface(dc, TextFonts.pages[0].text, 0, DoubleMode ? TextFonts.pages[1].text : 0);
        if (LoadBook(surface) != 1) MeasurementFailed("LoadBook did not load the shipped translations");
    }
    ReleaseDC(Shell.mainWindow, dc);
    App.bookLoaded = 1;
    LoadPagePictures(Shell.mainWindow);
    DrawFirstSpread();
}

const char kBenchPrinter[] = "Vellora Bench Printer";

// PrintPageInto for a page of the open spread onto the whole paper, each
// run on a page of its own, and DrawSpread between them.
void MeasurePrintedPage(int bits, int runs) {
    std::string output = (fs::temp_directory_path() / "vellora-bench-print.ps").string();
    if (!InstallFilePrinter(kBenchPrinter, "FILE:", false)) MeasurementFailed("the file printer cannot be installed");
    HDC dc = CreateDCA("WINSPOOL", kBenchPrinter, 0, 0);
    if (!dc) MeasurementFailed("no device context for the file printer");
    DOCINFOA doc = {};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = "reader bench";
    doc.lpszOutput = output.c_str();
    if (StartDocA(dc, &doc) <= 0) MeasurementFailed("the print document cannot be started");
    PrintRect paper = {0, 0, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
    PrintSettings.bits = bits;
    std::vector<double> printed, drawn;
    for (int i = 0; i < runs; i++) {
        double t0 = NowMs();
        DrawSpread();
        double t1 = NowMs();
        if (StartPage(dc) <= 0) MeasurementFailed("the printer refused a page");
        double t2 = NowMs();
        if (!PrintPageInto(dc, CurrentPage, paper)) MeasurementFailed("a page could not be printed");
        double t3 = NowMs();
        if (EndPage(dc) <= 0) MeasurementFailed("the printer refused a page");
        drawn.push_back(t1 - t0);
        printed.push_back(t3 - t2);
    }
    if (EndDoc(dc) <= 0) MeasurementFailed("the print document cannot be ended");
    DeleteDC(dc);
    RemoveFilePrinter(kBenchPrinter);
    fs::remove(output);
    Figure page = Summary(printed), spread = Summary(drawn);
    printf("Printed page, %2d bit (draw, %s stretch), %d runs, ms min / median: %8.3f / %8.3f    "
           "DrawSpread: %6.3f / %6.3f\n",
           bits, bits == 1 ? "1-bit conversion," : "no conversion,", runs, page.min, page.median, spread.min,
           spread.median);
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
    std::vector<double> reader, plain, readerMemory, plainMemory;
    for (int i = 0; i < runs; i++) {
        StartFigures book = TimeToWindow((folder / "vellora.exe").string(), folder.string(), "", kTitle);
        StartFigures window = TimeToWindow(self, folder.string(), "--minimal-window", "reader bench plain window");
        reader.push_back(book.milliseconds);
        plain.push_back(window.milliseconds);
        readerMemory.push_back(book.peakMegabytes);
        plainMemory.push_back(window.peakMegabytes);
    }
    Figure start = Summary(reader), reference = Summary(plain);
    printf("Start to shown book (English + Arabic), %d runs, ms min / median: %8.1f / %8.1f    "
           "minimal program to shown window: %6.1f / %6.1f\n",
           runs, start.min, start.median, reference.min, reference.median);
    PrintExcessGoal(start.median, reference.median, 300, "ms");
    Figure memory = Summary(readerMemory), plainPeak = Summary(plainMemory);
    printf("Peak working set at the shown book, %d runs, MB min / median:     %8.1f / %8.1f    "
           "minimal program: %6.1f / %6.1f\n",
           runs, memory.min, memory.median, plainPeak.min, plainPeak.median);
    PrintExcessGoal(memory.median, plainPeak.median, 40, "MB");

    PrepareSpread(folder.string());
    std::vector<unsigned char> copy(kBookPixelBytes);
    std::vector<double> draw, plainCopy;
    for (int i = 0; i < 50; i++) {
        double t0 = NowMs();
        DrawSpread();
        double t1 = NowMs();
        memcpy(copy.data(), Pictures.book.bits, kBookPixelBytes);
        double t2 = NowMs();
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
        double t0 = NowMs();
        RestoreFrameBackground();
        RenderTurnFrame(Pictures.book.bits, Pictures.rightPage.bits, Pictures.leftPage.bits, BookView.turnSteps, i % 16);
        frame.push_back(NowMs() - t0);
    }
    Figure turn = Summary(frame);
    printf("One animation frame, 50 runs, ms min / median:                     %8.3f / %8.3f    "
           "plain copy of the 792 x 516 x 24 picture: %6.3f / %6.3f\n",
           turn.min, turn.median, memcopy.min, memcopy.median);

    // A reload as after a change of the text font: the fonts are made anew
    // and the book is laid out again behind the loading screen.
    std::vector<double> reloads, loads, reads;
    for (int i = 0; i < 3; i++) {
        double t0 = NowMs();
        if (!ReloadBook()) MeasurementFailed("ReloadBook did not load the book again");
        reloads.push_back(NowMs() - t0);
        HDC dc = GetDC(Shell.mainWindow);
        t0 = NowMs();
        {
            GdiBookSurface surface(dc, TextFonts.pages[0].text, 0, DoubleMode ? TextFonts.pages[1].text : 0);
            if (LoadBook(surface) != 1) MeasurementFailed("LoadBook did not load the book again");
        }
        loads.push_back(NowMs() - t0);
        ReleaseDC(Shell.mainWindow, dc);
        t0 = NowMs();
        ExpandAndRead({TranslationSlots[0].File, TranslationSlots[1].File});
        reads.push_back(NowMs() - t0);
    }
    Figure reload = Summary(reloads), load = Summary(loads), read = Summary(reads);
    printf("ReloadBook, double mode, 3 runs, ms min / median:                  %8.1f / %8.1f    "
           "expand + read only: %6.1f / %6.1f    LoadBook alone: %6.1f / %6.1f\n",
           reload.min, reload.median, read.min, read.median, load.min, load.median);
    PrintRatioGoal(reload.median, read.median, 3);
    MeasurePrintedPage(1, 20);
    MeasurePrintedPage(24, 20);
    FreePagePictures();
    FreeBookText();
    fs::remove_all(folder);
    return 0;
}
