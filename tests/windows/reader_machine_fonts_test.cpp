// The reader's pages do not change with the fonts the machine has: the
// shipped spread (English beside the Arabic) on a machine as the tests make
// it, and on one that also has the Arabic fonts common on Linux desktops
// (Noto Naskh Arabic with Noto Sans, KACST, Scheherazade, Amiri, unpacked
// from Debian's packages by tools/fonts/fetch-fonts.sh), are the same pixel
// for pixel.
//
// Wine builds each process's list of the machine's fonts from fontconfig, so
// a process started with FONTCONFIG_FILE naming a configuration that adds
// the folder of those fonts sees them as installed, while the machine and
// every other process stay as they are. (Fonts put into the prefix's
// windows\Fonts folder are found by name, but Wine never picks them for a
// font that names no face.)
#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>
#include <vector>

#include "book_on_screen.h"
#include "reader_session.h"
#include "window_driver.h"

namespace {

const char kWine[] = "/usr/lib/wine/wine64";
const std::string kDesktopFonts = std::string("FONTCONFIG_FILE=") + VELLORA_DESKTOP_FONTCONFIG;
const int kBookWidth = 792, kBookHeight = 516;

// Runs a Windows program from a Unix shell in unixFolder, so that the
// environment given (VAR=value ...) reaches that process alone. Waits for
// it to end unless inBackground.
bool RunWithEnvironment(const std::string& unixFolder, const std::string& environment, const std::string& program,
                        bool inBackground, int timeoutMs = 60000) {
    std::string run = "cd '" + unixFolder + "' && " + environment + " " + kWine + " " + program +
                      " </dev/null >/dev/null 2>&1";
    return RunUnixCommand(inBackground ? "(" + run + " &)" : run, timeoutMs) == 0;
}

std::string ReadUnixFile(const std::string& unixPath) {
    std::ifstream in(WindowsPathOfUnix(unixPath), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The face the system gives the Arabic page font that names none.
std::string SystemArabicFace(const std::string& environment) {
    std::string answer = UnixOutput("machine-font-probe.txt");
    DeleteFileA(WindowsPathOfUnix(answer).c_str());
    if (!RunWithEnvironment(VELLORA_TEST_OUTPUT_UNIX, environment, std::string(MACHINE_FONT_PROBE) + " " + answer,
                            false))
        return "(the probe did not run)";
    return ReadUnixFile(answer);
}

class ReaderMachineFonts : public ReaderSession {
protected:
    // The open book of the shipped settings as the screen shows it, from a
    // reader started with environment, once it stands still; a screenshot
    // is kept as <name>.png.
    std::vector<unsigned> ShippedSpread(const std::string& name, const std::string& environment) {
        ReaderFolder folder(name, WindowsPathOfUnix(VELLORA_TEST_OUTPUT_UNIX));
        EXPECT_TRUE(RunWithEnvironment(UnixOutput(name), environment, "vellora.exe", true));
        if (!Attach()) {
            ADD_FAILURE() << "the reader did not show its window (" << name << ")";
            return {};
        }
        POINT corner = BookCorner(main);
        RECT book = {corner.x, corner.y, corner.x + kBookWidth, corner.y + kBookHeight};
        std::vector<unsigned> pixels = StillScreenArea(book, 20000);
        SaveXScreenshot(UnixOutput(name + ".png"));
        EXPECT_EQ(Close(), 0) << name;
        return pixels;
    }
};

int CountInk(const std::vector<unsigned>& pixels) {
    int count = 0;
    for (unsigned c : pixels) count += IsInk(c) ? 1 : 0;
    return count;
}

// Without it the next test could not fail: the desktop's fonts do change
// the face the system gives a font that names none.
TEST_F(ReaderMachineFonts, TheDesktopsArabicFontsChangeTheSystemsChoice) {
    EXPECT_EQ(SystemArabicFace(""), "DejaVu Sans");
    std::string desktop = SystemArabicFace(kDesktopFonts);
    EXPECT_NE(desktop, "DejaVu Sans");
    EXPECT_NE(desktop, "");
}

TEST_F(ReaderMachineFonts, ThePagesStayTheSameWithTheDesktopsArabicFonts) {
    std::vector<unsigned> plain = ShippedSpread("machine-fonts-plain", "");
    std::vector<unsigned> desktop = ShippedSpread("machine-fonts-desktop", kDesktopFonts);
    const size_t size = (size_t)kBookWidth * kBookHeight;
    ASSERT_EQ(plain.size(), size) << "the plain spread never stood still";
    ASSERT_EQ(desktop.size(), size) << "the spread with the desktop's fonts never stood still";
    EXPECT_GT(CountInk(plain), 10000) << "both pages hold text";
    int differing = 0, firstX = -1, firstY = -1;
    for (size_t i = 0; i < size; i++)
        if (plain[i] != desktop[i] && differing++ == 0) {
            firstX = (int)(i % kBookWidth);
            firstY = (int)(i / kBookWidth);
        }
    EXPECT_EQ(differing, 0) << "pixels differ, the first at (" << firstX << ", " << firstY
                            << ") of the book; see machine-fonts-plain.png and machine-fonts-desktop.png in "
                            << VELLORA_TEST_OUTPUT_UNIX;
}

}  // namespace
