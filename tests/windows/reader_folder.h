// A fresh copy of the program folder for one test, so the test can change
// its configuration and pictures; and what the tests read back from the
// reader: its message boxes, its clipboard, its texts.
#pragma once
#include <windows.h>

#include <stdint.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "window_driver.h"

const char kReaderTitle[] = "Vellora (Holy Qur'an)";

class ReaderFolder {
public:
    // In the temporary folder, or in parent when one is given.
    explicit ReaderFolder(const std::string& name, const std::string& parent = "") {
        char temp[MAX_PATH];
        GetTempPathA(sizeof temp, temp);
        path_ = std::filesystem::path(parent.empty() ? std::string(temp) : parent) / name;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
        std::filesystem::copy(VELLORA_PROGRAM_DIR, path_, std::filesystem::copy_options::recursive);
    }
    ~ReaderFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string Path() const { return path_.string(); }
    std::string File(const std::string& relative) const { return (path_ / relative).string(); }
    void Write(const std::string& relative, const std::string& bytes) const {
        std::ofstream out(path_ / relative, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Remove(const std::string& relative) const { std::filesystem::remove(path_ / relative); }
#ifdef VELLORA_QTEXT_DIR
    // A generated translation the program folder does not hold (yet): the
    // exact Uthmani text.
    void AddTranslation(const std::string& name) const {
        std::filesystem::copy_file(std::filesystem::path(VELLORA_QTEXT_DIR) / name, path_ / "qtext" / name,
                                   std::filesystem::copy_options::skip_existing);
    }
#endif

    // The configuration with a 32-bit field changed.
    void SetSettingsInt(size_t offset, int32_t value) const {
        std::string cfg = Read("vellora.cfg");
        memcpy(&cfg[offset], &value, 4);
        Write("vellora.cfg", cfg);
    }
    void SetSettingsText(size_t offset, const std::string& text) const {
        std::string cfg = Read("vellora.cfg");
        memcpy(&cfg[offset], text.c_str(), text.size() + 1);
        Write("vellora.cfg", cfg);
    }

private:
    std::filesystem::path path_;
};

inline int32_t Int32At(const std::string& bytes, size_t offset) {
    int32_t value = 0;
    if (offset + 4 <= bytes.size()) memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// Offsets of the configuration fields the tests touch.
enum SettingsOffset {
    kSlot1File = 0, kSlot1Language = 100, kSlot2File = 200, kSlot2Language = 300, kAskResolution = 401, kPageAnimation = 405, kShowVerseLabels = 409,
    kBeginningSound = 413, kAnimationDelay = 417, kCurrentPage = 425, kPreviousPage = 429, kPageImage = 1017,
    kFirstPageImage = 1273, kBookClosed = 1531, kDoubleMode = 1539,
};

// A Unix folder for screenshots and OCR output, and its name under Wine.
inline std::string UnixOutput(const std::string& name) { return std::string(VELLORA_TEST_OUTPUT_UNIX) + "/" + name; }

// A message box of the reader (caption = title or the given one).
inline HWND WaitForMessageBox(const DrivenProgram& reader, const char* caption = kReaderTitle, int timeoutMs = 30000) {
    return WaitForWindow("#32770", caption, timeoutMs, &reader);
}

// Presses a button of a message box (or dialog) and waits until it is gone.
inline bool AnswerBox(HWND box, int button = IDOK, int timeoutMs = 5000) {
    PressButton(box, button);
    return WaitForWindowGone(box, timeoutMs);
}

// The class of the reader's own dialogs.
const char kReaderDialogClass[] = "TAVOR_CLASS";

// Runs one of the reader's copy commands and, once the copy is on the
// clipboard, returns what the clipboard holds. The clipboard is left alone
// meanwhile: a reader that cannot open it says there is nothing to copy.
inline std::string CopyWithCommand(HWND main, int command) {
    EmptyTheClipboard();
    DWORD emptied = GetClipboardSequenceNumber();
    SendCommand(main, command);
    WaitUntil([&] { return GetClipboardSequenceNumber() != emptied && IsClipboardFormatAvailable(CF_UNICODETEXT); },
              10000);
    return ClipboardText();
}

// Text in a code page (CP_UTF8 included) as UTF-16 and as UTF-8, by the
// system's own tables: the form in which texts of different encodings compare
// code point for code point.
inline std::u16string Utf16Of(UINT codePage, const std::string& bytes) {
    int units = MultiByteToWideChar(codePage, 0, bytes.data(), (int)bytes.size(), 0, 0);
    std::u16string text(units > 0 ? (size_t)units : 0, u'\0');
    if (units > 0) MultiByteToWideChar(codePage, 0, bytes.data(), (int)bytes.size(), (LPWSTR)&text[0], units);
    return text;
}
inline std::string Utf8Of(const std::u16string& text) {
    int length = WideCharToMultiByte(CP_UTF8, 0, (LPCWSTR)text.data(), (int)text.size(), 0, 0, 0, 0);
    std::string bytes(length > 0 ? (size_t)length : 0, '\0');
    if (length > 0) WideCharToMultiByte(CP_UTF8, 0, (LPCWSTR)text.data(), (int)text.size(), &bytes[0], length, 0, 0);
    return bytes;
}
inline std::string Utf8Of(UINT codePage, const std::string& bytes) { return Utf8Of(Utf16Of(codePage, bytes)); }

const int kFileNameBox = 1148;   // the file name field of the system's file dialogs

// Answers a file dialog of the reader with a path.
inline bool ChooseFile(const DrivenProgram& reader, const char* title, const std::string& path) {
    HWND dialog = WaitForWindow("#32770", title, 15000, &reader);
    // Typed only once the dialog has settled: the list's first selection
    // fills the file name field.
    if (!dialog || !WaitForPainted(dialog, 10000)) return false;
    SetControlText(dialog, kFileNameBox, path);
    AnswerBox(dialog, IDOK);
    return !IsWindow(dialog);
}
