// Printing through the reader's windows onto a Wine PostScript printer whose
// port is a file; ghostscript turns the output into pictures, whose page
// numbers and words are read back with OCR. Runs on an 800 x 600 screen.
#include <gtest/gtest.h>

#include <windows.h>

#include <winspool.h>

#include <ctype.h>
#include <stdio.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "reader_folder.h"
#include "window_driver.h"

namespace {

enum {
    kPageSetup = 50005, kPrint = 50006,
    kAll = 112, kChapter = 113, kRightPage = 114, kLeftPage = 116, kMultiply = 121, kOneBit = 130, kTwentyFourBit = 131,
    kCustom = 103, kComputeSize = 101, kLeftMargin = 104, kTopMargin = 105, kRightMargin = 106, kBottomMargin = 107,
    kPrintPages = 126,
    kCopiesField = 1154, kCollateBox = 1041,   // the system print dialog's
};
const char kPrinter[] = "Vellora Test Printer";
const char kSetupCaption[] = "Vellora - Page Setup / Print";

// A US Letter colour PostScript printer at 300 dpi that prints both sides
// (short edge) by default.
const char kPpd[] =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n*LanguageVersion: English\n"
    "*LanguageEncoding: ISOLatin1\n*PCFileName: \"VELTEST.PPD\"\n*Manufacturer: \"Vellora\"\n*Product: \"(Test)\"\n"
    "*ModelName: \"Vellora Test\"\n*ShortNickName: \"Vellora Test\"\n*NickName: \"Vellora Test\"\n"
    "*PSVersion: \"(3010) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n*DefaultColorSpace: RGB\n"
    "*FileSystem: False\n*Throughput: \"1\"\n*TTRasterizer: Type42\n*DefaultResolution: 300dpi\n"
    "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n*DefaultPageSize: Letter\n"
    "*PageSize Letter/US Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n*CloseUI: *PageSize\n"
    "*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n*DefaultPageRegion: Letter\n"
    "*PageRegion Letter/US Letter: \"<</PageSize[612 792]/ImagingBBox null>>setpagedevice\"\n*CloseUI: *PageRegion\n"
    "*DefaultImageableArea: Letter\n*ImageableArea Letter/US Letter: \"0 0 612 792\"\n"
    "*DefaultPaperDimension: Letter\n*PaperDimension Letter/US Letter: \"612 792\"\n"
    "*OpenUI *Duplex/2-Sided Printing: PickOne\n*OrderDependency: 10 AnySetup *Duplex\n*DefaultDuplex: DuplexTumble\n"
    "*Duplex None/Off: \"<</Duplex false>>setpagedevice\"\n"
    "*Duplex DuplexNoTumble/Long Edge: \"<</Duplex true/Tumble false>>setpagedevice\"\n"
    "*Duplex DuplexTumble/Short Edge: \"<</Duplex true/Tumble true>>setpagedevice\"\n*CloseUI: *Duplex\n"
    "*DefaultFont: Courier\n*Font Courier: Standard \"(002.004S)\" Standard ROM\n";

std::string OutputFile() { return UnixOutput("printed.ps"); }

void RemoveTestPrinter() {
    HANDLE printer;
    PRINTER_DEFAULTSA access = {nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (OpenPrinterA((char*)kPrinter, &printer, &access)) {
        DeletePrinter(printer);
        ClosePrinter(printer);
    }
}

// The printer, writing to OutputFile(), as the default printer.
bool InstallTestPrinter() {
    RemoveTestPrinter();
    char folder[MAX_PATH];
    DWORD needed;
    if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, (BYTE*)folder, sizeof folder, &needed)) return false;
    std::string ppd = std::string(folder) + "\\veltest.ppd";
    std::ofstream(ppd, std::ios::binary) << kPpd;
    DRIVER_INFO_3A driver = {};
    driver.cVersion = 3;
    driver.pName = (char*)kPrinter;
    driver.pDriverPath = (char*)"wineps.drv";
    driver.pConfigFile = (char*)"wineps.drv";
    driver.pDataFile = (char*)ppd.c_str();
    if (!AddPrinterDriverExA(nullptr, 3, (BYTE*)&driver, APD_COPY_NEW_FILES)) return false;
    std::string port = OutputFile();
    PRINTER_INFO_2A info = {};
    info.pPrinterName = (char*)kPrinter;
    info.pDriverName = (char*)kPrinter;
    info.pPortName = (char*)port.c_str();
    info.pPrintProcessor = (char*)"WinPrint";
    info.pDatatype = (char*)"RAW";
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterA(nullptr, 2, (BYTE*)&info);
    if (!printer) return false;
    ClosePrinter(printer);
    return SetDefaultPrinterA(kPrinter);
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

// The number in "-- n --" under a page printed into the slot (in the sheet's
// pixels), or -1: read with tesseract told to expect one line of digits.
int PageNumberAt(const Sheet& sheet, int x, int y, int width, int height) {
    char geometry[64];
    snprintf(geometry, sizeof geometry, "%dx%d+%d+%d", width * 110 / 396, height * 18 / 516, x + width * 150 / 396,
             y + height * 486 / 516);
    std::string region = sheet.file + ".number.png", base = sheet.file + ".number";
    if (RunUnixCommand("/usr/bin/convert " + sheet.file + " -crop " + geometry +
                           " +repage -resize 300% -colorspace Gray " + region,
                       30000) != 0 ||
        RunUnixCommand("/usr/bin/tesseract " + region + " " + base +
                           " --psm 7 -c tessedit_char_whitelist=0123456789- 2>/dev/null",
                       60000) != 0)
        return -1;
    std::ifstream in(WindowsPathOfUnix(base + ".txt"));
    std::string text((std::istreambuf_iterator<char>(in)), {});
    for (size_t i = 0; i < text.size(); i++)
        if (isdigit((unsigned char)text[i])) return atoi(text.c_str() + i);
    return -1;
}

std::set<std::string> Words(const std::string& text) {
    std::set<std::string> words;
    std::string word;
    for (char c : text + " ") {
        if (isalpha((unsigned char)c)) {
            word += (char)tolower((unsigned char)c);
        } else {
            if (word.size() >= 5) words.insert(word);
            word.clear();
        }
    }
    return words;
}

class ReaderPrint : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove(WindowsPathOfUnix(OutputFile()));
    }

    HWND Start(ReaderFolder& folder, int page) {
        folder.SetSettingsInt(kBeginningSound, 0);
        folder.SetSettingsInt(kCurrentPage, page);
        folder.SetSettingsInt(kPreviousPage, page);
        folder.SetSettingsInt(kPageAnimation, 0);
        return run.Start(folder);
    }

    // The page setup dialog, set by clicking its buttons and typing into its
    // fields, then OK.
    HWND OpenSetup(HWND main) {
        PostCommand(main, kPageSetup);
        return WaitForWindow(kReaderDialogClass, kSetupCaption, 15000, &run.program);
    }
    static void Click(HWND dialog, int id) {
        SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
    }
    static void SetCheck(HWND dialog, int id, bool on) {
        if ((SendDlgItemMessageA(dialog, id, BM_GETCHECK, 0, 0) == BST_CHECKED) != on) Click(dialog, id);
    }
    void CloseSetup(HWND dialog) { AnswerBox(dialog, IDOK); }

    // Runs a print job through the system print dialog; the output's size,
    // or 0 when nothing came out.
    long long Print(HWND main, int copies = 1, bool collate = false) {
        std::filesystem::remove(WindowsPathOfUnix(OutputFile()));
        PostCommand(main, kPrint);
        HWND dialog = WaitForWindow("#32770", "Print", 15000, &run.program);
        if (!dialog) return 0;
        Sleep(300);
        if (copies != 1) {
            SetControlText(dialog, kCopiesField, std::to_string(copies));
            SendDlgItemMessageA(dialog, kCollateBox, BM_SETCHECK, collate ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        AnswerBox(dialog, IDOK);
        return WaitForOutput(main);
    }
    long long WaitForOutput(HWND main) {
        std::string file = WindowsPathOfUnix(OutputFile());
        for (int i = 0; i < 600; i++) {
            Sleep(100);
            if (!IsWindowEnabled(main) || FindWindowA(kReaderDialogClass, "Vellora - Print")) continue;
            std::error_code error;
            long long size = (long long)std::filesystem::file_size(file, error);
            if (!error && size > 0) {
                Sleep(500);
                if ((long long)std::filesystem::file_size(file, error) == size) return size;
            }
        }
        return 0;
    }

    // The "Print Pages:" figure of the setup for the current chapter at the
    // given spread's page, found by jumping there.
    void GoToPage(HWND main, int page) {
        PostCommand(main, 50400);
        HWND dialog = WaitForWindow(nullptr, "Vellora - Goto page", 15000, &run.program);
        ASSERT_NE(dialog, nullptr);
        SetControlText(dialog, 101, std::to_string(page));
        AnswerBox(dialog, IDOK);
        Sleep(1500);
    }

    ReaderRun run;
};

// Right page in 24 bits, then in 1 bit: one sheet each with the page's words
// and number; the colours of the page picture, then only black and white.
TEST_F(ReaderPrint, RightPageInColourAndInBlackAndWhite) {
    ASSERT_TRUE(InstallTestPrinter());
    ReaderFolder folder("vellora-print-right");
    HWND main = Start(folder, 40);
    ASSERT_NE(main, nullptr);
    // The words of the right page on the screen.
    std::string shot = UnixOutput("print-right-screen.png");
    ASSERT_TRUE(SaveXScreenshot(shot));
    std::set<std::string> shown = Words(ReadTextInPicture(shot, 400, 40, 400, 480));
    ASSERT_GE(shown.size(), 8u);

    ASSERT_GT(Print(main), 0);
    std::vector<Sheet> sheets = ReadOutput("right24", 200);
    ASSERT_EQ(sheets.size(), 1u);
    const Sheet& sheet = sheets[0];
    // Compute Size on letter paper: the page fills the sheet.
    EXPECT_EQ(PageNumberAt(sheet, 0, 0, sheet.width, sheet.height), 40);
    std::set<std::string> printed = Words(ReadTextInPicture(sheet.file, 0, 0, sheet.width, sheet.height * 440 / 516));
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

    HWND setup = OpenSetup(main);
    ASSERT_NE(setup, nullptr);
    Click(setup, kOneBit);
    CloseSetup(setup);
    ASSERT_GT(Print(main), 0);
    sheets = ReadOutput("right1", 200);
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
    setup = OpenSetup(main);
    ASSERT_NE(setup, nullptr);
    Click(setup, kLeftPage);
    CloseSetup(setup);
    ASSERT_GT(Print(main), 0);
    sheets = ReadOutput("left1", 200);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(PageNumberAt(sheets[0], 0, 0, sheets[0].width, sheets[0].height), 41);
}

// The numbers of the pages on one side, slot by slot, for a grid of
// columns x rows equal pictures from the sheet's corner.
std::vector<int> NumbersOnSide(const Sheet& sheet, int columns, int rows, int pictureWidth, int pictureHeight) {
    std::vector<int> numbers;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++)
            numbers.push_back(PageNumberAt(sheet, c * pictureWidth, r * pictureHeight, pictureWidth, pictureHeight));
    return numbers;
}

