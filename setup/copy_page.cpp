// The copy page: unpacks the payload into the program folder while the
// status line names each file and the progress bar fills.
#include <windows.h>

#include <stdio.h>

#include <memory>

#include "extraction.h"
#include "progress_steps.h"
#include "setup_ids.h"
#include "setup_state.h"
#include "window_dispatch.h"

namespace {

bool CancelPressed;

// The payload resource as bytes; empty when it is missing.
std::string PayloadStream() {
    HRSRC found = FindResourceA(SetupInstance, MAKEINTRESOURCEA(IDR_PAYLOAD), MAKEINTRESOURCEA(10));
    HGLOBAL loaded = found ? LoadResource(SetupInstance, found) : 0;
    const char* bytes = loaded ? (const char*)LockResource(loaded) : nullptr;
    if (!bytes) return "";
    return std::string(bytes, SizeofResource(SetupInstance, found));
}

std::string TemporaryFolder() {
    char folder[260];
    DWORD length = GetTempPathA(sizeof folder, folder);
    if (length == 0 || length >= sizeof folder) length = GetCurrentDirectoryA(sizeof folder, folder);
    return std::string(folder, length < sizeof folder ? length : 0);
}

class CopyPageHooks : public ExtractionHooks {
public:
    explicit CopyPageHooks(HWND page) : page_(page), bar_(GetDlgItem(page, IDC_COPY_PROGRESS)) {}

    void Status(const std::string& text) override {
        SetDlgItemTextA(page_, IDC_COPY_STATUS, text.c_str());
        UpdateWindow(GetDlgItem(page_, IDC_COPY_STATUS));
    }
    void PrepareProgress(int steps) override {
        RECT r;
        GetClientRect(bar_, &r);
        steps_.reset(new ProgressSteps(r.right, steps));
    }
    void StepProgress() override {
        if (!steps_) return;
        steps_->Step();
        PaintBar();
    }
    bool Cancelled() override {
        MSG message;
        while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE)) {
            if (IsDialogMessageA(page_, &message)) continue;
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        return CancelPressed;
    }
    void Message(const std::string& text, bool error) override {
        MessageBoxA(0, text.c_str(), 0, MB_OK | (error ? MB_ICONERROR : 0));
    }
    void MakeFolder(const std::string& path) override { CreateDirectoryA(path.c_str(), 0); }

private:
    // Blue up to the edge, black after it, the percentage in white in the middle.
    void PaintBar() {
        RECT r;
        GetClientRect(bar_, &r);
        HDC dc = GetDC(bar_);
        RECT blue = {0, 0, steps_->Edge(), r.bottom}, black = {steps_->Edge(), 0, r.right, r.bottom};
        HBRUSH blueBrush = CreateSolidBrush(RGB(0, 0, 255));
        FillRect(dc, &blue, blueBrush);
        FillRect(dc, &black, (HBRUSH)GetStockObject(BLACK_BRUSH));
        DeleteObject(blueBrush);
        char text[8];
        int length = snprintf(text, sizeof text, "%d", steps_->Percentage());
        SIZE size;
        HGDIOBJ oldFont = SelectObject(dc, (HFONT)SendMessageA(page_, WM_GETFONT, 0, 0));
        GetTextExtentPoint32A(dc, text, length, &size);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
        TextOutA(dc, r.right / 2 - size.cx / 2, (r.bottom - size.cy) / 2, text, length);
        SelectObject(dc, oldFont);
        ReleaseDC(bar_, dc);
    }

    HWND page_, bar_;
    std::unique_ptr<ProgressSteps> steps_;
};

LRESULT OnInit(HWND page, UINT, WPARAM, LPARAM) {
    CancelPressed = false;
    PostMessageA(page, WM_COMMAND, CMD_EXTRACT, 0);
    return TRUE;
}

LRESULT OnExtract(HWND page, int, int, LPARAM) {
    CopyPageHooks hooks(page);
    int result = ExtractPayload(PayloadStream(), TemporaryFolder(), ProgramFolderNow(), hooks);
    InvalidateRect(GetDlgItem(page, IDC_COPY_PROGRESS), 0, TRUE);
    EndDialog(page, result);
    return TRUE;
}

LRESULT OnCancel(HWND, int, int, LPARAM) {
    CancelPressed = true;
    return TRUE;
}

const CommandMapEntry kCommands[] = {{CMD_EXTRACT, OnExtract}, {IDCANCEL, OnCancel}};
const CommandMap kCommandMap = {MAP_SIZE(kCommands), kCommands};

const MessageMapEntry kMessages[] = {{WM_INITDIALOG, OnInit}, {WM_PAINT, PaintPagePicture}};
const MessageMap kMessageMap = {MAP_SIZE(kMessages), kMessages, kFallbackNone, &kCommandMap};

}  // namespace

INT_PTR CALLBACK CopyPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kMessageMap, page, message, wParam, lParam);
}
