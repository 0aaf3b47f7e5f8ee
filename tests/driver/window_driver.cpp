#include "window_driver.h"

#include <stdint.h>
#include <stdio.h>

#include <map>
#include <vector>

bool WaitUntil(const std::function<bool()>& condition, int limitMs, int pollMs) {
    DWORD start = GetTickCount();
    for (;;) {
        if (condition()) return true;
        if ((int)(GetTickCount() - start) >= limitMs) return false;
        Sleep(pollMs);
    }
}

DrivenProgram::~DrivenProgram() { StopProgram(this); }

bool StartProgram(const std::string& exePath, const std::string& workDir, DrivenProgram* program,
                  const std::string& arguments) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    // Wine now and then fails to start a process that starts the next time:
    // a few tries, each failure said with its error code.
    for (int attempt = 0; attempt < 3; attempt++) {
        std::string commandLine = "\"" + exePath + "\"" + (arguments.empty() ? "" : " " + arguments);
        program->running = CreateProcessA(exePath.c_str(), &commandLine[0], 0, 0, FALSE, 0, 0,
                                          workDir.empty() ? 0 : workDir.c_str(), &startup, &program->process) != 0;
        if (program->running) return true;
        fprintf(stderr, "CreateProcess %s failed with error %lu\n", exePath.c_str(), (unsigned long)GetLastError());
        Sleep(500);   // nothing to watch: Wine is given a moment before the next try
    }
    return false;
}

long WaitForExit(DrivenProgram* program, int timeoutMs) {
    if (!program->running) return -1;
    if (WaitForSingleObject(program->process.hProcess, timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(program->process.hProcess, &code);
    return (long)code;
}

bool HasEnded(const DrivenProgram& program) {
    return !program.running || WaitForSingleObject(program.process.hProcess, 0) == WAIT_OBJECT_0;
}

void StopProgram(DrivenProgram* program) {
    if (!program->running) return;
    if (WaitForSingleObject(program->process.hProcess, 0) != WAIT_OBJECT_0) {
        TerminateProcess(program->process.hProcess, 99);
        WaitForSingleObject(program->process.hProcess, 5000);
    }
    CloseHandle(program->process.hThread);
    CloseHandle(program->process.hProcess);
    program->running = false;
}

namespace {
struct WindowSearch {
    const char* className;
    const char* caption;
    DWORD processId;
    HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
    WindowSearch* search = (WindowSearch*)data;
    if (search->processId) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner != search->processId) return TRUE;
    }
    char text[512];
    if (search->className) {
        GetClassNameA(window, text, sizeof text);
        if (lstrcmpiA(text, search->className) != 0) return TRUE;
    }
    if (search->caption) {
        GetWindowTextA(window, text, sizeof text);
        if (lstrcmpA(text, search->caption) != 0) return TRUE;
    }
    if (!IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}
}  // namespace

HWND WaitForWindow(const char* className, const char* caption, int timeoutMs, const DrivenProgram* owner) {
    WindowSearch search{className, caption, owner ? owner->process.dwProcessId : 0, 0};
    WaitUntil(
        [&] {
            EnumWindows(MatchWindow, (LPARAM)&search);
            return search.found != 0;
        },
        timeoutMs);
    return search.found;
}

bool WaitForCaption(HWND window, const std::string& text, int timeoutMs) {
    return WaitUntil([&] { return WindowText(window).find(text) != std::string::npos; }, timeoutMs);
}

bool WaitForWindowGone(HWND window, int timeoutMs) {
    return WaitUntil([&] { return !IsWindow(window); }, timeoutMs);
}

bool WaitForPainted(HWND window, int timeoutMs) {
    // BeginPaint empties the update region before the drawing; a message
    // answered after that shows the handler has returned. Wine puts the
    // drawing on the screen once the thread goes idle: two looks agree.
    return WaitUntil(
        [&] {
            if (!IsWindow(window) || GetUpdateRect(window, 0, FALSE) || !Answers(window)) return false;
            RECT area;
            GetWindowRect(window, &area);
            std::vector<unsigned> first = ScreenArea(area);
            Sleep(100);
            return ScreenArea(area) == first;
        },
        timeoutMs);
}

std::string WindowText(HWND window) {
    DWORD_PTR length = 0;
    SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::vector<char> text(length + 2048, 0);   // the text may grow meanwhile
    SendMessageTimeoutA(window, WM_GETTEXT, text.size(), (LPARAM)text.data(), SMTO_ABORTIFHUNG, 5000, 0);
    return text.data();
}

std::string ControlText(HWND dialog, int controlId) { return WindowText(GetDlgItem(dialog, controlId)); }

bool WaitForControlText(HWND dialog, int controlId, const std::string& text, int timeoutMs) {
    return WaitUntil([&] { return ControlText(dialog, controlId) == text; }, timeoutMs);
}

void SetControlText(HWND dialog, int controlId, const std::string& text) {
    SendMessageA(GetDlgItem(dialog, controlId), WM_SETTEXT, 0, (LPARAM)text.c_str());
}

std::u16string ControlUnicodeText(HWND dialog, int controlId) {
    HWND control = GetDlgItem(dialog, controlId);
    DWORD_PTR length = 0;
    SendMessageTimeoutW(control, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::vector<wchar_t> text(length + 2048, 0);
    SendMessageTimeoutW(control, WM_GETTEXT, text.size(), (LPARAM)text.data(), SMTO_ABORTIFHUNG, 5000, 0);
    return (const char16_t*)text.data();
}

void SetControlUnicodeText(HWND dialog, int controlId, const std::u16string& text) {
    SendMessageW(GetDlgItem(dialog, controlId), WM_SETTEXT, 0, (LPARAM)text.c_str());
}

void PostCommand(HWND window, int commandId) { PostMessageA(window, WM_COMMAND, MAKEWPARAM(commandId, 0), 0); }

void PressButton(HWND dialog, int controlId) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(controlId, BN_CLICKED), (LPARAM)GetDlgItem(dialog, controlId));
}

