// The reader without its translations: the start-up message, then the end;
// and the caption symbols its title bar is drawn with.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "reader_session.h"
#include "window_driver.h"

namespace {

class ReaderWindow : public ReaderSession {};

TEST_F(ReaderWindow, MissingTranslationGivesTheMessageAndExits) {
    ReaderFolder folder("vellora-noqtext");
    for (auto& entry : std::filesystem::directory_iterator(folder.File("qtext")))
        if (entry.path().extension() == ".tx_") folder.Remove(std::string("qtext\\") + entry.path().filename().string());
    PrepareQuietStart(folder);
    ASSERT_TRUE(StartProgram(folder.File("vellora.exe"), folder.Path(), &reader));
    HWND box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box),
              "Error while opening or reading from Vellora file.\nIf you were replaced/changed *._tx file from the "
              "QTEXT dir. then move it back.\nProgram will exit.");
    PressButton(box, IDOK);
    EXPECT_GE(WaitForExit(&reader, 15000), 0) << "the reader ends after the message";
    EXPECT_EQ(FindWindowA(kReaderTitle, kReaderTitle), nullptr);
}

int CALLBACK NoteFontFound(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
    *(bool*)found = true;
    return 0;
}

// Wine draws the caption buttons with the Marlett symbol font: without it the
// title bar shows the letters "0 1 r" instead of its buttons.
TEST_F(ReaderWindow, CaptionButtonFontIsThere) {
    HDC screen = GetDC(0);
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    strcpy(wanted.lfFaceName, "Marlett");
    bool found = false;
    EnumFontFamiliesExA(screen, &wanted, NoteFontFound, (LPARAM)&found, 0);
    ReleaseDC(0, screen);
    EXPECT_TRUE(found);
}

}  // namespace
