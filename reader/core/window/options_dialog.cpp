#include "options_dialog.h"

#include <stdio.h>

#include "../resources/resource_ids.h"
#include "app_state.h"
#include "cues.h"
#include "error_box.h"
#include "help.h"
#include "navigation.h"
#include "option_rules.h"
#include "page_text.h"
#include "settings.h"
#include "window_dispatch.h"

namespace {

int SpeedWhenOpened;
int EditingDelay;   // guards the delay box against its own rewrites

int Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
void Check(HWND dialog, int id, int on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

int SpeedRadio(int speed) { return speed == 8 ? IDC_OPTION_FAST : speed == 24 ? IDC_OPTION_PRECISE : IDC_OPTION_DEFAULT; }

LRESULT OnInit(HWND dialog, UINT, WPARAM, LPARAM) {
    SpeedWhenOpened = AnimationSpeed;
    Check(dialog, IDC_OPTION_ANIMATION, Settings.PageAnimation);
    char delay[16];
    snprintf(delay, sizeof delay, "%d", (int)Settings.AnimationDelay);
    EditingDelay = 1;
    SetDlgItemTextA(dialog, IDC_OPTION_DELAY, delay);
    EditingDelay = 0;
    SendDlgItemMessageA(dialog, IDC_OPTION_DELAY, EM_LIMITTEXT, 10, 0);
    EnableWindow(GetDlgItem(dialog, IDC_OPTION_DELAY), Settings.PageAnimation != 0);
    Check(dialog, SpeedRadio(AnimationSpeed), 1);
    Check(dialog, IDC_OPTION_LABELS, Settings.ShowVerseLabels);
    Check(dialog, IDC_OPTION_BEGIN_SOUND, Settings.BeginningSound);
    Check(dialog, IDC_OPTION_PAGE_SOUND, Settings.PageSound);
    Check(dialog, IDC_OPTION_ASK_RESOLUTION, Settings.AskBeforeResolutionChange);
    Check(dialog, IDC_OPTION_SAVE_UNDERLINES, Settings.SaveUnderlinesSilently);
    return TRUE;
}

LRESULT OnAnimationSwitch(HWND dialog, int id, int, LPARAM) {
    if (id == IDC_OPTION_FAST) AnimationSpeed = 8;
    if (id == IDC_OPTION_DEFAULT) AnimationSpeed = 16;
    if (id == IDC_OPTION_PRECISE) AnimationSpeed = 24;
    Settings.PageAnimation = Checked(dialog, IDC_OPTION_ANIMATION);
    EnableWindow(GetDlgItem(dialog, IDC_OPTION_DELAY), Settings.PageAnimation != 0);
    return TRUE;
}

LRESULT OnDelayEdited(HWND dialog, int, int code, LPARAM) {
    if (code != EN_CHANGE || EditingDelay) return TRUE;
    EditingDelay = 1;
    char text[12] = "";
    GetDlgItemTextA(dialog, IDC_OPTION_DELAY, text, sizeof text);
    if (Checked(dialog, IDC_OPTION_ANIMATION)) {
        DelayInput input = ReadDelayText(text);
        Settings.AnimationDelay = input.delay;
        if (input.beep) MessageBeep(MB_OK);
        if (input.rewrite) SetDlgItemTextA(dialog, IDC_OPTION_DELAY, input.rewrite);
    } else {
        SetDlgItemTextA(dialog, IDC_OPTION_DELAY, text);
    }
    EditingDelay = 0;
    return TRUE;
}

LRESULT OnOk(HWND dialog, int, int, LPARAM) {
    Settings.ShowVerseLabels = Checked(dialog, IDC_OPTION_LABELS);
    int beginningSound = Checked(dialog, IDC_OPTION_BEGIN_SOUND);
    int pageSound = Checked(dialog, IDC_OPTION_PAGE_SOUND);
    if ((Settings.BeginningSound && !beginningSound) || (Settings.PageSound && !pageSound))
        PlayCue(Shell.mainWindow, CurrentCue, kCueStop);
    Settings.BeginningSound = beginningSound;
    Settings.PageSound = pageSound;
    Settings.AskBeforeResolutionChange = Checked(dialog, IDC_OPTION_ASK_RESOLUTION);
    Settings.SaveUnderlinesSilently = Checked(dialog, IDC_OPTION_SAVE_UNDERLINES);
    RebuildTurnSteps();
    EndDialog(dialog, 1);
    DrawSpread();
    return TRUE;
}

LRESULT OnCancel(HWND dialog, int, int, LPARAM) {
    AnimationSpeed = SpeedWhenOpened;
    EndDialog(dialog, 0);
    return TRUE;
}

LRESULT OnHelp(HWND, int, int, LPARAM) {
    ShowHelp(1003);
    return TRUE;
}

const CommandMapEntry kOptionCommands[] = {
    {IDC_OPTION_ANIMATION, OnAnimationSwitch}, {IDC_OPTION_FAST, OnAnimationSwitch},
    {IDC_OPTION_DEFAULT, OnAnimationSwitch},   {IDC_OPTION_PRECISE, OnAnimationSwitch},
    {IDC_OPTION_DELAY, OnDelayEdited},         {IDOK, OnOk},
    {IDCANCEL, OnCancel},                      {IDC_HELP_BUTTON, OnHelp},
};
const CommandMap kOptionCommandMap = {MAP_SIZE(kOptionCommands), kOptionCommands};

const MessageMapEntry kOptionMessages[] = {{WM_INITDIALOG, OnInit}};
const MessageMap kOptionMessageMap = {MAP_SIZE(kOptionMessages), kOptionMessages, kFallbackNone, &kOptionCommandMap};

INT_PTR CALLBACK OptionsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return DispatchMessageMap(kOptionMessageMap, dialog, message, wParam, lParam);
}

}  // namespace

LRESULT OnOptionsCommand(HWND window, int, int, LPARAM) {
    DialogBoxParamA(Shell.instance, "DIALOGOPTION", window, OptionsProc, 0);
    return 0;
}