bool SendCommand(HWND window, int commandId, int timeoutMs) {
    DWORD_PTR ignored;
    return SendMessageTimeoutA(window, WM_COMMAND, MAKEWPARAM(commandId, 0), 0, SMTO_NORMAL, timeoutMs, &ignored) != 0;
}

bool PressButtonAndWait(HWND dialog, int controlId, int timeoutMs) {
    DWORD_PTR ignored;
    return SendMessageTimeoutA(dialog, WM_COMMAND, MAKEWPARAM(controlId, BN_CLICKED), (LPARAM)GetDlgItem(dialog, controlId),
                               SMTO_NORMAL, timeoutMs, &ignored) != 0;
}

bool Answers(HWND window, int timeoutMs) {
    DWORD_PTR ignored;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &ignored) != 0;
}

void ClickAt(HWND window, int x, int y, bool rightButton) {
    LPARAM at = MAKELPARAM(x, y);
    PostMessageA(window, WM_MOUSEMOVE, 0, at);
    PostMessageA(window, rightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, rightButton ? MK_RBUTTON : MK_LBUTTON, at);
    PostMessageA(window, rightButton ? WM_RBUTTONUP : WM_LBUTTONUP, 0, at);
}

ClientSize WindowSize(HWND window) {
    RECT r;
    GetWindowRect(window, &r);
    return {r.right - r.left, r.bottom - r.top};
}

namespace {
// The screen's pixels as 24-bit rows, bottom-up as in a BMP.
bool GrabScreen(std::vector<unsigned char>* pixels, BITMAPINFOHEADER* header) {
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    HDC screen = GetDC(0);
    HDC memory = CreateCompatibleDC(screen);
    *header = BITMAPINFOHEADER{};
    header->biSize = sizeof *header;
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 24;
    void* bits = 0;
    HBITMAP bitmap = CreateDIBSection(screen, (BITMAPINFO*)header, DIB_RGB_COLORS, &bits, 0, 0);
    bool ok = bitmap != 0;
    if (ok) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        ok = BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY) != 0;
        GdiFlush();
        int stride = ((width * 3 + 3) / 4) * 4;
        pixels->assign((unsigned char*)bits, (unsigned char*)bits + stride * height);
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(0, screen);
    header->biSizeImage = (DWORD)pixels->size();
    return ok;
}
}  // namespace

bool SaveScreenshot(const std::string& bmpPath) {
    std::vector<unsigned char> pixels;
    BITMAPINFOHEADER header;
    if (!GrabScreen(&pixels, &header)) return false;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + (DWORD)pixels.size();
    FILE* out = fopen(bmpPath.c_str(), "wb");
    if (!out) return false;
    bool ok = fwrite(&file, sizeof file, 1, out) == 1 && fwrite(&header, sizeof header, 1, out) == 1 &&
              fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
    return fclose(out) == 0 && ok;
}

namespace {
RECT OnTheScreen(RECT rect) {
    RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, on = {0, 0, 0, 0};
    IntersectRect(&on, &rect, &screen);
    return on;
}
}  // namespace

