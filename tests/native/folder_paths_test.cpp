// The folder-browse dialog's path rules.
#include <gtest/gtest.h>

#include "folder_paths.h"

namespace {

TEST(FolderPaths, UpDownAndTheChosenFolder) {
    // A drive root is its own parent and keeps its single backslash when chosen. A bare "C:" and
    // an empty folder count as roots too, but choosing them gives an empty path.
    struct { const char* folder; const char* parent; const char* chosen; bool root; } cases[] = {
        {"C:\\Books\\Old", "C:\\Books", "C:\\Books\\Old\\", false},
        {"C:\\Books", "C:\\", "C:\\Books\\", false},
        {"C:\\", "C:\\", "C:\\", true},
        {"C:", "C:", "", true},
        {"", "", "", true},
    };
    for (auto& c : cases) {
        EXPECT_EQ(ParentFolder(c.folder), c.parent) << c.folder;
        EXPECT_EQ(ChosenFolder(c.folder), c.chosen) << c.folder;
        EXPECT_EQ(IsDriveRoot(c.folder), c.root) << c.folder;
    }
    EXPECT_EQ(ChildFolder("C:\\", "Books"), "C:\\Books");
    EXPECT_EQ(ChildFolder("C:\\Books", "Old"), "C:\\Books\\Old");
    // The 300 letters are cut to 260 behind the 3 characters of the root, 263 in all.
    EXPECT_EQ(ChildFolder("C:\\", std::string(300, 'x')).size(), 3u + 260u) << "a name of at most 260 characters";
}

}  // namespace
