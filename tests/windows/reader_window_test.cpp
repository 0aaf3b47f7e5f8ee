// The reader without its translations: the start-up message, then the end.
#include <gtest/gtest.h>

#include <string>

#include "reader_folder.h"
#include "window_driver.h"

namespace {

TEST(ReaderWindow, MissingTranslationGivesTheMessageAndExits) {
    ReaderFolder folder("vellora-noqtext");
    for (const char* name : {"engtext.tx_", "fratext.tx_", "arabtext.tx_"}) folder.Remove(std::string("qtext\\") + name);
    folder.SetSettingsInt(kBeginningSound, 0);
    DrivenProgram reader;
    ASSERT_TRUE(StartProgram(folder.File("vellora.exe"), folder.Path(), &reader));
    HWND box = WaitForWindow("#32770", kReaderTitle, 30000, &reader);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(MessageBoxText(box),
              "Error while opening or reading from Vellora file.\nIf you were replaced/changed *._tx file from the "
              "QTEXT dir. then move it back.\nProgram will exit.");
    PressButton(box, IDOK);
    EXPECT_GE(WaitForExit(&reader, 15000), 0) << "the reader ends after the message";
    EXPECT_EQ(FindWindowA(kReaderTitle, kReaderTitle), nullptr);
    StopProgram(&reader);
}

}  // namespace
