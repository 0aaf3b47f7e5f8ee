// The help: Help in a dialog, and Help > Help Topics, open the help file
// "VHELP.HLP" in the HTML Help viewer at that dialog's topic; without the
// file the reader says so and goes on. The read-me opens formatted in
// WordPad.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "help_topics.h"
#include "reader_session.h"
#include "window_driver.h"
#include "command_ids.h"

namespace {

const char kViewerClass[] = "HH Parent";   // the HTML Help viewer's frame

class Help : public ReaderSession {
protected:
    HWND Start(ReaderFolder& folder) {
        PrepareQuietStart(folder);
        return ReaderSession::Start(folder);
    }
    // Opens a dialog by its command and presses its Help button.
    HWND PressHelpIn(int command, const char* caption) {
        HWND dialog = OpenDialog(command, caption, kReaderDialogClass);
        if (dialog) PressButton(dialog, 9);
        return dialog;
    }
};

std::string TopicCaption(int topic) { return std::string(kHelpCaption) + " - " + FindHelpTopic(topic)->title; }

struct HelpCase {
    int command;
    const char* dialogCaption;   // null: the command itself asks for help
    int topic;
};

TEST_F(Help, EachHelpOpensTheViewerAtItsTopic) {
    ReaderFolder folder("vellora-help");
    ASSERT_NE(Start(folder), nullptr);
    const HelpCase cases[] = {
        {kCommandOptions, "Vellora - Options", 1003},
        {kCommandHelpTopics, nullptr, 1000},
        {kCommandJumpToChapter, "Vellora - Qur'an Chapters ( Surahs )", 1013},
        {kCommandJumpToUnderline, "Vellora - Underlines", 1018},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.topic);
        HWND dialog = 0;
        if (c.dialogCaption) {
            dialog = PressHelpIn(c.command, c.dialogCaption);
            ASSERT_NE(dialog, nullptr);
        } else {
            PostCommand(main, c.command);
        }
        // The reader opens the number's page and names it in the viewer's
        // caption; without an HTML engine (no Gecko) Wine shows no page text.
        HWND viewer = WaitForDialog(nullptr, kViewerClass, 20000);
        ASSERT_NE(viewer, nullptr) << "no viewer";
        EXPECT_TRUE(WaitForCaption(viewer, TopicCaption(c.topic), 10000)) << WindowText(viewer);
        EXPECT_EQ(WaitForBox(kReaderTitle, 0), nullptr) << "no message";
        if (c.topic == 1003) SaveXScreenshot(UnixOutput("help-options.png"));
        PostMessageA(viewer, WM_CLOSE, 0, 0);
        EXPECT_TRUE(WaitForWindowGone(viewer, 5000));
        if (dialog) AnswerBox(dialog, IDCANCEL);
    }
}

// The viewer's window type would put it partly past the right edge of an
// 800 x 600 screen; the reader brings it wholly onto the screen.
TEST_F(Help, TheViewerLiesWhollyOnTheScreen) {
    ReaderFolder folder("vellora-help-place");
    ASSERT_NE(Start(folder), nullptr);
    PostCommand(main, kCommandHelpTopics);
    HWND viewer = WaitForDialog(nullptr, kViewerClass, 20000);
    ASSERT_NE(viewer, nullptr) << "no viewer";
    ASSERT_TRUE(WaitForCaption(viewer, TopicCaption(1000), 10000));
    const RECT screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    ASSERT_EQ(screen.right, 800);
    ASSERT_EQ(screen.bottom, 600);
    RECT frame = {};
    auto onScreen = [&] {
        return GetWindowRect(viewer, &frame) && frame.left >= screen.left && frame.top >= screen.top &&
               frame.right <= screen.right && frame.bottom <= screen.bottom;
    };
    EXPECT_TRUE(WaitUntil(onScreen, 10000)) << frame.left << "," << frame.top << " - " << frame.right << ","
                                            << frame.bottom;
    EXPECT_GT(frame.right - frame.left, 300) << "still a usable width";
    EXPECT_GT(frame.bottom - frame.top, 200) << "still a usable height";
    EXPECT_TRUE(IsWindowVisible(viewer));
    SaveXScreenshot(UnixOutput("help-on-screen.png"));
    PostMessageA(viewer, WM_CLOSE, 0, 0);
    EXPECT_TRUE(WaitForWindowGone(viewer, 5000));
}