std::vector<unsigned> ScreenArea(RECT rect) {
    // Only the area is copied: a whole screen costs a tenth of a second under Wine.
    std::vector<unsigned> area;
    int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0) return area;
    HDC screen = GetDC(0);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = -height;   // top-down
    header.biPlanes = 1;
    header.biBitCount = 32;
    void* bits = 0;
    HBITMAP bitmap = CreateDIBSection(screen, (BITMAPINFO*)&header, DIB_RGB_COLORS, &bits, 0, 0);
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        PatBlt(memory, 0, 0, width, height, BLACKNESS);   // what lies off the screen
        RECT on = OnTheScreen(rect);
        bool ok = IsRectEmpty(&on) || BitBlt(memory, on.left - rect.left, on.top - rect.top, on.right - on.left,
                                             on.bottom - on.top, screen, on.left, on.top, SRCCOPY);
        GdiFlush();
        if (ok) {
            const DWORD* pixels = (const DWORD*)bits;
            area.reserve((size_t)width * height);
            for (size_t i = 0; i < (size_t)width * height; i++) area.push_back(pixels[i] & 0xFFFFFF);
        }
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(0, screen);
    return area;
}

std::vector<unsigned> StillScreenArea(RECT rect, int timeoutMs, int stillMs) {
    std::vector<unsigned> last = ScreenArea(rect), now;
    bool still = WaitUntil(
        [&] {
            Sleep(stillMs);
            now = ScreenArea(rect);
            if (now == last) return true;
            last = now;
            return false;
        },
        timeoutMs, 0);
    return still ? now : std::vector<unsigned>();
}

int CountDrawnPixels(RECT rect) {
    // Only what lies on the screen: a maximised window's frame starts left of it.
    RECT on = OnTheScreen(rect);
    if (IsRectEmpty(&on)) return 0;
    std::vector<unsigned> inside = ScreenArea(on);
    if (inside.empty()) return -1;
    std::map<unsigned, int> colours;
    for (unsigned colour : inside) colours[colour]++;
    unsigned background = 0;
    int most = -1;
    for (auto& c : colours)
        if (c.second > most) most = c.second, background = c.first;
    int drawn = 0;
    for (unsigned colour : inside) drawn += colour != background;
    return drawn;
}

bool AttachToWindowProcess(HWND window, DrivenProgram* program) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, id);
    if (!process) return false;
    StopProgram(program);
    program->process = PROCESS_INFORMATION{};
    program->process.hProcess = process;
    program->process.hThread = OpenThread(SYNCHRONIZE, FALSE, GetWindowThreadProcessId(window, 0));
    program->process.dwProcessId = id;
    program->running = true;
    return true;
}

bool JoinDesktop(const std::string& name, int timeoutMs) {
    return WaitUntil(
        [&] {
            HDESK desktop = OpenDesktopA(name.c_str(), 0, FALSE, GENERIC_ALL);
            return desktop && SetThreadDesktop(desktop);
        },
        timeoutMs);
}

std::string WindowsPathOfUnix(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

long RunUnixCommand(const std::string& commandLine, int timeoutMs) {
    // Wine starts Unix programs but gives no waitable handle for them: the
    // command runs under sh, which leaves its exit code in a file.
    static int serial;
    char done[MAX_PATH];
    snprintf(done, sizeof done, "/tmp/vellora-driver-%lu-%d.done", GetCurrentProcessId(), serial++);
    std::string donePath = WindowsPathOfUnix(done);
    DeleteFileA(donePath.c_str());
    std::string line = "Z:\\bin\\sh -c \"" + commandLine + "; echo $? > " + done + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(0, &line[0], 0, 0, FALSE, 0, 0, 0, &startup, &process)) return -1;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    int code = -1;
    bool complete = WaitUntil(
        [&] {
            FILE* f = fopen(donePath.c_str(), "rb");
            if (!f) return false;
            bool read = fscanf(f, "%d", &code) == 1;
            fclose(f);
            return read;
        },
        timeoutMs);
    if (!complete) return -1;
    DeleteFileA(donePath.c_str());
    return code;
}

bool SaveXScreenshot(const std::string& unixPngPath) {
    return RunUnixCommand("/usr/bin/import -window root " + unixPngPath, 30000) == 0;
}

