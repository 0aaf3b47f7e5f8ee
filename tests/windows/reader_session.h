// The fixture of the tests that drive the reader: one reader at a time,
// started from a copy of the program folder and waited for until its book
// is painted, and closed as a user closes it (ended by force if it will not)
// however the test ends, so that no reader outlives its test.
#pragma once
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "reader_folder.h"
#include "window_driver.h"

class ReaderSession : public ::testing::Test {
protected:
    void TearDown() override { End(); }

    // No opening cue (it holds the start for seconds); the spread at page
    // when one is given.
    static void PrepareQuietStart(const ReaderFolder& folder, int page = -1) {
        folder.SetSettingsInt(kBeginningSound, 0);
        if (page < 0) return;
        folder.SetSettingsInt(kCurrentPage, page);
        folder.SetSettingsInt(kPreviousPage, page);
    }

    // Starts the reader (ending the one before, if any) and returns its main
    // window once it shows and is painted; null if it ends or never shows.
    // A message box on the way fails the test; it is answered so that the
    // start goes on.
    HWND Start(const ReaderFolder& folder) { return StartIn(folder.Path(), nullptr); }
    // The same, answering OK to every message box on the way; their texts
    // are collected in order.
    HWND StartAnswering(const ReaderFolder& folder, std::vector<std::string>* messages) {
        return StartIn(folder.Path(), messages);
    }
    HWND StartIn(const std::string& folder, std::vector<std::string>* messages) {
        End();
        if (!StartProgram(folder + "\\vellora.exe", folder, &reader)) return 0;
        main = WaitForMain(messages, 60000);
        if (main) {
            EXPECT_TRUE(WaitForPainted(main, 30000)) << "the reader's window was never painted";
        }
        return main;
    }

    // Takes over a reader started some other way (a desktop, a shell) once
    // its window shows and is painted.
    HWND Attach(int timeoutMs = 60000) {
        End();
        HWND found = WaitForWindow(kReaderTitle, kReaderTitle, timeoutMs);
        if (!found || !AttachToWindowProcess(found, &reader)) return 0;
        main = found;
        EXPECT_TRUE(WaitForPainted(main, 30000)) << "the reader's window was never painted";
        return main;
    }

    // Closes the reader through its window and returns its exit code, or -1
    // if it has not ended within timeoutMs. The question about unsaved
    // underlines is answered No, any other box OK; a box fails the test
    // unless messages collects its text.
    long Close(std::vector<std::string>* messages = nullptr, int timeoutMs = 30000) {
        if (!HasEnded(reader) && main) PostMessageA(main, WM_CLOSE, 0, 0);
        // The boxes looked for every tenth of a second; the end at once.
        WaitUntil(
            [&] {
                if (AnswerAnyBox(messages, "at the close")) return false;
                return !reader.running || WaitForSingleObject(reader.process.hProcess, 100) == WAIT_OBJECT_0;
            },
            timeoutMs, 0);
        return WaitForExit(&reader, 0);
    }

    // Ends the run however it stands: closed if it will close, else by force.
    void End() {
        if (!HasEnded(reader) && main) {
            std::vector<std::string> ignored;
            Close(&ignored, 10000);
        }
        StopProgram(&reader);
        main = 0;
        keyboardGiven_ = false;
    }

    // A window of the reader by its caption (and class), once it shows.
    HWND WaitForDialog(const char* caption, const char* className = nullptr, int timeoutMs = 15000) {
        return WaitForWindow(className, caption, timeoutMs, &reader);
    }
    // Runs a command of the main window and waits for the window it opens.
    HWND OpenDialog(int command, const char* caption, const char* className = nullptr) {
        PostCommand(main, command);
        return WaitForDialog(caption, className);
    }
    HWND WaitForBox(const char* caption = kReaderTitle, int timeoutMs = 30000) {
        return WaitForMessageBox(reader, caption, timeoutMs);
    }
    // Presses a button of a dialog and waits until the dialog is gone and
    // the main window painted again: what the button set off (a new layout,
    // a reload) is on the screen.
    bool AnswerAndRepaint(HWND dialog, int button = IDOK) {
        return AnswerBox(dialog, button, 60000) && WaitForPainted(main, 30000);
    }

    // Types keys (xdotool's names, "ctrl+n") into the reader's window. Without
    // a window manager the X display gives no window the keyboard until one
    // is clicked: the first call clicks the main window's caption, as a user
    // brings a window to the front.
    bool TypeKeys(const std::string& keys) {
        return GiveKeyboard() && RunUnixCommand("/usr/bin/xdotool key " + keys, 10000) == 0;
    }
    bool GiveKeyboard() {
        if (keyboardGiven_) return true;
        RECT frame;
        if (!GetWindowRect(main, &frame)) return false;
        int x = (frame.left + frame.right) / 2;
        int y = frame.top + GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
        keyboardGiven_ =
            RunUnixCommand("/usr/bin/xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1",
                           10000) == 0;
        return keyboardGiven_;
    }

    DrivenProgram reader;
    HWND main = 0;

private:
    bool keyboardGiven_ = false;

    HWND WaitForMain(std::vector<std::string>* messages, int timeoutMs) {
        HWND found = 0;
        WaitUntil(
            [&] {
                if (AnswerAnyBox(messages, "at the start")) return false;
                found = WaitForWindow(kReaderTitle, kReaderTitle, 0, &reader);
                return found || HasEnded(reader);
            },
            timeoutMs, 100);
        return found;
    }

    // Answers a message box of the reader if one shows (No to a question,
    // else OK); whether one showed.
    bool AnswerAnyBox(std::vector<std::string>* messages, const char* when) {
        HWND box = WaitForWindow("#32770", nullptr, 0, &reader);
        if (!box) return false;
        std::string text = MessageBoxText(box);
        if (messages)
            messages->push_back(text);
        else
            ADD_FAILURE() << "a message " << when << ": " << text;
        AnswerBox(box, WindowText(box) == "Question" ? IDNO : IDOK);
        return true;
    }
};
