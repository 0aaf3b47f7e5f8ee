// The uninstaller's tables, paths, progress-bar steps and backdrop shades.
#include <gtest/gtest.h>

#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "uninstall_plan.h"

namespace {

TEST(UninstallTables, FilesInTheirOrderThenTheFurtherTranslationsThenTheUthmaniTextAndTheFonts) {
    const char* expected[] = {
        "qtext\\engtext.tx_", "qtext\\fratext.tx_", "qtext\\arabtext.tx_", "sound\\auzbillh.wav", "sound\\fatiha.mp3",
        "sound\\sList.wav", "sound\\sBook.wav", "zvjezde.bmp", "page.bmp", "book.bmp", "vellora.cfg", "pictora.dll",
        "vellora.exe", "vhelp.hlp", "readme.wri", "uninstall.exe", "audora.dll", "sound\\default.qsd", "qsearch.cgi",
        "panim.dat", "qtext\\turtext.tx_", "qtext\\rustext.tx_", "qtext\\spatext.tx_", "qtext\\indtext.tx_",
        "qtext\\swetext.tx_",
        "qtext\\uthmtext.tx_", "fonts\\LiberationSans-Regular.ttf", "fonts\\LiberationSans-Bold.ttf",
        "fonts\\LiberationSans-Italic.ttf", "fonts\\DejaVuSans.ttf", "fonts\\DejaVuSans-Bold.ttf", "fonts\\AmiriQuran.ttf",
        "fonts\\LiberationSans-licence.txt", "fonts\\DejaVuSans-licence.txt", "fonts\\AmiriQuran-licence.txt",
        "fonts\\AmiriQuran.wid", "sound\\fatiha.vtm"};
    ASSERT_EQ(sizeof expected / sizeof expected[0], (size_t)kUninstallFileCount);
    std::set<std::string> names;
    for (int i = 0; i < kUninstallFileCount; i++) {
        EXPECT_STREQ(kUninstallFiles[i], expected[i]) << i;
        names.insert(kUninstallFiles[i]);
        // Relative names that stay inside the program folder.
        std::string name = kUninstallFiles[i];
        EXPECT_NE(name[0], '\\') << name;
        EXPECT_EQ(name.find(':'), std::string::npos) << name;
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
    }
    EXPECT_EQ(names.size(), (size_t)kUninstallFileCount) << "no name twice";
    EXPECT_EQ(names.count("qtext\\duttext.tx_"), 0u);

    EXPECT_STREQ(kUninstallFolders[0], "\\qtext");
    EXPECT_STREQ(kUninstallFolders[1], "\\sound");
    EXPECT_STREQ(kUninstallFolders[2], "\\fonts");
    EXPECT_STREQ(kUninstallFolders[3], "\\AImages");
    EXPECT_STREQ(kStartMenuLinks[0], "\\Vellora.lnk");
    EXPECT_STREQ(kStartMenuLinks[1], "\\Uninstall.lnk");
    EXPECT_STREQ(kStartMenuLinks[2], "\\Readme.lnk");
    EXPECT_STREQ(kUninstallKey, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vellora");
    EXPECT_STREQ(kAppPathsKey, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Vellora");
    EXPECT_STREQ(kShellFoldersKey, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders");
}

TEST(UninstallPaths, FormedFromTheRegistryFolders) {
    char path[kUninstallPathSize];
    ASSERT_TRUE(ProgramFilePath(path, sizeof path, "C:\\Program Files\\Vellora", "qtext\\engtext.tx_"));
    EXPECT_STREQ(path, "C:\\Program Files\\Vellora\\qtext\\engtext.tx_");
    ASSERT_TRUE(JoinPath(path, sizeof path, "C:\\Program Files\\Vellora", kUninstallFolders[1]));
    EXPECT_STREQ(path, "C:\\Program Files\\Vellora\\sound");
    ASSERT_TRUE(JoinPath(path, sizeof path, "C:\\ProgramData\\Start Menu\\Programs\\Vellora", kStartMenuLinks[1]));
    EXPECT_STREQ(path, "C:\\ProgramData\\Start Menu\\Programs\\Vellora\\Uninstall.lnk");
    // The desktop link's name carries its own backslash after the one added.
    ASSERT_TRUE(DesktopLinkPath(path, sizeof path, "C:\\users\\Public\\Desktop"));
    EXPECT_STREQ(path, "C:\\users\\Public\\Desktop\\\\Vellora.lnk");
}

TEST(UninstallPaths, TooLongForTheBufferGivesNothing) {
    char path[kUninstallPathSize];
    struct { size_t folderLength; bool fits; } cases[] = {
        {kUninstallPathSize - 1 - 10, true},   // "\panim.dat" brings it to 511 characters
        {kUninstallPathSize - 10, false},
        {4000, false},
    };
    for (auto& c : cases) {
        std::string folder(c.folderLength, 'f');
        strcpy(path, "old");
        EXPECT_EQ(ProgramFilePath(path, sizeof path, folder.c_str(), "panim.dat"), c.fits) << c.folderLength;
        EXPECT_EQ(strlen(path), c.fits ? c.folderLength + 10 : 0u) << c.folderLength;
        strcpy(path, "old");
        EXPECT_EQ(JoinPath(path, sizeof path, folder.c_str(), "\\panim.dat"), c.fits) << c.folderLength;
        EXPECT_EQ(strlen(path), c.fits ? c.folderLength + 10 : 0u) << c.folderLength;
    }
}

struct Painted {
    std::vector<int> columns;
};
void Record(void* context, int x) { static_cast<Painted*>(context)->columns.push_back(x); }

TEST(UninstallProgress, WidthOverStepsAsIntegerAndFourDigits) {
    struct { int width, steps, whole, fraction; } cases[] = {
        {200, 24, 8, 3333}, {240, 24, 10, 0}, {150, 19, 7, 8947}, {10, 24, 0, 4166}, {7, 7, 1, 0}, {1, 3, 0, 3333},
        {299, 24, 12, 4583},
    };
    for (auto& c : cases) {
        ProgressBar bar;
        PrepareProgressBar(&bar, c.width, c.steps);
        EXPECT_EQ(bar.whole, c.whole) << c.width << "/" << c.steps;
        EXPECT_EQ(bar.fraction, c.fraction) << c.width << "/" << c.steps;
        // Every step paints the integer part or one more; the carries add up
        // to the digits' share of all steps.
        Painted painted;
        int total = 0;
        for (int step = 0; step < c.steps; step++) {
            int columns = StepProgressBar(&bar, Record, &painted);
            EXPECT_TRUE(columns == c.whole || columns == c.whole + 1) << c.width << "/" << c.steps;
            total += columns;
        }
        EXPECT_EQ(total, c.whole * c.steps + c.steps * c.fraction / 10000) << c.width << "/" << c.steps;
        EXPECT_EQ((int)painted.columns.size(), total);
    }
}

TEST(UninstallProgress, CarriesComeWhenTheDigitsPassTenThousand) {
    ProgressBar bar;
    PrepareProgressBar(&bar, 200, 24);   // 8.3333 columns a step
    Painted painted;
    std::vector<int> perStep;
    for (int step = 0; step < 6; step++) perStep.push_back(StepProgressBar(&bar, Record, &painted));
    // 3333, 6666, 9999: no carry yet; 13332 carries; then 6665, 9998.
    EXPECT_EQ(perStep, (std::vector<int>{8, 8, 8, 9, 8, 8}));
    for (int i = 0; i < (int)painted.columns.size(); i++) EXPECT_EQ(painted.columns[i], i);
}

TEST(UninstallProgress, ColumnsRunLeftToRightAndStartAgainBeforeTheRightEdge) {
    ProgressBar bar;
    PrepareProgressBar(&bar, 200, 24);
    Painted painted;
    for (int step = 0; step < 25; step++) StepProgressBar(&bar, Record, &painted);
    // 24 steps paint 199 columns, the 25th 8 and a carry. The rectangle goes
    // back to 0 when its right edge reaches 199, so columns 198 and 199 stay.
    ASSERT_EQ(painted.columns.size(), 199u + 9u);
    for (int i = 0; i < 198; i++) EXPECT_EQ(painted.columns[i], i);
    for (int i = 198; i < 208; i++) EXPECT_EQ(painted.columns[i], i - 198);
}

TEST(UninstallProgress, NarrowBarPaintsOnlyCarriesAndUnpreparedBarNothing) {
    ProgressBar bar;
    PrepareProgressBar(&bar, 10, 24);   // 0.4166 a step
    Painted painted;
    std::vector<int> perStep;
    for (int step = 0; step < 5; step++) perStep.push_back(StepProgressBar(&bar, Record, &painted));
    EXPECT_EQ(perStep, (std::vector<int>{0, 0, 1, 0, 1}));
    EXPECT_EQ(painted.columns, (std::vector<int>{0, 1}));

    for (auto prepare : {-1, 0, 1}) {
        ProgressBar empty{};
        if (prepare >= 0) PrepareProgressBar(&empty, prepare == 0 ? 0 : 200, prepare == 0 ? 24 : 0);
        Painted none;
        for (int step = 0; step < 30; step++) EXPECT_EQ(StepProgressBar(&empty, Record, &none), 0) << prepare;
        EXPECT_TRUE(none.columns.empty());
    }
}

TEST(UninstallBackdrop, ShadesDarkenUpwardsInBandsOfTheHeight) {
    struct { int row, height, shade; } cases[] = {
        {0, 600, 255}, {2, 600, 255}, {3, 600, 254}, {599, 600, 56},     // bands of 3 rows
        {0, 100, 255}, {99, 100, 156},                                     // bands of 1 row
        {253, 255, 129}, {254, 255, 128},                                  // bands of 2 rows
        {767, 768, 64}, {1199, 1200, 16}, {10, 1, 245},
    };
    for (auto& c : cases) EXPECT_EQ(BackdropShade(c.row, c.height), c.shade) << c.row << " of " << c.height;
    // Never below the darkest blue, whatever the height.
    for (int height : {254, 255, 256, 509, 510, 511, 4096})
        EXPECT_GE(BackdropShade(height - 1, height), 1) << height;
    EXPECT_EQ(BackdropShade(10000, 10), 0);

    struct { int width, stride; } strides[] = {{1, 4}, {4, 4}, {5, 8}, {800, 800}, {801, 804}};
    for (auto& s : strides) EXPECT_EQ(BackdropStride(s.width), s.stride) << s.width;
}

TEST(UninstallBackdrop, FillsWholeRowsFromTheBottom) {
    const int width = 5, height = 600, stride = 8;
    std::vector<unsigned char> bits(stride * height, 0xEE);
    FillBackdrop(bits.data(), width, height);
    for (int row = 0; row < height; row++)
        for (int x = 0; x < stride; x++)
            ASSERT_EQ(bits[row * stride + x], 255 - row / 3) << "row " << row << " x " << x;
}

}  // namespace