std::string ReadTextInPicture(const std::string& unixPngPath, int x, int y, int width, int height,
                              const std::string& language) {
    // Cut the region and enlarge it: tesseract reads small screen fonts better so.
    std::string region = unixPngPath + ".region.png";
    char geometry[64];
    snprintf(geometry, sizeof geometry, "%dx%d+%d+%d", width, height, x, y);
    if (RunUnixCommand("/usr/bin/convert " + unixPngPath + " -crop " + geometry +
                           " +repage -resize 300% -colorspace Gray " + region,
                       30000) != 0)
        return "";
    std::string base = unixPngPath + ".ocr";
    if (RunUnixCommand("/usr/bin/tesseract " + region + " " + base + " -l " + language + " 2>/dev/null", 60000) != 0)
        return "";
    FILE* f = fopen(WindowsPathOfUnix(base + ".txt").c_str(), "rb");
    if (!f) return "";
    std::string text;
    char block[4096];
    size_t got;
    while ((got = fread(block, 1, sizeof block, f)) > 0) text.append(block, got);
    fclose(f);
    return text;
}

std::string MessageBoxText(HWND box) { return ControlText(box, 0xFFFF); }

bool ScreenShowsText(HFONT font, const std::string& text, RECT area) {
    // The text as GDI draws it, black on white.
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE size;
    GetTextExtentPoint32A(dc, text.c_str(), (int)text.size(), &size);
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = size.cx;
    header.biHeight = -size.cy;
    header.biPlanes = 1;
    header.biBitCount = 24;
    void* bits = 0;
    HBITMAP bitmap = CreateDIBSection(dc, (BITMAPINFO*)&header, DIB_RGB_COLORS, &bits, 0, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, size.cx, size.cy, WHITENESS);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0);
    TextOutA(dc, 0, 0, text.c_str(), (int)text.size());
    GdiFlush();
    int templateStride = ((size.cx * 3 + 3) / 4) * 4;
    std::vector<int> dark, light;   // offsets y * 65536 + x of the template's pixels
    for (int y = 0; y < size.cy; y++)
        for (int x = 0; x < size.cx; x++) {
            const unsigned char* p = (const unsigned char*)bits + y * templateStride + 3 * x;
            (p[0] + p[1] + p[2] < 3 * 128 ? dark : light).push_back(y * 65536 + x);
        }
    SelectObject(dc, oldBitmap);
    SelectObject(dc, oldFont);
    DeleteObject(bitmap);
    DeleteDC(dc);
    if (dark.empty()) return false;

    RECT on = OnTheScreen(area);
    std::vector<unsigned> screen = ScreenArea(on);
    if (screen.empty()) return false;
    int onWidth = on.right - on.left;
    auto brightness = [&](int x, int y) {
        if (x < on.left || y < on.top || x >= on.right || y >= on.bottom) return -1;
        unsigned c = screen[(size_t)(y - on.top) * onWidth + (x - on.left)];
        return (int)((c >> 16 & 255) + (c >> 8 & 255) + (c & 255)) / 3;
    };
    for (int top = area.top; top + size.cy <= area.bottom; top++)
        for (int left = area.left; left + size.cx <= area.right; left++) {
            bool match = true;
            for (int offset : dark) {
                int b = brightness(left + (offset & 0xFFFF), top + (offset >> 16));
                if (b < 0 || b > 100) { match = false; break; }
            }
            for (size_t i = 0; match && i < light.size(); i++) {
                int b = brightness(left + (light[i] & 0xFFFF), top + (light[i] >> 16));
                if (b < 150) match = false;
            }
            if (match) return true;
        }
    return false;
}

int ListViewCount(HWND list) { return (int)SendMessageA(list, LVM_GETITEMCOUNT, 0, 0); }

namespace {
// Memory in the list's process for a message's structure and text.
struct RemoteBlock {
    explicit RemoteBlock(HWND window, size_t size) {
        DWORD id = 0;
        GetWindowThreadProcessId(window, &id);
        process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_LIMITED_INFORMATION,
                              FALSE, id);
        address = process ? (char*)VirtualAllocEx(process, 0, size, MEM_COMMIT, PAGE_READWRITE) : 0;
    }
    ~RemoteBlock() {
        if (address) VirtualFreeEx(process, address, 0, MEM_RELEASE);
        if (process) CloseHandle(process);
    }
    HANDLE process = 0;
    char* address = 0;
};
}  // namespace

