// Printing through the reader's windows onto a Wine PostScript printer whose
// port is a file; ghostscript turns the output into pictures, whose page
// numbers and words are read back with OCR. Runs on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <winspool.h>

#include <ctype.h>
#include <limits.h>
#include <math.h>
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <algorithm>
#include <string>
#include <vector>

#include "book_on_screen.h"
#include "file_printer.h"
#include "ink_match.h"
#include "reader_session.h"
#include "window_driver.h"
#include "command_ids.h"

namespace {

enum {
    kAll = 112, kChapter = 113, kRightPage = 114, kLeftPage = 116, kMultiply = 121, kOneBit = 130, kTwentyFourBit = 131,
    kCustom = 103, kComputeSize = 101, kLeftMargin = 104, kTopMargin = 105, kRightMargin = 106, kBottomMargin = 107,
    kPrintPages = 126, kAbortStatus = 500, kCopiesField = 1154, kCollateBox = 1041,   // the system print dialog's
};
const char kPrinter[] = "Vellora Test Printer";
const char kSetupCaption[] = "Vellora - Page Setup / Print";

std::string OutputFile() { return UnixOutput("printed.ps"); }

const char kOneSidePrinter[] = "Vellora Test Printer 1";

void RemoveTestPrinter() {
    RemoveFilePrinter(kPrinter);
    RemoveFilePrinter(kOneSidePrinter);
}

// The default printer, writing to OutputFile(); both sides unless told.
bool InstallTestPrinter(bool bothSides = true) {
    RemoveTestPrinter();
    return InstallFilePrinter(bothSides ? kPrinter : kOneSidePrinter, OutputFile(), bothSides);
}

// A printed sheet side as ghostscript draws it.
struct Sheet {
    std::string file;   // Unix path of the PPM
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    unsigned At(int x, int y) const {
        const unsigned char* p = &rgb[(size_t)(y * width + x) * 3];
        return (unsigned)p[0] << 16 | p[1] << 8 | p[2];
    }
};

bool ReadPpm(const std::string& unixPath, Sheet* sheet) {
    std::ifstream in(WindowsPathOfUnix(unixPath), std::ios::binary);
    std::string magic;
    int maximum;
    if (!(in >> magic) || magic != "P6") return false;
    in >> std::ws;
    while (in.peek() == '#') {   // ghostscript names itself in a comment
        std::string comment;
        std::getline(in, comment);
    }
    if (!(in >> sheet->width >> sheet->height >> maximum)) return false;
    in.get();
    sheet->rgb.resize((size_t)sheet->width * sheet->height * 3);
    in.read((char*)sheet->rgb.data(), (std::streamsize)sheet->rgb.size());
    sheet->file = unixPath;
    return (size_t)in.gcount() == sheet->rgb.size();
}

// The sides of the output at the given resolution.
std::vector<Sheet> ReadOutput(const std::string& name, int dpi) {
    std::vector<Sheet> sheets;
    std::string pattern = UnixOutput(name + "-%d.ppm");
    for (int i = 1; i < 100; i++) std::filesystem::remove(WindowsPathOfUnix(UnixOutput(name + "-" + std::to_string(i) + ".ppm")));
    if (RunUnixCommand("/usr/bin/gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=ppmraw -r" + std::to_string(dpi) +
                           " -sOutputFile=" + pattern + " " + OutputFile(),
                       120000) != 0)
        return sheets;
    for (int i = 1;; i++) {
        Sheet sheet;
        if (!ReadPpm(UnixOutput(name + "-" + std::to_string(i) + ".ppm"), &sheet)) break;
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

// The page number "-- n --" of a page printed into a slot, read by drawing
// every candidate with the reader's page number font and keeping the one
// whose ink matches the printed pixels at the number's place (each page
// pixel sampled at its middle); -1 when none matches well. The glyphs are
// too small for OCR to tell 3 from 5 reliably.
const int kPageWidth = 396, kPageHeight = 516;
const int kNumberX = 28 + 155, kNumberY = 29 + 460;   // text origin + number offset
const int kNumberBoxWidth = 96, kLastCandidate = 3199;

struct NumberMasks {
    int rows = 0;
    std::vector<std::vector<bool>> ink;   // per candidate, rows x kNumberBoxWidth
};

// All candidates are drawn into one picture, one below the other.
const NumberMasks& CandidateMasks() {
    static NumberMasks masks;
    if (!masks.ink.empty()) return masks;
    const int candidates = kLastCandidate + 1, pitch = 20;
    HFONT font = CreateFontA(15, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, FF_SWISS, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = kNumberBoxWidth;
    info.bmiHeader.biHeight = -candidates * pitch;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap), oldFont = SelectObject(dc, font);
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    masks.rows = metrics.tmAscent < pitch ? metrics.tmAscent : pitch;   // digits and dashes stand on the baseline
    RECT all = {0, 0, kNumberBoxWidth, candidates * pitch};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (int n = 0; n < candidates; n++) {
        char text[32];
        int length = snprintf(text, sizeof text, "-- %d --", n);
        TextOutA(dc, 0, n * pitch, text, length);
    }
    GdiFlush();
    for (int n = 0; n < candidates; n++) {
        std::vector<bool> mask((size_t)masks.rows * kNumberBoxWidth);
        const unsigned char* top = (const unsigned char*)bits + (size_t)n * pitch * kNumberBoxWidth * 4;
        for (size_t i = 0; i < mask.size(); i++) mask[i] = top[i * 4] + top[i * 4 + 1] + top[i * 4 + 2] < 3 * 128;
        masks.ink.push_back(std::move(mask));
    }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteObject(font);
    DeleteDC(dc);
    return masks;
}

// The slot is given in the sheet's pixels, exactly: a stroke of the number
// may be only one or two sheet pixels wide.
int PageNumberAt(const Sheet& sheet, double x, double y, double width, double height) {
    const NumberMasks& masks = CandidateMasks();
    std::vector<bool> printed((size_t)masks.rows * kNumberBoxWidth);
    for (int r = 0; r < masks.rows; r++)
        for (int c = 0; c < kNumberBoxWidth; c++) {
            int px = (int)floor(x + (kNumberX + c + 0.5) * width / kPageWidth);
            int py = (int)floor(y + (kNumberY + r + 0.5) * height / kPageHeight);
            if (px < 0 || py < 0 || px >= sheet.width || py >= sheet.height) return -1;
            unsigned colour = sheet.At(px, py);
            printed[(size_t)r * kNumberBoxWidth + c] = (colour >> 16 & 255) + (colour >> 8 & 255) + (colour & 255) < 3 * 128;
        }
    int best = -1, bestMisses = INT_MAX, secondMisses = INT_MAX, bestInk = 0;
    for (int n = 0; n <= kLastCandidate; n++) {
        const std::vector<bool>& mask = masks.ink[n];
        int misses = 0, ink = 0;
        for (size_t i = 0; i < mask.size(); i++) {
            misses += mask[i] != printed[i];
            ink += mask[i];
        }
        if (misses < bestMisses) {
            secondMisses = bestMisses;
            best = n, bestMisses = misses, bestInk = ink;
        } else if (misses < secondMisses) {
            secondMisses = misses;
        }
    }
    // A clear winner that covers most of its own ink.
    if (bestMisses * 5 > bestInk || secondMisses == bestMisses) return -1;
    return best;
}

class ReaderPrint : public ReaderSession {
protected:
    void SetUp() override {
        std::filesystem::remove(WindowsPathOfUnix(OutputFile()));
    }

    HWND Start(ReaderFolder& folder, int page) {
        PrepareQuietStart(folder, page);
        folder.SetSettingsInt(kPageAnimation, 0);
        return ReaderSession::Start(folder);
    }

    // The page setup dialog, set by clicking its buttons and typing into its
    // fields, then OK.
    HWND OpenSetup() { return OpenDialog(kCommandPrintSetup, kSetupCaption, kReaderDialogClass); }
    static void Click(HWND dialog, int id) {
        SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    }
    static void SetCheck(HWND dialog, int id, bool on) {
        if ((SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED) != on) Click(dialog, id);
    }
    void CloseSetup(HWND dialog) { AnswerBox(dialog, IDOK); }

    // Runs a print job through the system print dialog; the output's size,
    // or 0 when nothing came out.
    long long Print(int copies = 1, bool collate = false) {
        std::filesystem::remove(WindowsPathOfUnix(OutputFile()));
        PostCommand(main, kCommandPrint);
        HWND dialog = WaitForDialog("Print", "#32770");
        if (!dialog || !WaitForPainted(dialog, 10000)) return 0;
        if (copies != 1) {
            SetControlText(dialog, kCopiesField, std::to_string(copies));
            // Clicked as a user does, so that the dialog hears of it.
            if ((SendDlgItemMessageA(dialog, kCollateBox, BM_GETCHECK, 0, 0) == BST_CHECKED) != collate)
                SendDlgItemMessageA(dialog, kCollateBox, BM_CLICK, 0, 0);
        }
        AnswerBox(dialog, IDOK);
        return WaitForOutput();
    }
    // The job has ended (the reader enabled again, its abort dialog gone)
    // and the file has stopped growing.
    long long WaitForOutput() {
        std::string file = WindowsPathOfUnix(OutputFile());
        long long size = 0, last = -1;
        bool written = WaitUntil(
            [&] {
                if (!IsWindowEnabled(main) || FindWindowA(kReaderDialogClass, "Vellora - Print")) return false;
                std::error_code error;
                size = (long long)std::filesystem::file_size(file, error);
                if (error || size <= 0) return false;
                if (size == last) return true;
                last = size;
                return false;
            },
            60000, 250);
        return written ? size : 0;
    }

    // The "Print Pages:" figure of the setup for the current chapter at the
    // given spread's page, found by jumping there.
    void GoToPage(int page) {
        std::vector<unsigned> before = ScreenArea(BookArea(main));
        HWND dialog = OpenDialog(kCommandJumpToPage, "Vellora - Goto page");
        ASSERT_NE(dialog, nullptr);
        SetControlText(dialog, 101, std::to_string(page));
        AnswerBox(dialog, IDOK);
        WaitForBookChanged(main, before);
    }
};

// Right page in 24 bits, then in 1 bit: one sheet each with the page's words
// and number; the colours of the page picture, then only black and white.
TEST_F(ReaderPrint, RightPageInColourAndInBlackAndWhite) {
    ASSERT_TRUE(InstallTestPrinter());
    ReaderFolder folder("vellora-print-right");
    ASSERT_NE(Start(folder, 40), nullptr);
    std::string shot = UnixOutput("print-right-screen.png");
    ASSERT_TRUE(SaveXScreenshot(shot));
    // The words of the upper half of the right page on the screen (half
    // the page keeps the OCR short).
    std::set<std::string> shown = OcrWords(ReadTextInPicture(shot, 400, 40, 400, 240));
    ASSERT_GE(shown.size(), 8u);

    ASSERT_GT(Print(), 0);
    std::vector<Sheet> sheets = ReadOutput("right24", 100);
    ASSERT_EQ(sheets.size(), 1u);
    const Sheet& sheet = sheets[0];
    // Compute Size on letter paper: the page fills the sheet.
    EXPECT_EQ(PageNumberAt(sheet, 0, 0, sheet.width, sheet.height), 40);
    std::set<std::string> printed = OcrWords(ReadTextInPicture(sheet.file, 0, 0, sheet.width, sheet.height * 300 / 516));
    int common = 0;
    for (const std::string& w : shown) common += printed.count(w) ? 1 : 0;
    EXPECT_GE(common, (int)shown.size() / 2) << "printed words: " << printed.size();
    int coloured = 0;
    for (int y = 0; y < sheet.height; y++)
        for (int x = 0; x < sheet.width; x++) {
            unsigned c = sheet.At(x, y);
            int r = c >> 16 & 255, g = c >> 8 & 255, b = c & 255;
            coloured += abs(r - g) > 40 || abs(g - b) > 40 || abs(r - b) > 40;
        }
    EXPECT_GT(coloured, sheet.width * sheet.height / 20);

    HWND setup = OpenSetup();
    ASSERT_NE(setup, nullptr);
    Click(setup, kOneBit);
    CloseSetup(setup);
    ASSERT_GT(Print(), 0);
    sheets = ReadOutput("right1", 100);
    ASSERT_EQ(sheets.size(), 1u);
    int black = 0, other = 0;
    for (int y = 0; y < sheets[0].height; y++)
        for (int x = 0; x < sheets[0].width; x++) {
            unsigned c = sheets[0].At(x, y);
            black += c == 0;
            other += c != 0 && c != 0xFFFFFF;
        }
    EXPECT_EQ(other, 0);
    EXPECT_GT(black, 1000);
    EXPECT_EQ(PageNumberAt(sheets[0], 0, 0, sheets[0].width, sheets[0].height), 40);

    // The left page: page 41 with its own number.
    setup = OpenSetup();
    ASSERT_NE(setup, nullptr);
    Click(setup, kLeftPage);
    CloseSetup(setup);
    ASSERT_GT(Print(), 0);
    sheets = ReadOutput("left1", 100);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(PageNumberAt(sheets[0], 0, 0, sheets[0].width, sheets[0].height), 41);
}

// The page picture inside a printed sheet: the box of the sheet's non-white
// pixels, averaged down to the page's own size.
bool PrintedPage(const Sheet& sheet, std::vector<unsigned>* page) {
    int left = sheet.width, top = sheet.height, right = -1, bottom = -1;
    for (int y = 0; y < sheet.height; y++)
        for (int x = 0; x < sheet.width; x++)
            if (sheet.At(x, y) != 0xFFFFFF) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < left) return false;
    double sx = (right - left + 1) / (double)kPageWidth, sy = (bottom - top + 1) / (double)kPageHeight;
    page->assign(kPageWidth * kPageHeight, 0);
    for (int y = 0; y < kPageHeight; y++)
        for (int x = 0; x < kPageWidth; x++) {
            int x0 = left + (int)(x * sx), x1 = std::max(x0 + 1, left + (int)((x + 1) * sx));
            int y0 = top + (int)(y * sy), y1 = std::max(y0 + 1, top + (int)((y + 1) * sy));
            long sum[3] = {0, 0, 0}, count = 0;
            for (int yy = y0; yy < y1 && yy < sheet.height; yy++)
                for (int xx = x0; xx < x1 && xx < sheet.width; xx++, count++)
                    for (int c = 0; c < 3; c++) sum[c] += sheet.At(xx, yy) >> (16 - 8 * c) & 255;
            if (count) (*page)[y * kPageWidth + x] = (unsigned)(sum[0] / count << 16 | sum[1] / count << 8 | sum[2] / count);
        }
    return true;
}

// Chapter 1's exact Arabic, the left page of the first spread, printed in 24
// bits: the printout carries the glyphs of the screen, blob for blob of ink.
TEST_F(ReaderPrint, TheExactArabicPrintsTheGlyphsOnTheScreen) {
    ASSERT_TRUE(InstallTestPrinter());
    ReaderFolder folder("vellora-print-arabic");
    ASSERT_NE(Start(folder, 4), nullptr);
    const RECT leftText = {24, 101, 386, 572};   // the left page on the 800 x 600 screen, inside its border
    std::vector<unsigned> shown = StillScreenArea(leftText, 10000);
    ASSERT_FALSE(shown.empty()) << "the page never stood still";
    HWND setup = OpenSetup();
    ASSERT_NE(setup, nullptr);
    Click(setup, kLeftPage);
    Click(setup, kTwentyFourBit);
    CloseSetup(setup);
    ASSERT_GT(Print(), 0);
    std::vector<Sheet> sheets = ReadOutput("arabic24", 150);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(PageNumberAt(sheets[0], 0, 0, sheets[0].width, sheets[0].height), 5);
    std::vector<unsigned> printed;
    ASSERT_TRUE(PrintedPage(sheets[0], &printed));

    RECT whole = {0, 0, kPageWidth, kPageHeight};
    InkPicture screen = ScreenInk(shown, leftText, kCoreInk), faintScreen = ScreenInk(shown, leftText, kFaintInk);
    InkPicture page = ScreenInk(printed, whole, kCoreInk), faintPage = ScreenInk(printed, whole, kFaintInk);
    int sx = 0, sy = 0;   // where the screen's text lies on the printed page
    Align(screen, page, -40, 40, -40, 40, &sx, &sy);
    RECT all = {0, 0, screen.width, screen.height};
    const int kSmallestBlob = 3;
    const double kCovered = 0.75;
    int blobs = 0;
    for (const Component& c : Components(screen, faintPage, sx, sy, all)) {
        if (c.size < kSmallestBlob) continue;
        blobs++;
        EXPECT_GE(c.covered, kCovered * c.size) << "ink on the screen at " << c.x + leftText.left << ","
                                                 << c.y + leftText.top << " (" << c.size << " pixels) not printed";
    }
    EXPECT_GT(blobs, 100) << "chapter 1's letters and marks";
    RECT text = {std::max(0, sx), std::max(0, sy), std::min(kPageWidth, sx + screen.width),
                 std::min(kPageHeight, sy + screen.height)};
    int printedBlobs = 0;
    for (const Component& c : Components(page, faintScreen, -sx, -sy, text)) {
        // A blob that runs out of the compared area is the page's border.
        if (c.size < kSmallestBlob || !c.Inside(text)) continue;
        printedBlobs++;
        EXPECT_GE(c.covered, kCovered * c.size) << "printed ink at " << c.x << "," << c.y << " of the page ("
                                                 << c.size << " pixels) not on the screen";
    }
    EXPECT_GT(printedBlobs, 100);
}

// The numbers of the pages on one side, slot by slot, for a grid of
// columns x rows equal pictures from the sheet's corner.
std::vector<int> NumbersOnSide(const Sheet& sheet, int columns, int rows, double pictureWidth, double pictureHeight) {
    std::vector<int> numbers;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++)
            numbers.push_back(PageNumberAt(sheet, c * pictureWidth, r * pictureHeight, pictureWidth, pictureHeight));
    return numbers;
}

// Chapters of the shipped book (English beside the exact Arabic) at the end
// of the book, each starting a spread: 89 on pages 2980-2987, 93 on
// 3004-3007, 113 on 3060-3061.
const int kChapter89 = 2980, kChapter93 = 3004, kChapter113 = 3060;

// Several pages a side on a printer that prints both sides: four pictures a
// side, two a row; the backs ordered behind their fronts. Then the same
// chapter's rule without several pages: one sheet per page, in order.
TEST_F(ReaderPrint, CurrentChapterFourASideBothSidesAndOnePerSheet) {
    ASSERT_TRUE(InstallTestPrinter());
    ReaderFolder folder("vellora-print-chapter");
    ASSERT_NE(Start(folder, kChapter89), nullptr);
    HWND setup = OpenSetup();
    ASSERT_NE(setup, nullptr);
    Click(setup, kChapter);
    Click(setup, kOneBit);
    Click(setup, kCustom);
    SetCheck(setup, kMultiply, true);
    SetControlText(setup, kLeftMargin, "0");
    SetControlText(setup, kTopMargin, "0");
    SetControlText(setup, kRightMargin, "50");   // Bottom follows
    EXPECT_EQ(ControlText(setup, kBottomMargin), "50");
    WaitForControlText(setup, kPrintPages, "8", 3000);
    EXPECT_EQ(ControlText(setup, kPrintPages), "8");
    CloseSetup(setup);
    ASSERT_GT(Print(), 0);
    // 950 x 1238 printer pixels at 300 dpi per picture.
    std::vector<Sheet> sheets = ReadOutput("four", 200);
    ASSERT_EQ(sheets.size(), 2u);
    double w = 950 * 200 / 300.0, h = 1238 * 200 / 300.0;
    const int f = kChapter89;
    EXPECT_EQ(NumbersOnSide(sheets[0], 2, 2, w, h), (std::vector<int>{f, f + 2, f + 4, f + 6}));
    EXPECT_EQ(NumbersOnSide(sheets[1], 2, 2, w, h), (std::vector<int>{f + 3, f + 1, f + 7, f + 5}));

    GoToPage(kChapter93);
    // The lines of the open right page, for clicks after printing, once the
    // page turn has ended (the same bands twice in a row).
    RECT rightText = PageTextArea(main, true);
    std::vector<TextBand> bands = TextBands(rightText), before;
    WaitUntil(
        [&] {
            before = bands;
            bands = TextBands(rightText);
            return SameBands(bands, before);
        },
        6000, 300);
    // Rows of text only: a lone row of an italic subtitle's commas is no line.
    bands.erase(std::remove_if(bands.begin(), bands.end(), [](const TextBand& b) { return b.bottom - b.top < 5; }),
                bands.end());
    ASSERT_GE(bands.size(), 12u);
    setup = OpenSetup();
    ASSERT_NE(setup, nullptr);
    SetCheck(setup, kMultiply, false);
    Click(setup, kComputeSize);
    WaitForControlText(setup, kPrintPages, "4", 3000);
    EXPECT_EQ(ControlText(setup, kPrintPages), "4");
    CloseSetup(setup);
    ASSERT_GT(Print(), 0);
    sheets = ReadOutput("onesheet", 100);
    ASSERT_EQ(sheets.size(), 4u);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(PageNumberAt(sheets[i], 0, 0, sheets[i].width, sheets[i].height), kChapter93 + i) << i;

    // Printing, last of the chapter's short end page, leaves the line
    // positions of the open spread alone: a click on the right page still
    // marks the line under the mouse, down to its last line.
    ASSERT_TRUE(SendCommand(main, kCommandUnderlineCursor));
    for (int band : {4, (int)bands.size() - 2}) {
        POINT at = {rightText.left + 120, bands[band].Middle()};
        ScreenToClient(main, &at);
        ClickAt(main, at.x, at.y);
        WaitUntil([&] { return CountInBand(rightText, bands[band], IsBlue) > 30; }, 5000);
        EXPECT_GT(CountInBand(rightText, bands[band], IsBlue), 30) << "band " << band;
        for (int neighbour : {band - 1, band + 1})
            EXPECT_EQ(CountInBand(rightText, bands[neighbour], IsBlue), 0) << "band " << neighbour;
    }
}

// On a printer that prints one side, two collated copies repeat the range
// in order; uncollated ones repeat each sheet. Then Cancel in the abort
// dialog of a whole-book job: the job stops and nothing more is sent.
TEST_F(ReaderPrint, CopiesRepeatTheRangeAndCancelStopsTheJob) {
    ASSERT_TRUE(InstallTestPrinter(false));
    ReaderFolder folder("vellora-print-copies");
    ASSERT_NE(Start(folder, kChapter113), nullptr);
    HWND setup = OpenSetup();
    ASSERT_NE(setup, nullptr);
    Click(setup, kChapter);
    Click(setup, kOneBit);
    WaitForControlText(setup, kPrintPages, "2", 3000);
    EXPECT_EQ(ControlText(setup, kPrintPages), "2");
    CloseSetup(setup);
    struct Case {
        bool collate;
        std::vector<int> pages;
    } cases[] = {
        {true, {kChapter113, kChapter113 + 1, kChapter113, kChapter113 + 1}},
        {false, {kChapter113, kChapter113, kChapter113 + 1, kChapter113 + 1}},
    };
    for (const Case& c : cases) {
        ASSERT_GT(Print(2, c.collate), 0);
        std::vector<Sheet> sheets = ReadOutput(c.collate ? "collated" : "uncollated", 100);
        std::vector<int> pages;
        for (const Sheet& sheet : sheets) pages.push_back(PageNumberAt(sheet, 0, 0, sheet.width, sheet.height));
        EXPECT_EQ(pages, c.pages) << "collate " << c.collate;
    }

    setup = OpenSetup();
    ASSERT_NE(setup, nullptr);
    Click(setup, kAll);
    CloseSetup(setup);
    std::filesystem::remove(WindowsPathOfUnix(OutputFile()));
    PostCommand(main, kCommandPrint);
    HWND dialog = WaitForDialog("Print", "#32770");
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(WaitForPainted(dialog, 10000));
    AnswerBox(dialog, IDOK);
    HWND abort = WaitForDialog("Vellora - Print", kReaderDialogClass);
    ASSERT_NE(abort, nullptr);
    EXPECT_EQ(ControlText(abort, kAbortStatus).rfind("Page: ", 0), 0u) << ControlText(abort, kAbortStatus);
    EXPECT_FALSE(IsWindowEnabled(main));
    PostMessageA(abort, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), (LPARAM)GetDlgItem(abort, IDCANCEL));
    WaitUntil([&] { return !IsWindow(abort) && IsWindowEnabled(main); }, 20000, 100);
    EXPECT_FALSE(IsWindow(abort));
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(WaitForBox(nullptr, 1000), nullptr) << "a cancelled job says nothing";
    // Whatever reached the file stays as it was, far short of the book.
    std::string file = WindowsPathOfUnix(OutputFile());
    auto printedPages = [&file] {
        std::ifstream in(file, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), {});
        int pages = 0;
        for (size_t at = text.find("%%Page:"); at != std::string::npos; at = text.find("%%Page:", at + 1)) pages++;
        return std::make_pair(text.size(), pages);
    };
    auto sent = printedPages();
    Sleep(2000);   // more that must not come: watched for a while
    EXPECT_EQ(printedPages(), sent);
    EXPECT_LT(sent.second, 20) << sent.first << " bytes";
    EXPECT_TRUE(Answers(main));
}