// Chapters of the shipped English book at the end of the book, each
// starting a spread: 89 on pages 2720-2727, 93 on 2744-2747, 113 on
// 2792-2793.
const int kChapter89 = 2720, kChapter93 = 2744, kChapter113 = 2792;

// Several pages a side on a printer that prints both sides: four pictures a
// side, two a row; the backs ordered behind their fronts. Then the same
// chapter's rule without several pages: one sheet per page, in order.
TEST_F(ReaderPrint, CurrentChapterFourASideBothSidesAndOnePerSheet) {
    ASSERT_TRUE(InstallTestPrinter());
    ReaderFolder folder("vellora-print-chapter");
    HWND main = Start(folder, kChapter89);
    ASSERT_NE(main, nullptr);
    HWND setup = OpenSetup(main);
    ASSERT_NE(setup, nullptr);
    Click(setup, kChapter);
    Click(setup, kOneBit);
    Click(setup, kCustom);
    SetCheck(setup, kMultiply, true);
    SetControlText(setup, kLeftMargin, "0");
    SetControlText(setup, kTopMargin, "0");
    SetControlText(setup, kRightMargin, "50");   // Bottom follows
    EXPECT_EQ(ControlText(setup, kBottomMargin), "50");
    Sleep(300);
    EXPECT_EQ(ControlText(setup, kPrintPages), "8");
    CloseSetup(setup);
    ASSERT_GT(Print(main), 0);
    // 950 x 1238 printer pixels at 300 dpi per picture.
    std::vector<Sheet> sheets = ReadOutput("four", 200);
    ASSERT_EQ(sheets.size(), 2u);
    int w = 950 * 200 / 300, h = 1238 * 200 / 300;
    const int f = kChapter89;
    EXPECT_EQ(NumbersOnSide(sheets[0], 2, 2, w, h), (std::vector<int>{f, f + 2, f + 4, f + 6}));
    EXPECT_EQ(NumbersOnSide(sheets[1], 2, 2, w, h), (std::vector<int>{f + 3, f + 1, f + 7, f + 5}));

    GoToPage(main, kChapter93);
    setup = OpenSetup(main);
    ASSERT_NE(setup, nullptr);
    SetCheck(setup, kMultiply, false);
    Click(setup, kComputeSize);
    Sleep(300);
    EXPECT_EQ(ControlText(setup, kPrintPages), "4");
    CloseSetup(setup);
    ASSERT_GT(Print(main), 0);
    sheets = ReadOutput("onesheet", 200);
    ASSERT_EQ(sheets.size(), 4u);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(PageNumberAt(sheets[i], 0, 0, sheets[i].width, sheets[i].height), kChapter93 + i) << i;
}

