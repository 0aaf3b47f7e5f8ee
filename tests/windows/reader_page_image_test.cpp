// The page-image dialog through the reader's windows: a new page picture
// and a colour mode show in the book and survive a restart; a picture of
// the wrong size is refused. Runs on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "book_on_screen.h"
#include "reader_session.h"
#include "window_driver.h"
#include "command_ids.h"

namespace {

enum { kFileName = 201, kLoad = 202, kGreyScale = 204 };
const size_t kColourModesOffset = 1529;   // page picture, first-page picture

// A 24-bit bitmap file of one colour.
std::string SolidBitmap(int width, int height, uint8_t red, uint8_t green, uint8_t blue) {
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and gets 16.
    // The widths used here, 396 and 100, give 1188 and 300 and need no padding.
    int stride = (width * 3 + 3) / 4 * 4;
    // 54 bytes are the 14-byte file header and the 40-byte info header. Filling with zeros also
    // sets the fields not written below, among them the compression, where 0 means uncompressed.
    std::string file(54 + (size_t)stride * height, '\0');
    // Copied with memcpy because several fields, such as the size at offset 2, are not aligned for
    // a direct 32-bit store.
    auto put32 = [&](size_t at, uint32_t v) { memcpy(&file[at], &v, 4); };
    auto put16 = [&](size_t at, uint16_t v) { memcpy(&file[at], &v, 2); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, (uint32_t)file.size());
    put32(10, 54);
    put32(14, 40);
    put32(18, (uint32_t)width);
    // A positive height means the rows are stored from the bottom up, which makes no difference to
    // a picture of one colour.
    put32(22, (uint32_t)height);
    put16(26, 1);
    put16(28, 24);
    put32(34, (uint32_t)stride * height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            size_t at = 54 + (size_t)y * stride + x * 3;
            // A 24-bit bitmap stores each pixel as blue, green, red.
            file[at] = (char)blue;
            file[at + 1] = (char)green;
            file[at + 2] = (char)red;
        }
    return file;
}

// Share of the right page's pixels that pass the test.
double ShareOnPage(HWND main, bool (*test)(unsigned)) {
    std::vector<unsigned> pixels = ScreenArea(PageTextArea(main, true));
    int count = 0;
    for (unsigned c : pixels) count += test(c) ? 1 : 0;
    // An empty area counts as 0 and avoids a division by zero.
    return pixels.empty() ? 0 : (double)count / pixels.size();
}

// 0xC8FFC8 is red 200, green 255, blue 200, the colour given to SolidBitmap below; the two must
// change together.
bool IsPaleGreen(unsigned c) { return c == 0xC8FFC8; }
bool IsGreyOrInk(unsigned c) {
    PixelColour p(c);
    // Equal components cover black and white as well as grey, so the text counts along with the
    // paper.
    return p.r == p.g && p.g == p.b;
}

class ReaderPageImage : public ReaderSession {
protected:
    HWND OpenPageImage() { return OpenDialog(kCommandPageImage, "Vellora - New animation page", kReaderDialogClass); }
};

TEST_F(ReaderPageImage, NewPictureAndColourModeShowAndSurviveARestart) {
    ReaderFolder folder("vellora-page-image");
    PrepareQuietStart(folder, 10);
    folder.Write("green.bmp", SolidBitmap(396, 516, 200, 255, 200));
    folder.Write("small.bmp", SolidBitmap(100, 100, 200, 255, 200));
    {
        ASSERT_NE(Start(folder), nullptr);
        EXPECT_LT(ShareOnPage(main, IsPaleGreen), 0.01);

        // A picture of the wrong size is refused; nothing changes.
        HWND dialog = OpenPageImage();
        ASSERT_NE(dialog, nullptr);
        std::string before = ControlText(dialog, kFileName);
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kLoad, BN_CLICKED), 0);
        ASSERT_TRUE(ChooseFile(reader, "Open", folder.File("small.bmp")));
        HWND box = WaitForBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(MessageBoxText(box),
                  "Page Bitmap must be with the following dimension and BPP:\nWidth=396\nHeight=516\nBits per pixel=24");
        AnswerBox(box);
        EXPECT_EQ(ControlText(dialog, kFileName), before);

        // The new picture: the pages show it after OK.
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(kLoad, BN_CLICKED), 0);
        ASSERT_TRUE(ChooseFile(reader, "Open", folder.File("green.bmp")));
        WaitForControlText(dialog, kFileName, "green.bmp", 3000);
        EXPECT_EQ(ControlText(dialog, kFileName), "green.bmp");
        ASSERT_TRUE(AnswerAndRepaint(dialog, IDOK));
        EXPECT_GT(ShareOnPage(main, IsPaleGreen), 0.5) << "the pages show the new picture";

        // Grey scale for the page picture.
        dialog = OpenPageImage();
        ASSERT_NE(dialog, nullptr);
        SendMessageA(GetDlgItem(dialog, kGreyScale), BM_CLICK, 0, 0);
        ASSERT_TRUE(AnswerAndRepaint(dialog, IDOK));
        SaveXScreenshot(UnixOutput("page-image-grey.png"));
        EXPECT_LT(ShareOnPage(main, IsPaleGreen), 0.01);
        EXPECT_GT(ShareOnPage(main, IsGreyOrInk), 0.95) << "the pages in grey";

        EXPECT_EQ(Close(), 0);
    }
    std::string cfg = folder.Read("vellora.cfg");
    EXPECT_EQ(std::string(cfg.c_str() + kPageImage), "green.bmp");
    EXPECT_EQ(cfg[kColourModesOffset], 1) << "grey scale kept for the page picture";

    ASSERT_NE(Start(folder), nullptr);
    EXPECT_GT(ShareOnPage(main, IsGreyOrInk), 0.95) << "grey pages after the restart";
    EXPECT_EQ(Close(), 0);
}

}  // namespace