int MeanBrightness(const std::vector<unsigned>& pixels) {
    long long sum = 0;
    for (unsigned c : pixels) sum += ((c >> 16 & 255) * 77 + (c >> 8 & 255) * 150 + (c & 255) * 29) >> 8;
    return pixels.empty() ? 0 : (int)(sum / (long long)pixels.size());
}

// The night page darkens the screen only: the right page printed from it is
// the day page's print pixel for pixel, light paper and dark words.
TEST_F(ReaderPrint, TheNightPagePrintsInTheDaysColours) {
    ASSERT_TRUE(InstallTestPrinter());
    ReaderFolder folder("vellora-print-night");
    folder.Write("view.ini", "nightpage=1\r\n");
    ASSERT_NE(Start(folder, 40), nullptr);
    EXPECT_LT(MeanBrightness(ScreenArea(BookArea(main))), 60) << "the night page is shown";
    ASSERT_GT(Print(), 0);
    std::vector<Sheet> night = ReadOutput("night24", 100);
    ASSERT_EQ(night.size(), 1u);
    std::vector<unsigned> nightPage;
    ASSERT_TRUE(PrintedPage(night[0], &nightPage));
    EXPECT_GT(MeanBrightness(nightPage), 150) << "light paper on the sheet";
    EXPECT_EQ(PageNumberAt(night[0], 0, 0, night[0].width, night[0].height), 40) << "a dark number on it";

    // The day page, and its print.
    std::vector<unsigned> before = ScreenArea(BookArea(main));
    ASSERT_TRUE(TypeKeys("ctrl+n"));
    ASSERT_TRUE(WaitForBookChanged(main, before));
    EXPECT_GT(MeanBrightness(ScreenArea(BookArea(main))), 150) << "the day page is shown";
    std::string shot = UnixOutput("print-night-day-screen.png");
    ASSERT_TRUE(SaveXScreenshot(shot));
    std::set<std::string> shown = OcrWords(ReadTextInPicture(shot, 400, 40, 400, 240));
    ASSERT_GE(shown.size(), 8u);
    ASSERT_GT(Print(), 0);
    std::vector<Sheet> day = ReadOutput("day24", 100);
    ASSERT_EQ(day.size(), 1u);
    EXPECT_TRUE(night[0].width == day[0].width && night[0].height == day[0].height && night[0].rgb == day[0].rgb)
        << "the night page's print differs from the day page's";
    std::set<std::string> printed = OcrWords(ReadTextInPicture(night[0].file, 0, 0, night[0].width, night[0].height * 300 / 516));
    int common = 0;
    for (const std::string& w : shown) common += printed.count(w) ? 1 : 0;
    EXPECT_GE(common, (int)shown.size() / 2);
}

// Without a printer both commands say so, and the reader goes on.
TEST_F(ReaderPrint, NoPrinterSaysSoAndTheReaderGoesOn) {
    RemoveTestPrinter();
    ReaderFolder folder("vellora-print-none");
    ASSERT_NE(Start(folder, 40), nullptr);
    for (int command : {kCommandPrint, kCommandPrintSetup}) {
        PostCommand(main, command);
        HWND box = WaitForBox();
        ASSERT_NE(box, nullptr) << command;
        EXPECT_EQ(MessageBoxText(box),
                  "There is no printer installed.\nAdd a printer in the system's printer settings to print Holy Qur'an pages.");
        AnswerBox(box);
    }
    EXPECT_TRUE(Answers(main));
    EXPECT_TRUE(IsWindowEnabled(main));
    EXPECT_EQ(Close(), 0);
}

}  // namespace