// Two collated copies repeat the range in order; uncollated ones repeat
// each sheet.
TEST_F(ReaderPrint, CopiesRepeatTheRange) {
    ASSERT_TRUE(InstallTestPrinter());
    ReaderFolder folder("vellora-print-copies");
    HWND main = Start(folder, kChapter113);
    ASSERT_NE(main, nullptr);
    HWND setup = OpenSetup(main);
    ASSERT_NE(setup, nullptr);
    Click(setup, kChapter);
    Click(setup, kOneBit);
    Sleep(300);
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
        ASSERT_GT(Print(main, 2, c.collate), 0);
        std::vector<Sheet> sheets = ReadOutput(c.collate ? "collated" : "uncollated", 200);
        std::vector<int> pages;
        for (const Sheet& sheet : sheets) pages.push_back(PageNumberAt(sheet, 0, 0, sheet.width, sheet.height));
        EXPECT_EQ(pages, c.pages) << "collate " << c.collate;
    }
}

// Without a printer both commands say so, and the reader goes on.
TEST_F(ReaderPrint, NoPrinterSaysSoAndTheReaderGoesOn) {
    RemoveTestPrinter();
    ReaderFolder folder("vellora-print-none");
    HWND main = Start(folder, 40);
    ASSERT_NE(main, nullptr);
    for (int command : {kPrint, kPageSetup}) {
        PostCommand(main, command);
        HWND box = WaitForMessageBox(run.program);
        ASSERT_NE(box, nullptr) << command;
        EXPECT_EQ(MessageBoxText(box),
                  "There is no printer installed.\nAdd a printer in the system's printer settings to print Holy Qur'an pages.");
        AnswerBox(box);
    }
    DWORD_PTR answer = 0;
    EXPECT_NE(SendMessageTimeoutA(main, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &answer), 0);
    EXPECT_TRUE(IsWindowEnabled(main));
    PostMessageA(main, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForExit(&run.program, 20000), 0);
}

}  // namespace