TEST_F(Help, AMissingHelpFileIsReportedAndTheReaderGoesOn) {
    ReaderFolder folder("vellora-no-help");
    folder.Remove("VHELP.HLP");
    ASSERT_NE(Start(folder), nullptr);
    const std::string expected = "Unable to open a file:\n " + folder.File("VHELP.HLP");

    PostCommand(main, kCommandHelpTopics);
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), expected);
    AnswerBox(box);

    // From a dialog too; the box stands over the dialog, which stays open.
    HWND dialog = PressHelpIn(kCommandOptions, "Vellora - Options");
    ASSERT_NE(dialog, nullptr);
    box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box), expected);
    EXPECT_EQ(GetWindow(box, GW_OWNER), dialog);
    AnswerBox(box);
    EXPECT_TRUE(IsWindowVisible(dialog));
    AnswerBox(dialog, IDCANCEL);

    EXPECT_EQ(WaitForDialog(nullptr, kViewerClass, 0), nullptr);
    EXPECT_EQ(WaitForExit(&reader, 0), -1) << "still running";
    // The reader still answers its commands.
    HWND chapters = OpenDialog(kCommandJumpToChapter, "Vellora - Qur'an Chapters ( Surahs )", kReaderDialogClass);
    ASSERT_NE(chapters, nullptr);
    AnswerBox(chapters, IDCANCEL);
}

// WordPad's text window: a rich edit control, whichever version.
HWND RichEditOf(HWND frame) {
    HWND found = 0;
    EnumChildWindows(
        frame,
        [](HWND child, LPARAM result) {
            char name[64];
            GetClassNameA(child, name, sizeof name);
            if (_strnicmp(name, "RichEdit", 8) != 0) return TRUE;
            *(HWND*)result = child;
            return FALSE;
        },
        (LPARAM)&found);
    return found;
}

TEST(Readme, WordPadShowsItFormatted) {
    ReaderFolder folder("vellora-readme");
    char windows[MAX_PATH];
    GetWindowsDirectoryA(windows, sizeof windows);
    std::string wordpad = std::string(windows, 2) + "\\Program Files\\Windows NT\\Accessories\\wordpad.exe";
    DrivenProgram pad;   // ends WordPad however the test ends
    ASSERT_TRUE(StartProgram(wordpad, folder.Path(), &pad, "\"" + folder.File("readme.wri") + "\""));
    HWND frame = WaitForWindow(nullptr, "readme.wri - Wine Wordpad", 30000, &pad);
    ASSERT_NE(frame, nullptr);
    HWND text = RichEditOf(frame);
    ASSERT_NE(text, nullptr);
    std::string shown = WindowText(text);
    EXPECT_EQ(shown.rfind("Vellora (Holy Qur'an) - Read me", 0), 0u) << shown.substr(0, 80);
    EXPECT_EQ(shown.find("\\rtf"), std::string::npos) << "read as Rich Text, not shown as its source";
    EXPECT_NE(shown.find("CC-BY-4.0"), std::string::npos);

    ASSERT_TRUE(WaitForPainted(frame, 10000));
    const std::string shot = UnixOutput("readme-wordpad.png");
    ASSERT_TRUE(SaveXScreenshot(shot));
    RECT area;
    GetWindowRect(text, &area);
    // The heading is big and bold: OCR reads it from the first lines only.
    std::string heading = ReadTextInPicture(shot, area.left, area.top, area.right - area.left, 50);
    EXPECT_NE(heading.find("Vellora"), std::string::npos) << heading;
    EXPECT_NE(heading.find("Read me"), std::string::npos) << heading;
    PostMessageA(frame, WM_CLOSE, 0, 0);
    WaitForExit(&pad, 10000);
}

}  // namespace