namespace {
// LVITEMA as a 32-bit program lays it out, for a list of a 32-bit program
// driven from this 64-bit one: its pointers are four bytes.
struct ListItem32 {
    UINT mask;
    int iItem, iSubItem;
    UINT state, stateMask;
    uint32_t pszText;
    int cchTextMax, iImage;
    uint32_t lParam;
    int iIndent, iGroupId;
    UINT cColumns;
    uint32_t puColumns;
};

bool IsThirtyTwoBitProcess(HANDLE process) {
    BOOL wow64 = FALSE;
    return sizeof(void*) == 8 && IsWow64Process(process, &wow64) && wow64;
}

// The item structure of a list message in the list's process: the given
// text buffer, state and mask, laid out for the process's word size.
void WriteListItem(const RemoteBlock& block, char* text, int textMax, UINT state, UINT stateMask) {
    if (IsThirtyTwoBitProcess(block.process)) {
        ListItem32 item = {};
        item.pszText = (uint32_t)(uintptr_t)text;
        item.cchTextMax = textMax;
        item.state = state, item.stateMask = stateMask;
        WriteProcessMemory(block.process, block.address, &item, sizeof item, 0);
        return;
    }
    LVITEMA item = {};
    item.pszText = text;
    item.cchTextMax = textMax;
    item.state = state, item.stateMask = stateMask;
    WriteProcessMemory(block.process, block.address, &item, sizeof item, 0);
}
}  // namespace

std::string ListViewItemText(HWND list, int item) {
    RemoteBlock block(list, sizeof(LVITEMA) + 512);
    if (!block.address) return "";
    WriteListItem(block, block.address + sizeof(LVITEMA), 512, 0, 0);
    SendMessageA(list, LVM_GETITEMTEXTA, item, (LPARAM)block.address);
    char text[513] = "";
    ReadProcessMemory(block.process, block.address + sizeof(LVITEMA), text, 512, 0);
    return text;
}

bool ListViewSelect(HWND list, int item) {
    RemoteBlock block(list, sizeof(LVITEMA));
    if (!block.address) return false;
    WriteListItem(block, 0, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return SendMessageA(list, LVM_SETITEMSTATE, item, (LPARAM)block.address) != 0;
}

namespace {
// A rectangle another process's control writes for a message (its lParam
// pointing at the rectangle, which may carry a request), on the screen.
RECT RemoteItemRect(HWND control, UINT message, WPARAM index, RECT request = RECT{}) {
    RECT r = request;
    RemoteBlock block(control, sizeof r);
    if (!block.address) return RECT{};
    WriteProcessMemory(block.process, block.address, &r, sizeof r, 0);
    SendMessageA(control, message, index, (LPARAM)block.address);
    ReadProcessMemory(block.process, block.address, &r, sizeof r, 0);
    MapWindowPoints(control, 0, (POINT*)&r, 2);
    return r;
}
}  // namespace

RECT ToolbarButtonRect(HWND toolbar, int index) { return RemoteItemRect(toolbar, TB_GETITEMRECT, index); }

RECT TabItemRect(HWND tabs, int index) { return RemoteItemRect(tabs, TCM_GETITEMRECT, index); }

RECT ListViewItemRect(HWND list, int item) { return RemoteItemRect(list, LVM_GETITEMRECT, item, {LVIR_BOUNDS, 0, 0, 0}); }

void DoubleClickListItem(HWND list, int item) {
    ListViewSelect(list, item);
    RECT r = ListViewItemRect(list, item);
    POINT at = {r.left + 8, (r.top + r.bottom) / 2};
    ScreenToClient(list, &at);
    LPARAM where = MAKELPARAM(at.x, at.y);
    PostMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageA(list, WM_LBUTTONUP, 0, where);
    PostMessageA(list, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    PostMessageA(list, WM_LBUTTONUP, 0, where);
}

namespace {
// Another process may hold the clipboard open for a moment.
bool OpenTheClipboard() { return WaitUntil([] { return OpenClipboard(0) != 0; }, 1000); }
}  // namespace

std::string ClipboardText() {
    std::string text;
    if (!OpenTheClipboard()) return text;
    HANDLE data = GetClipboardData(CF_TEXT);
    const char* bytes = data ? (const char*)GlobalLock(data) : 0;
    if (bytes) text = bytes;
    if (data) GlobalUnlock(data);
    CloseClipboard();
    return text;
}

std::u16string ClipboardUnicodeText() {
    std::u16string text;
    if (!OpenTheClipboard()) return text;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const char16_t* units = data ? (const char16_t*)GlobalLock(data) : 0;
    if (units) text = units;
    if (data) GlobalUnlock(data);
    CloseClipboard();
    return text;
}

void EmptyTheClipboard() {
    if (OpenTheClipboard()) {
        EmptyClipboard();
        CloseClipboard();
    }
}
