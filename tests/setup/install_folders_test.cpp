// The installer's folder rules and its progress bar's steps.
#include <gtest/gtest.h>

#include "install_folders.h"
#include "progress_steps.h"

namespace {

TEST(InstallFolders, ProgramFolderParentChildAndGroup) {
    EXPECT_EQ(ProgramFolder("C:\\Program files", "Vellora"), "C:\\Program files\\Vellora");
    EXPECT_EQ(ProgramFolder("D:\\", "Vellora"), "D:\\Vellora") << "no doubled backslash after a root";
    EXPECT_EQ(ProgramFolder("", "Vellora"), "Vellora") << "no drive C: a folder in the current folder";
    EXPECT_EQ(ParentFolder("C:\\Program files\\Tools"), "C:\\Program files");
    EXPECT_EQ(ParentFolder("C:\\Program files"), "C:\\");
    EXPECT_EQ(ParentFolder("C:\\"), "C:\\");
    EXPECT_EQ(ChildFolder("C:\\", "Games"), "C:\\Games");
    EXPECT_EQ(ChildFolder("C:\\Games", "Old"), "C:\\Games\\Old");
    EXPECT_EQ(GroupFolder("C:\\Start Menu\\Programs"), "C:\\Start Menu\\Programs\\Vellora");
    EXPECT_EQ(GroupFolder("C:\\"), "C:\\Vellora");
    EXPECT_EQ(GroupFolder(GroupFolder("C:\\Menu").substr(0, 7)), "C:\\Menu\\Vellora") << "formed afresh each time";
    EXPECT_EQ(WithoutTrailingBackslash("C:\\Temp\\"), "C:\\Temp");
    EXPECT_EQ(WithoutTrailingBackslash("C:\\Temp"), "C:\\Temp");
    EXPECT_EQ(DefaultBaseFolder("D:\\WINDOWS"), "D:\\Program files");
}

TEST(InstallFolders, FreeSpaceBeyondFourGigabytes) {
    EXPECT_EQ(FreeKilobytes(6000000000ull), 6000000ul);
    EXPECT_EQ(FreeKilobytes(4999999ull), 4999ul);
    EXPECT_GE(FreeKilobytes(~0ull), 5000ul);
}

TEST(ProgressSteps, ReachesTheRightEdgeWithTheLastStep) {
    struct Case { int width, steps; } cases[] = {{531, 20}, {400, 20}, {13, 20}, {531, 25}, {7, 25}, {1, 3}};
    for (const Case& c : cases) {
        ProgressSteps bar(c.width, c.steps);
        int last = 0;
        std::vector<int> percentages;
        for (int i = 0; i <= c.steps; i++) {
            bar.Step();
            EXPECT_GE(bar.Edge(), last) << c.width << "/" << c.steps;
            EXPECT_LE(bar.Edge(), c.width);
            last = bar.Edge();
            percentages.push_back(bar.Percentage());
        }
        EXPECT_GE(bar.Edge(), c.width - 1) << c.width << "/" << c.steps << " full, up to the last pixel's rounding";
        EXPECT_EQ(percentages.front(), 100 / c.steps);
        EXPECT_EQ(percentages[c.steps - 1], 100) << "100 with the last file but one";
        EXPECT_EQ(percentages.back(), 100);
    }
}

TEST(ProgressSteps, TheFirstStepMovesOnlyByTheFraction) {
    ProgressSteps bar(531, 20);   // 26.55 pixels a step
    bar.Step();
    EXPECT_EQ(bar.Edge(), 0);
    bar.Step();
    EXPECT_EQ(bar.Edge(), 27) << "26 owed plus the fraction's carry";
    EXPECT_EQ(bar.Percentage(), 10);
}

}  // namespace
