// The exact Arabic text under Wine: HarfBuzz built for Windows shapes every
// word of the checked verses into the glyphs and positions that Debian's own
// hb-shape gives for the same font and size, and the reader draws those
// glyphs where a reference rendering outside Wine puts their ink.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app_paths.h"
#include "paginator.h"
#include "reading_position.h"
#include "book_text.h"
#include "gdi_book_surface.h"
#include "reader_session.h"
#include "text_file.h"
#include "text_shaper.h"
#include "ink_match.h"
#include "window_driver.h"
#include "word_width_cache.h"

namespace {

const int kEmPixels = 24;   // the shipped settings' size
const int kSubpixels = 64;
// Chapter 1, 2:2 (open -an), 2:7 (open -un), 2:19 (open -in), 2:255 and 112.
const char* const kVerses[] = {"1.1", "1.2", "1.3", "1.4",   "1.5",   "1.6",   "1.7",  "2.2",
                               "2.7", "2.19", "2.255", "112.1", "112.2", "112.3", "112.4"};

std::string Unix(const std::string& name) { return std::string(VELLORA_TEST_OUTPUT_UNIX) + "/" + name; }

// The verses of the exact text by label, from the program folder's file.
std::map<std::string, std::string> ExactVerses(const ReaderFolder& folder) {
    snprintf(AppDir, sizeof AppDir, "%s", folder.Path().c_str());
    char language[kLanguageField];
    std::map<std::string, std::string> verses;
    TextStream* in = TextOpen("uthmtext.tx_", language);
    if (!in) return verses;
    std::string line;
    for (int c; (c = TextGet(in)) != kEndOfText;) {
        if (c != '\n') {
            line += (char)c;
            continue;
        }
        size_t open = line.rfind(" [");
        if (!line.empty() && line.back() == ']' && open != std::string::npos)
            verses[line.substr(open + 2, line.size() - open - 3)] = line.substr(0, open);
        line.clear();
    }
    TextStreamClose(in);
    RemoveExpandedText("uthmtext.tx_");
    return verses;
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// One value of a JSON object {"g":1,"cl":0,"dx":2,...} as hb-shape prints it.
long JsonNumber(const std::string& object, const char* key) {
    size_t at = object.find(std::string("\"") + key + "\":");
    return at == std::string::npos ? -999999 : strtol(object.c_str() + at + strlen(key) + 3, 0, 10);
}

int ToPixels(long subpixels) {
    return (int)(subpixels >= 0 ? (subpixels + kSubpixels / 2) / kSubpixels
                                : -((-subpixels + kSubpixels / 2) / kSubpixels));
}

// hb-shape's answer for one word as a run: glyph index and pixel position of
// each glyph, by the rounding the page uses (each glyph's origin rounded from
// the exact pen position).
ShapedRun RunOfHbShape(const std::string& json) {
    ShapedRun run;
    long pen = 0;
    for (size_t start = json.find('{'); start != std::string::npos; start = json.find('{', start + 1)) {
        std::string object = json.substr(start, json.find('}', start) - start);
        ShapedGlyph g;
        g.glyph = (unsigned)JsonNumber(object, "g");
        g.x = ToPixels(pen + JsonNumber(object, "dx"));
        g.y = ToPixels(JsonNumber(object, "dy"));
        pen += JsonNumber(object, "ax");
        run.glyphs.push_back(g);
    }
    run.width = ToPixels(pen);
    return run;
}

TEST(ShapedTextUnderWine, WordsShapeAsNativeHarfBuzzShapesThem) {
    ReaderFolder folder("vellora-shaped-words");
    std::map<std::string, std::string> verses = ExactVerses(folder);
    ASSERT_EQ(verses.size(), 6236u);
    TextShaper shaper;
    ASSERT_TRUE(shaper.Open(folder.File("fonts\\AmiriQuran.ttf").c_str()));
    shaper.SetEmPixels(kEmPixels);

    std::vector<std::string> words;
    for (const char* label : kVerses)
        for (const std::string& w : Words(verses[label])) words.push_back(w);
    ASSERT_GT(words.size(), 100u);
    {
        std::ofstream out(WindowsPathOfUnix(Unix("shaped-words.txt")), std::ios::binary);
        for (const std::string& w : words) out << w << "\n";
    }
    std::string font = std::string(VELLORA_PROGRAM_DIR_UNIX) + "/fonts/AmiriQuran.ttf";
    std::string command = "hb-shape --font-size=" + std::to_string(kEmPixels * kSubpixels) +
                          " --no-glyph-names --output-format=json --direction=rtl --script=arab --language=ar " +
                          font + " --text-file=" + Unix("shaped-words.txt") + " > " + Unix("shaped-words.json");
    ASSERT_EQ(RunUnixCommand(command, 60000), 0) << command;
    std::ifstream in(WindowsPathOfUnix(Unix("shaped-words.json")));
    std::vector<std::string> answers;
    for (std::string line; std::getline(in, line);) answers.push_back(line);
    ASSERT_EQ(answers.size(), words.size());

    int glyphs = 0;
    for (size_t i = 0; i < words.size(); i++) {
        ShapedRun ours, native = RunOfHbShape(answers[i]);
        shaper.Shape(words[i].data(), (int)words[i].size(), &ours);
        ASSERT_EQ(ours.glyphs.size(), native.glyphs.size()) << words[i];
        for (size_t g = 0; g < ours.glyphs.size(); g++) {
            ASSERT_EQ(ours.glyphs[g].glyph, native.glyphs[g].glyph) << words[i] << " glyph " << g;
            ASSERT_EQ(ours.glyphs[g].x, native.glyphs[g].x) << words[i] << " glyph " << g;
            ASSERT_EQ(ours.glyphs[g].y, native.glyphs[g].y) << words[i] << " glyph " << g;
        }
        ASSERT_EQ(ours.width, native.width) << words[i];
        glyphs += (int)ours.glyphs.size();
    }
    EXPECT_GT(glyphs, 1000);
}


// The left page of the open book on the 800 x 600 screen, inside its border.
const RECT kLeftPage = {24, 101, 386, 572};
const int kLineWidth = 340, kLineHeight = 38;   // at 24 pixels per em
const int kCanvasMargin = 30;
// The page the reader opens on for 2:255, laid out as the reader lays it
// out: the shipped fonts and the same shaper.
int PageOfVerse(const ReaderFolder& folder, TextShaper& shaper, const char* slot1File, const char* slot1Language,
                int chapter, int verse) {
    snprintf(AppDir, sizeof AppDir, "%s", folder.Path().c_str());
    HFONT fonts[2];
    CreateShippedSlotFonts(slot1Language, "ARABIC", fonts);
    HDC dc = CreateCompatibleDC(0);
    BookLoading = 0;
    memset(TranslationSlots, 0, sizeof TranslationSlots);
    strcpy(TranslationSlots[0].File, slot1File);
    strcpy(TranslationSlots[1].File, "uthmtext.tx_");
    DoubleMode = 1;
    int loaded;
    {
        GdiBookSurface surface(dc, fonts[0], 0, fonts[1], &shaper);
        loaded = LoadBook(surface);
    }
    DeleteDC(dc);
    DeleteObject(fonts[0]);
    DeleteObject(fonts[1]);
    return loaded == kLoadDone ? FindReadingPosition(chapter, verse) : -1;
}

struct Translation {
    const char* file;
    const char* language;
    const char* shot;   // the screenshot's name in the test output
};

class ReaderShapedText : public ReaderSession, public ::testing::WithParamInterface<Translation> {};

// 2:255 beside English and beside Russian (another code page on the right).
TEST_P(ReaderShapedText, TheDrawnInkOf2255IsTheReferenceRenderingMarkForMark) {
    const Translation& beside = GetParam();
    ReaderFolder folder("vellora-shaped-page");
    folder.SetSettingsText(kSlot1File, beside.file);
    folder.SetSettingsText(kSlot1Language, beside.language);
    TextShaper shaper;
    ASSERT_TRUE(shaper.Open(folder.File("fonts\\AmiriQuran.ttf").c_str()));
    shaper.SetEmPixels(kEmPixels);
    int page = PageOfVerse(folder, shaper, beside.file, beside.language, 2, 255);
    ASSERT_GT(page, 0);
    int arabicPage = page + 1;   // slot 2, the left page
    std::string lines;
    for (int line = PageStart[arabicPage]; line < PageStart[arabicPage + 1]; line++)
        if (LineTag[line] == kLineOrdinary && LineStore[line]) lines += std::string(LineStore[line]) + "\n";
    ASSERT_NE(lines.find("[2.255]"), std::string::npos) << lines;

    // The reference: each run where the page puts it, right to left from the
    // line's right end, one line height apart.
    std::ostringstream runsFile;
    std::istringstream in(lines);
    int lineCount = 0, runs = 0;
    std::string body;
    for (std::string line; std::getline(in, line); lineCount++) {
        int x = kCanvasMargin + kLineWidth, baseline = kCanvasMargin + kEmPixels + lineCount * kLineHeight;
        for (int start = 0; start < (int)line.size();) {
            int end = WordWidthCache::EndOfRun(line.data(), start, (int)line.size());
            x -= shaper.Width(line.data() + start, end - start);
            if (line[start] != ' ') {
                body += std::to_string(x) + " " + std::to_string(baseline) + " " + line.substr(start, end - start) + "\n";
                runs++;
            }
            start = end;
        }
    }
    runsFile << kLineWidth + 2 * kCanvasMargin << " " << lineCount * kLineHeight + 2 * kCanvasMargin << "\n" << body;
    {
        std::ofstream out(WindowsPathOfUnix(Unix("shaped-2-255.runs")), std::ios::binary);
        out << runsFile.str();
    }
    std::string command = "python3 " + std::string(VELLORA_SOURCE_DIR_UNIX) +
                          "/tests/windows/render_shaped_reference.py " + VELLORA_PROGRAM_DIR_UNIX +
                          "/fonts/AmiriQuran.ttf " + std::to_string(kEmPixels) + " " + Unix("shaped-2-255.runs") + " " +
                          Unix("shaped-2-255-reference.pgm");
    ASSERT_EQ(RunUnixCommand(command, 120000), 0) << command;
    std::string referencePath = WindowsPathOfUnix(Unix("shaped-2-255-reference.pgm"));
    InkPicture reference = PgmInk(referencePath, kCoreInk), faintReference = PgmInk(referencePath, kFaintInk);
    ASSERT_GT(reference.width, 0);

    // The reader opened on that spread.
    PrepareQuietStart(folder, page);
    ASSERT_TRUE(Start(folder));
    std::vector<unsigned> pixels;
    WaitUntil(   // until the page stands still, drawn
        [&] {
            pixels = StillScreenArea(kLeftPage, 20000);
            return !pixels.empty() && CountDrawnPixels(kLeftPage) > 0;
        },
        20000);
    SaveXScreenshot(Unix(beside.shot));
    End();
    ASSERT_FALSE(pixels.empty()) << "the page never stood still";
    InkPicture screen = ScreenInk(pixels, kLeftPage, kCoreInk), faintScreen = ScreenInk(pixels, kLeftPage, kFaintInk);
    ASSERT_EQ((int)screen.ink.size(), screen.width * screen.height);

    int sx = 0, sy = 0;
    Align(reference, screen, -kCanvasMargin * 2, screen.width - kLineWidth, -reference.height / 2, screen.height, &sx, &sy);
    {
        // For the eye: black where both have ink, red where only the
        // reference has, blue where only the screen has.
        std::ofstream out(WindowsPathOfUnix(Unix("shaped-2-255-difference.ppm")), std::ios::binary);
        out << "P6 " << screen.width << " " << screen.height << " 255\n";
        for (int y = 0; y < screen.height; y++)
            for (int x = 0; x < screen.width; x++) {
                bool drawn = screen.At(x, y), wanted = reference.At(x - sx, y - sy);
                unsigned char rgb[3] = {255, 255, 255};
                if (drawn && wanted) rgb[0] = rgb[1] = rgb[2] = 0;
                else if (wanted) rgb[1] = rgb[2] = 0;
                else if (drawn) rgb[0] = rgb[1] = 0;
                out.write((const char*)rgb, 3);
            }
    }
    // Every letter and mark of the reference is drawn where it should be,
    // and nothing is drawn on the text's lines that the reference lacks.
    const int kSmallestBlob = 3;
    const double kCovered = 0.75;
    RECT all = {0, 0, reference.width, reference.height};
    int blobs = 0;
    for (const Component& c : Components(reference, faintScreen, sx, sy, all)) {
        // Above the page area (where the border begins) the screen was not read.
        bool onScreen = c.x + sx >= 0 && c.y + sy >= 0 && c.x + sx < screen.width && c.y + sy < screen.height;
        if (c.size < kSmallestBlob || !onScreen) continue;
        blobs++;
        EXPECT_GE(c.covered, kCovered * c.size) << "reference ink at " << c.x << "," << c.y << " (" << c.size
                                                 << " pixels) not drawn";
    }
    EXPECT_GT(blobs, 150) << "letters and marks of a page";
    // On the screen: where the reference has ink (the border's ornaments
    // around the text are no text).
    RECT inked = {reference.width, reference.height, 0, 0};
    for (int y = 0; y < reference.height; y++)
        for (int x = 0; x < reference.width; x++)
            if (faintReference.At(x, y)) {
                inked.left = std::min(inked.left, (LONG)x), inked.right = std::max(inked.right, (LONG)x + 1);
                inked.top = std::min(inked.top, (LONG)y), inked.bottom = std::max(inked.bottom, (LONG)y + 1);
            }
    RECT text = {std::max(0L, inked.left + sx), std::max(0L, inked.top + sy), std::min((LONG)screen.width, inked.right + sx),
                 std::min((LONG)screen.height, inked.bottom + sy)};
    int drawn = 0;
    for (const Component& c : Components(screen, faintReference, -sx, -sy, text)) {
        if (c.size < kSmallestBlob) continue;
        drawn++;
        EXPECT_GE(c.covered, kCovered * c.size) << "drawn ink at " << c.x + kLeftPage.left << ","
                                                 << c.y + kLeftPage.top << " (" << c.size << " pixels) not in the reference";
    }
    EXPECT_GT(drawn, 150);
    std::cout << "reference at " << sx << "," << sy << " of the page area; " << runs << " runs on " << lineCount << " lines; " << blobs << " blobs of ink in the reference, "
              << drawn << " on the screen" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Beside, ReaderShapedText,
                         ::testing::Values(Translation{"engtext.tx_", "ENGLISH", "shaped-2-255-english.png"},
                                           Translation{"rustext.tx_", "RUSSIAN", "shaped-2-255-russian.png"}),
                         [](const ::testing::TestParamInfo<Translation>& info) { return std::string(info.param.language); });

}  // namespace
