// What the audora.dll tests share: the library, what it hands the device, a
// window that receives its messages (with a trackbar), a thread that answers
// the message boxes of this process, and the file that the test's ALSA device
// writes.
#ifndef AUDORA_DLL_HARNESS_H
#define AUDORA_DLL_HARNESS_H

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <mmsystem.h>
#include <string.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "audora.h"

namespace audora_test {

typedef int(WINAPI* PlayFunction)(HWND, HWND, const char*);
typedef void(WINAPI* ClearFunction)(int);
typedef int(WINAPI* PlayPartFunction)(HWND, HWND, const char*, DWORD, DWORD, DWORD);

struct Library {
    HMODULE module = nullptr;
    PlayFunction MP3_sound = nullptr;
    ClearFunction clear_sound = nullptr;
    PlayPartFunction MP3_sound_part = nullptr;
};

// Every buffer the library gives waveOutWrite, in order, byte for byte: its
// own output, whatever the device then makes of it.
struct DeviceWrites {
    typedef MMRESULT(WINAPI* WriteFunction)(HWAVEOUT, LPWAVEHDR, UINT);
    WriteFunction write = nullptr;
    std::mutex mutex;
    std::vector<uint8_t> bytes;
};

inline DeviceWrites& Written() {
    static DeviceWrites writes;
    return writes;
}

inline std::vector<uint8_t> WrittenBytes() {
    std::lock_guard<std::mutex> hold(Written().mutex);
    return Written().bytes;
}

inline void ForgetWrittenBytes() {
    std::lock_guard<std::mutex> hold(Written().mutex);
    Written().bytes.clear();
}

inline MMRESULT WINAPI RecordedWaveOutWrite(HWAVEOUT device, LPWAVEHDR header, UINT size) {
    const MMRESULT result = Written().write(device, header, size);
    if (result == MMSYSERR_NOERROR) {
        std::lock_guard<std::mutex> hold(Written().mutex);
        const uint8_t* data = reinterpret_cast<const uint8_t*>(header->lpData);
        Written().bytes.insert(Written().bytes.end(), data, data + header->dwBufferLength);
    }
    return result;
}

// The slot of a module's import table through which it calls function of dll.
inline void** ImportSlot(HMODULE module, const char* dll, const char* function) {
    BYTE* base = reinterpret_cast<BYTE*>(module);
    const IMAGE_NT_HEADERS* headers =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(base + reinterpret_cast<const IMAGE_DOS_HEADER*>(base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return nullptr;
    for (const IMAGE_IMPORT_DESCRIPTOR* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry) {
        if (lstrcmpiA(reinterpret_cast<const char*>(base + entry->Name), dll) != 0) continue;
        const IMAGE_THUNK_DATA* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(
            base + (entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk));
        IMAGE_THUNK_DATA* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const IMAGE_IMPORT_BY_NAME* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0)
                return reinterpret_cast<void**>(&slots->u1.Function);
        }
    }
    return nullptr;
}

// Sends the library's waveOutWrite calls through RecordedWaveOutWrite.
inline bool RecordDeviceWrites(HMODULE module) {
    void** slot = ImportSlot(module, "winmm.dll", "waveOutWrite");
    DWORD protection = 0;
    if (slot == nullptr || !VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection)) return false;
    Written().write = reinterpret_cast<DeviceWrites::WriteFunction>(*slot);
    *slot = reinterpret_cast<void*>(RecordedWaveOutWrite);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return true;
}

inline const Library& Audora() {
    static Library library = [] {
        Library l;
        l.module = LoadLibraryA(AUDORA_DLL_PATH);
        if (l.module != nullptr && RecordDeviceWrites(l.module)) {
            l.MP3_sound = reinterpret_cast<PlayFunction>(reinterpret_cast<void*>(GetProcAddress(l.module, "MP3_sound")));
            l.clear_sound =
                reinterpret_cast<ClearFunction>(reinterpret_cast<void*>(GetProcAddress(l.module, "clear_sound")));
            l.MP3_sound_part = reinterpret_cast<PlayPartFunction>(
                reinterpret_cast<void*>(GetProcAddress(l.module, "MP3_sound_part")));
        }
        return l;
    }();
    return library;
}

inline std::string SoundPath(const std::string& name) { return std::string(AUDORA_SOUNDS_DIR) + "\\" + name; }

inline bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
    bytes->clear();
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    uint8_t buffer[65536];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes->insert(bytes->end(), buffer, buffer + got);
    CloseHandle(file);
    return true;
}

inline long long FileSize(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
    return static_cast<long long>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

// True when nobody else has the file open: the library has let it go.
inline bool FileIsFree(const std::string& path) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
    return true;
}

// Processes this thread's messages for `ms` milliseconds, or until `done`.
inline bool PumpUntil(const std::function<bool()>& done, DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (done && done()) return true;
        const DWORD spent = GetTickCount() - start;
        if (spent >= ms) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - spent < 20 ? ms - spent : 20, QS_ALLINPUT);
    }
}

inline void Pump(DWORD ms) { PumpUntil(nullptr, ms); }

// A top-level window with a trackbar, as the sound bar has; it records the
// library's messages.
class NotifyWindow {
public:
    struct Event {
        UINT message;
        WPARAM wParam;
        DWORD posted;       // GetMessageTime(): when the message was posted
        long long captured; // bytes the sound device had written by then
    };

