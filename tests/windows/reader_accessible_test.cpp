// What a screen reader reads of the page view: the main window's client
// object, fetched as assistive tools fetch it (AccessibleObjectFromWindow,
// from another process), has the open spread's text as its value and name,
// exactly as Edit > Copy both page puts it on the clipboard; a page turn
// changes it and announces the change.
#include <gtest/gtest.h>

#include <windows.h>

#include <oleacc.h>

#include <string>

#include "book_on_screen.h"
#include "command_ids.h"
#include "reader_session.h"
#include "window_driver.h"

namespace {

const int kStartPage = 40;
const size_t kSoundBarShown = 1543;   // vellora.cfg: the sound bar shown
// The sound bar's controls.
enum { kPlay = 402, kPause = 403, kEndMode = 404, kOption = 405, kTurnOff = 406, kTrackbar = 407 };

std::u16string SpreadText(HWND main) {
    EmptyTheClipboard();
    if (!SendCommand(main, kCommandCopySpread)) return u"";
    return ClipboardUnicodeText();
}

std::u16string FromBstr(BSTR text) {
    std::u16string s = text ? std::u16string(reinterpret_cast<const char16_t*>(text), SysStringLen(text)) : u"";
    SysFreeString(text);
    return s;
}

struct Accessible {
    std::u16string name, value;
    long role = 0;
    bool ok = false;
    HRESULT fetched = E_FAIL, named = E_FAIL, valued = E_FAIL;
};

// The client object of a window as a screen reader fetches it. (__uuidof:
// mingw's oleacc import library gives IID_IAccessible as an import thunk,
// not the GUID.)
Accessible ReadAccessible(HWND window) {
    Accessible read;
    IAccessible* object = nullptr;
    read.fetched = AccessibleObjectFromWindow(window, (DWORD)OBJID_CLIENT, __uuidof(IAccessible), (void**)&object);
    if (FAILED(read.fetched) || !object) return read;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR name = nullptr, value = nullptr;
    VARIANT role;
    VariantInit(&role);
    read.named = object->get_accName(self, &name);
    read.valued = object->get_accValue(self, &value);
    read.ok = SUCCEEDED(read.named) && SUCCEEDED(read.valued) && SUCCEEDED(object->get_accRole(self, &role));
    read.name = FromBstr(name);
    read.value = FromBstr(value);
    if (role.vt == VT_I4) read.role = role.lVal;
    object->Release();
    return read;
}

// Value changes of the reader's main window, as a screen reader hears them.
HWND WatchedWindow;
int ValueChanges, NameChanges;
void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (window != WatchedWindow || object != OBJID_CLIENT || child != CHILDID_SELF) return;
    if (event == EVENT_OBJECT_VALUECHANGE) ValueChanges++;
    if (event == EVENT_OBJECT_NAMECHANGE) NameChanges++;
}

void PumpMessages() {
    MSG message;
    while (PeekMessageA(&message, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
}

class AccessibleText : public ReaderSession {
protected:
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override {
        ReaderSession::TearDown();
        CoUninitialize();
    }
};

TEST_F(AccessibleText, TheValueIsTheSpreadsTextAndFollowsATurn) {
    ReaderFolder folder("vellora-accessible");
    PrepareQuietStart(folder, kStartPage);
    ASSERT_NE(Start(folder), nullptr);
    Accessible first = ReadAccessible(main);
    ASSERT_TRUE(first.ok) << "no accessible object for the page view: " << std::hex << first.fetched << " "
                          << first.named << " " << first.valued;
    std::u16string copied = SpreadText(main);
    ASSERT_GT(copied.size(), 200u);
    EXPECT_EQ(first.value, copied);
    EXPECT_EQ(first.name, copied);
    EXPECT_EQ(first.role, ROLE_SYSTEM_DOCUMENT);
    // Reading order: the right page (English) before the left (the exact Arabic).
    EXPECT_LT(copied.find(u"[", 0), copied.find(u"\u0628"));

    DWORD process = 0;
    GetWindowThreadProcessId(main, &process);
    WatchedWindow = main;
    ValueChanges = NameChanges = 0;
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, OnWinEvent, process,
                                         0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    std::vector<unsigned> before = ScreenArea(BookArea(main));
    ClickAt(main, 200, 300);   // a click on the left page turns forward
    ASSERT_TRUE(WaitForBookChanged(main, before));
    EXPECT_TRUE(WaitUntil(
        [] {
            PumpMessages();
            return ValueChanges > 0 && NameChanges > 0;
        },
        10000))
        << "the turn is announced";
    UnhookWinEvent(hook);

    Accessible turned = ReadAccessible(main);
    ASSERT_TRUE(turned.ok);
    EXPECT_NE(turned.value, first.value) << "the turn changed the text";
    EXPECT_EQ(turned.value, SpreadText(main));
}

// The sound bar's controls have names: the buttons their captions, the
// position trackbar its own.
TEST_F(AccessibleText, TheSoundBarsControlsHaveNames) {
    ReaderFolder folder("vellora-accessible-sound");
    PrepareQuietStart(folder, kStartPage);
    folder.SetSettingsInt(kSoundBarShown, 1);
    ASSERT_NE(Start(folder), nullptr);
    HWND bar = WaitForDialog("Vellora - Sound bar", "Sound");
    ASSERT_NE(bar, nullptr);
    const struct {
        int id;
        const char16_t* name;
    } cases[] = {{kPlay, u"Play"},         {kPause, u"Pause"},   {kEndMode, u"Continue"},
                 {kTurnOff, u"Turn Off"}, {kOption, u"Option"}, {kTrackbar, u"Recitation position"}};
    for (const auto& c : cases) {
        HWND control = GetDlgItem(bar, c.id);
        ASSERT_NE(control, nullptr) << c.id;
        IAccessible* object = nullptr;
        ASSERT_TRUE(SUCCEEDED(
            AccessibleObjectFromWindow(control, (DWORD)OBJID_CLIENT, __uuidof(IAccessible), (void**)&object)));
        VARIANT self;
        VariantInit(&self);
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        BSTR name = nullptr;
        EXPECT_TRUE(SUCCEEDED(object->get_accName(self, &name))) << c.id;
        EXPECT_EQ(FromBstr(name), c.name) << c.id;
        object->Release();
    }
}

}  // namespace
