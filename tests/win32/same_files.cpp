// The files both builds wrote in the same steps, side by side: every one
// byte for byte the same, the printout page for page; and the book they
// showed at start pixel for pixel.
#include <gtest/gtest.h>

#include <string.h>

#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "build_steps.h"

namespace {

std::set<std::string> FilesBelow(const std::string& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (auto& entry : std::filesystem::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file()) names.insert(std::filesystem::relative(entry.path(), folder).string());
    return names;
}

// The pages of a PostScript file: from each "%%Page:" to the next, the
// document's set-up before them apart.
std::vector<std::string> PostScriptPages(const std::string& document) {
    std::vector<std::string> pages;
    size_t at = document.find("\n%%Page:");
    while (at != std::string::npos) {
        size_t next = document.find("\n%%Page:", at + 1);
        size_t end = next == std::string::npos ? document.find("\n%%Trailer", at) : next;
        pages.push_back(document.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = next;
    }
    return pages;
}

// The first byte where two files part, and a few bytes of each from there.
std::string WhereTheyDiffer(const std::string& a, const std::string& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) i++;
    auto around = [&](const std::string& s) {
        std::string shown;
        for (size_t j = i; j < s.size() && j < i + 24; j++) {
            char hex[4];
            snprintf(hex, sizeof hex, "%02x ", (unsigned char)s[j]);
            shown += hex;
        }
        return shown;
    };
    return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + ", first difference at byte " +
           std::to_string(i) + ": " + around(a) + "| " + around(b);
}

}  // namespace

void BothBuildsWroteTheSameFiles(const BuildRun& shipped, const BuildRun& other) {
    ASSERT_FALSE(shipped.chapterOneScreen.empty());
    ASSERT_EQ(shipped.chapterOneScreen.size(), other.chapterOneScreen.size());
    size_t pixels = shipped.chapterOneScreen.size() / 4, differ = 0;
    for (size_t i = 0; i < pixels; i++)
        differ += memcmp(&shipped.chapterOneScreen[i * 4], &other.chapterOneScreen[i * 4], 4) != 0;
    EXPECT_EQ(differ, 0u) << "pixels of the book at start that differ, of " << pixels;

    std::set<std::string> mine = FilesBelow(shipped.Kept()), theirs = FilesBelow(other.Kept());
    for (auto* names : {&mine, &theirs})
        for (auto i = names->begin(); i != names->end();) i = i->rfind("screens", 0) == 0 ? names->erase(i) : std::next(i);
    EXPECT_EQ(mine, theirs) << "the same files written";
    EXPECT_GE(mine.size(), 125u) << "the configuration, underlines, sound list, timetable, exports, printout, sound";
    for (const std::string& name : mine) {
        if (!theirs.count(name)) continue;
        std::string a = ReadAll(shipped.Kept(name)), b = ReadAll(other.Kept(name));
        if (name == "printed.ps") {
            std::vector<std::string> pagesA = PostScriptPages(a), pagesB = PostScriptPages(b);
            EXPECT_EQ(pagesA.size(), pagesB.size()) << "printed pages";
            for (size_t p = 0; p < pagesA.size() && p < pagesB.size(); p++)
                EXPECT_TRUE(pagesA[p] == pagesB[p]) << "printed page " << p + 1 << ": " << WhereTheyDiffer(pagesA[p], pagesB[p]);
            continue;
        }
        EXPECT_TRUE(a == b) << name << ": " << WhereTheyDiffer(a, b);
    }
}