    NotifyWindow() {
        INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_BAR_CLASSES};
        InitCommonControlsEx(&controls);
        WNDCLASSA windowClass = {};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "AudoraTestWindow";
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_MENU + 1);
        RegisterClassA(&windowClass);
        window = CreateWindowExA(WS_EX_TOOLWINDOW, "AudoraTestWindow", "audora test", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                                 20, 20, 310, 70, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        trackbar = CreateWindowExA(0, TRACKBAR_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_DISABLED | TBS_AUTOTICKS |
                                   TBS_ENABLESELRANGE, 0, 25, 120, 22, window, reinterpret_cast<HMENU>(407),
                                   GetModuleHandleA(nullptr), nullptr);
        SetWindowLongPtrA(trackbar, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        trackbarProcedure_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(trackbar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TrackbarProcedure)));
        Pump(50);
    }
    ~NotifyWindow() { DestroyWindow(window); }

    std::vector<WPARAM> Positions() const {
        std::vector<WPARAM> positions;
        for (const Event& e : events)
            if (e.message == WM_MP3_POSITION) positions.push_back(e.wParam);
        return positions;
    }
    int Ends() const {
        int count = 0;
        for (const Event& e : events) count += e.message == WM_MP3_END;
        return count;
    }
    bool Ended() const { return Ends() > 0; }
    WPARAM HighestPosition() const {
        WPARAM highest = 0;
        for (WPARAM p : Positions()) highest = p > highest ? p : highest;
        return highest;
    }
    // Messages posted after `tick`.
    int PostedAfter(DWORD tick) const {
        int count = 0;
        for (const Event& e : events) count += static_cast<LONG>(e.posted - tick) > 0;
        return count;
    }

    struct TrackbarMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool operator==(const TrackbarMessage& other) const {
            return message == other.message && wParam == other.wParam && lParam == other.lParam;
        }
    };

    HWND window = nullptr;
    HWND trackbar = nullptr;
    std::vector<Event> events;
    // What the trackbar was told (TBM_ messages that set something).
    std::vector<TrackbarMessage> trackbarMessages;
    std::string captureFile = AUDORA_CAPTURE_FILE;

private:
    WNDPROC trackbarProcedure_ = nullptr;

private:
    static LRESULT CALLBACK TrackbarProcedure(HWND trackbar, UINT message, WPARAM wParam, LPARAM lParam) {
        NotifyWindow* self = reinterpret_cast<NotifyWindow*>(GetWindowLongPtrA(trackbar, GWLP_USERDATA));
        const bool setter = message == TBM_CLEARTICS || message == TBM_SETRANGEMIN || message == TBM_SETRANGEMAX ||
                            message == TBM_SETPOS || message == TBM_SETTICFREQ || message == TBM_SETLINESIZE ||
                            message == TBM_SETRANGE || message == TBM_SETPAGESIZE || message == TBM_SETTIC ||
                            message == TBM_SETSEL;
        if (setter) self->trackbarMessages.push_back({message, wParam, lParam});
        return CallWindowProcA(self->trackbarProcedure_, trackbar, message, wParam, lParam);
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        NotifyWindow* self = reinterpret_cast<NotifyWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        if (self != nullptr && (message == WM_MP3_POSITION || message == WM_MP3_END || message == WM_MP3_TIME)) {
            self->events.push_back(
                {message, wParam, static_cast<DWORD>(GetMessageTime()), FileSize(self->captureFile)});
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
};

// Answers (with OK) every message box that this process shows, from a
// thread of its own, and keeps what each said.
class BoxAnswerer {
public:
    struct Box {
        std::string caption;
        std::string text;
        HWND owner;
        bool icon;
    };

    BoxAnswerer() : thread_([this] { Run(); }) {}
    ~BoxAnswerer() { Stop(); }

    void Stop() {
        running_ = false;
        if (thread_.joinable()) thread_.join();
    }
    std::vector<Box> Boxes() {
        std::lock_guard<std::mutex> hold(mutex_);
        return boxes_;
    }
    size_t Count() {
        std::lock_guard<std::mutex> hold(mutex_);
        return boxes_.size();
    }

private:
    static BOOL CALLBACK FindIcon(HWND child, LPARAM found) {
        char className[32] = "";
        GetClassNameA(child, className, sizeof className);
        const LONG style = GetWindowLongA(child, GWL_STYLE);
        if (lstrcmpiA(className, "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
            SendMessageA(child, STM_GETICON, 0, 0) != 0)
            *reinterpret_cast<bool*>(found) = true;
        return TRUE;
    }

    static BOOL CALLBACK Visit(HWND window, LPARAM self) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        char className[32] = "";
        GetClassNameA(window, className, sizeof className);
        if (process == GetCurrentProcessId() && strcmp(className, "#32770") == 0 && IsWindowVisible(window))
            reinterpret_cast<BoxAnswerer*>(self)->Answer(window);
        return TRUE;
    }

    void Answer(HWND box) {
        if (answered_.count(box)) return;
        answered_.insert(box);
        Box seen;
        char text[1024] = "";
        GetWindowTextA(box, text, sizeof text);
        seen.caption = text;
        text[0] = 0;
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        seen.text = text;
        seen.owner = GetWindow(box, GW_OWNER);
        seen.icon = false;
        EnumChildWindows(box, FindIcon, reinterpret_cast<LPARAM>(&seen.icon));
        {
            std::lock_guard<std::mutex> hold(mutex_);
            boxes_.push_back(seen);
        }
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    }

    void Run() {
        while (running_) {
            EnumWindows(Visit, reinterpret_cast<LPARAM>(this));
            Sleep(20);
        }
    }

    std::atomic<bool> running_{true};
    std::mutex mutex_;
    std::vector<Box> boxes_;
    std::set<HWND> answered_;
    std::thread thread_;
};

inline DWORD TimedClear(int mode) {
    const DWORD start = GetTickCount();
    Audora().clear_sound(mode);
    return GetTickCount() - start;
}

}  // namespace audora_test

#endif
