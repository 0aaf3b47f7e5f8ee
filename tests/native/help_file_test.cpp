// The help file and the read-me: the checks that keep every dialog's topic
// number on a page, the project chmcmd compiles, the Rich Text of the
// read-me, and the files the build made from the repository's sources.
#include <gtest/gtest.h>

#include <mspack.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "help_project.h"
#include "readme_rtf.h"
#include "whole_file.h"

namespace fs = std::filesystem;

namespace {

// The first entry is the contents page: the tests below expect it to link to the other pages and
// to be the project's default topic.
const HelpTopic kSmall[] = {
    {1000, "contents.htm", "Help Topics"},
    {1003, "options.htm", "Options"},
    {1013, "chapters.htm", "Chapters"},
};

// One call of HelpProblems and its full answer. The vectors are compared whole, so the wording,
// number and order of the messages all count.
struct ProblemCase {
    const char* name;
    std::map<std::string, std::string> bodies;   // a page missing here cannot be read
    std::vector<int> used;
    std::vector<std::string> expected;
};

TEST(HelpProblems, NameWhatIsMissingOrBroken) {
    // The second link carries an anchor, so the "all well" case passes only if "#list" is left out
    // when the link is matched to a page name.
    const std::string contents = "<a href=\"options.htm\">O</a> <a href=\"chapters.htm#list\">C</a>";
    // In the "page missing" case the contents page still links to chapters.htm, yet the one
    // message expected is that the page cannot be read: links are held against the topic table,
    // not against the pages that could be read. A body of nothing but white space, such as " \n",
    // counts as empty.
    const std::vector<ProblemCase> cases = {
        {"all well", {{"contents.htm", contents}, {"options.htm", "x"}, {"chapters.htm", "y"}}, {1003, 1013, 1000}, {}},
        {"topic used without a page",
         {{"contents.htm", contents}, {"options.htm", "x"}, {"chapters.htm", "y"}},
         {1003, 1017},
         {"topic 1017 is used but has no page"}},
        {"page missing", {{"contents.htm", contents}, {"options.htm", "x"}}, {}, {"chapters.htm: cannot be read"}},
        {"page empty", {{"contents.htm", contents}, {"options.htm", " \n"}, {"chapters.htm", "y"}}, {},
         {"options.htm: empty"}},
        {"link to no page",
         {{"contents.htm", contents}, {"options.htm", "<a href=\"font.htm\">F</a>"}, {"chapters.htm", "y"}},
         {},
         {"options.htm: link to no page font.htm"}},
        {"contents without a link",
         {{"contents.htm", "<a href=\"options.htm\">O</a>"}, {"options.htm", "x"}, {"chapters.htm", "y"}},
         {},
         {"contents.htm: no link to chapters.htm"}},
    };
    for (const ProblemCase& c : cases) {
        auto read = [&](const std::string& page, std::string* body) {
            auto found = c.bodies.find(page);
            if (found == c.bodies.end()) return false;
            *body = found->second;
            return true;
        };
        EXPECT_EQ(HelpProblems(kSmall, 3, c.used, read), c.expected) << c.name;
    }
}

TEST(HelpProblems, TwoTopicsWithOneNumberOrPage) {
    const HelpTopic doubled[] = {
        {1000, "contents.htm", "Help Topics"}, {1003, "options.htm", "Options"}, {1003, "options.htm", "Again"}};
    // Each page gets the same body, whose one link leads to a page in the table. No link or empty
    // page can then cause a message, and the two expected ones come from the third entry alone,
    // which repeats both the number and the page of the second.
    auto read = [](const std::string&, std::string* body) {
        *body = "<a href=\"options.htm\">O</a>";
        return true;
    };
    std::vector<std::string> problems = HelpProblems(doubled, 3, {}, read);
    EXPECT_EQ(problems, (std::vector<std::string>{"topic 1003 twice", "options.htm: page of two topics"}));
}

TEST(ShowHelpTopics, FindsTheNumbersOfCallsOnly) {
    // A call counts when a number stands in its parentheses, with or without spaces round it, so
    // the function's own definition gives nothing. Two calls on one line are both found, in the
    // order of the text.
    const std::vector<std::pair<std::string, std::vector<int>>> cases = {
        {"    ShowHelp(1003);", {1003}},
        {"ShowHelp( 1013 ); x(); ShowHelp(1018);", {1013, 1018}},
        {"void ShowHelp(int topic) {", {}},
        {"// no call here", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ShowHelpTopics(c.first), c.second) << c.first;
}

TEST(HelpProject, ListsEveryPageAndTheContents) {
    std::string project = HelpProject(kSmall, 3, "vhelp.chm");
    // The newline in each piece makes sure the value ends there, so "vhelp.chm" with anything
    // after it would fail. The [FILES] piece spans all three pages and so also fixes their order
    // to that of the table.
    for (const char* line : {"Compiled file=vhelp.chm\n", "Contents file=vhelp.hhc\n", "Default topic=contents.htm\n",
                             "Title=Vellora Help\n", "[FILES]\ncontents.htm\noptions.htm\nchapters.htm\n"})
        EXPECT_NE(project.find(line), std::string::npos) << line;
    EXPECT_EQ(project.find("[MAP]"), std::string::npos) << "the topic table is the map";
    std::string contents = HelpContents(kSmall, 3);
    // Title and page are looked for in one string, because each could be present and still belong
    // to different entries.
    EXPECT_NE(contents.find("value=\"Chapters\"><param name=\"Local\" value=\"chapters.htm\""), std::string::npos);
}

TEST(HelpPageHtml, TitleHeadingAndTheWayBack) {
    std::string options = HelpPageHtml(kSmall[1], "<p>Body</p>");
    EXPECT_NE(options.find("<title>Options</title>"), std::string::npos);
    EXPECT_NE(options.find("<h1>Options</h1>\n<p>Body</p>"), std::string::npos);
    EXPECT_NE(options.find("<a href=\"contents.htm\">Help Topics</a>"), std::string::npos);
    EXPECT_EQ(HelpPageHtml(kSmall[0], "<p>x</p>").find("href=\"contents.htm\""), std::string::npos)
        << "the contents page does not link to itself";
}

TEST(FixCompiledHelpHeader, PutsTheSecondGuidInPlace) {
    // The 4 letters and 0x14 zero bytes make 0x18 bytes, so the two 16-byte GUIDs start at offsets
    // 0x18 and 0x28, and the header with both ends at 0x38.
    std::string header = "ITSF" + std::string(0x14, '\0');
    // The length is given because the bytes include a zero: without it the string would end after
    // the tenth byte.
    const std::string first("\x10\xFD\x01\x7C\xAA\x7B\xD0\x11\x9E\x0C\x00\xA0\xC9\x22\xE6\xEC", 16);
    std::string second = first;
    // The right second GUID differs from the first in its first byte only, so the whole repair
    // changes one byte at offset 0x28.
    second[0] = '\x11';
    const std::string doubled = header + first + first + "rest";
    std::string fixed = doubled;
    ASSERT_TRUE(FixCompiledHelpHeader(&fixed));
    EXPECT_EQ(fixed, header + first + second + "rest");
    ASSERT_TRUE(FixCompiledHelpHeader(&fixed)) << "a right header stays right";
    EXPECT_EQ(fixed, header + first + second + "rest");
    // Three headers are refused: one too short to hold the GUIDs, one with a wrong signature that
    // could otherwise be repaired, and one with the GUIDs in the opposite order. A refusal must
    // leave the string as it was.
    for (std::string wrong : {std::string("ITSF"), "ITSX" + doubled.substr(4), header + second + first}) {
        std::string before = wrong;
        EXPECT_FALSE(FixCompiledHelpHeader(&wrong));
        EXPECT_EQ(wrong, before);
    }
}

// The reader's sources and the pages in the repository, as the build uses them.
TEST(HelpFile, EveryTopicNumberTheReaderUsesHasAPage) {
    std::vector<int> used;
    // The sources are searched afresh on each run, subfolders included, so the number in a newly
    // added call is checked against the topic table without a change to this test.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(VELLORA_SOURCE_DIR) / "reader")) {
        if (entry.path().extension() != ".cpp") continue;
        std::string source;
        ASSERT_TRUE(ReadWholeFile(entry.path().string().c_str(), &source));
        for (int topic : ShowHelpTopics(source)) used.push_back(topic);
    }
    // The dialogs of today pass these; page setup (1005) has its page before its dialog.
    for (int topic : {1000, 1003, 1004, 1009, 1010, 1011, 1013, 1015, 1017, 1018})
        EXPECT_NE(std::find(used.begin(), used.end(), topic), used.end()) << topic;
    // This list tests the topic table itself. It adds 1005, 1020, 1021 and 1022 to the numbers
    // looked for in the sources above, so those pages cannot drop out of the table unnoticed.
    for (int topic : {1000, 1003, 1004, 1005, 1009, 1010, 1011, 1013, 1015, 1017, 1018, 1020, 1021, 1022})
        EXPECT_NE(FindHelpTopic(topic), nullptr) << topic;
    const fs::path pages = fs::path(VELLORA_SOURCE_DIR) / "reader" / "resources" / "help";
    // A page that cannot be read from the disk makes this return false, which HelpProblems reports
    // like the missing page in the small table.
    auto read = [&](const std::string& page, std::string* body) {
        return ReadWholeFile((pages / page).string().c_str(), body);
    };
    // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
    // the problems themselves.
    EXPECT_EQ(HelpProblems(kHelpTopics, kHelpTopicCount, used, read), std::vector<std::string>{});
}

TEST(HelpFile, TheBuiltFileIsCompiledHtmlHelpWithEveryPage) {
    std::string file;
    ASSERT_TRUE(ReadWholeFile(VELLORA_DATA_DIR "/VHELP.HLP", &file));
    EXPECT_EQ(file.substr(0, 4), "ITSF");
    // The directory of a compiled help file is not compressed, so the names can be found in the
    // raw bytes; the text of the pages needs CompiledHelp below.
    for (const char* name : {"/#SYSTEM", "/vhelp.hhc"}) EXPECT_NE(file.find(name), std::string::npos) << name;
    for (int i = 0; i < kHelpTopicCount; i++)
        EXPECT_NE(file.find(std::string("/") + kHelpTopics[i].page), std::string::npos) << kHelpTopics[i].page;
}

// The files inside a compiled help file, read with libmspack's CHM reader.
class CompiledHelp {
public:
    // libmspack keeps the name to open the file again while extracting.
    explicit CompiledHelp(const std::string& path) : path_(path) {
        // A null argument selects libmspack's own file and memory functions.
        reader_ = mspack_create_chm_decompressor(nullptr);
        if (reader_) chm_ = reader_->open(reader_, path_.c_str());
    }
    // The opened header belongs to the reader, so it must be closed before the reader is
    // destroyed.
    ~CompiledHelp() {
        if (chm_) reader_->close(reader_, chm_);
        if (reader_) mspack_destroy_chm_decompressor(reader_);
    }
    bool Opened() const { return chm_ != nullptr; }
    // The bytes of a file ("/options.htm", "/#IVB"), or false.
    bool Read(const std::string& name, std::string* bytes) {
        // The files form a linked list. If the help file did not open, the list counts as empty
        // and the result is false. Names must match exactly, with the leading slash.
        for (mschmd_file* file = chm_ ? chm_->files : nullptr; file; file = file->next) {
            if (name != file->filename) continue;
            // libmspack extracts to a file on disk, not to memory. The process number in the name
            // keeps test programs running at the same time from overwriting each other's copy.
            std::string out = (fs::temp_directory_path() / ("vellora-chm-" + std::to_string(getpid()))).string();
            // The copy is read only after a successful extraction, so a failed one leaves the
            // caller's bytes untouched.
            bool done = reader_->extract(reader_, file, out.c_str()) == MSPACK_ERR_OK && ReadWholeFile(out.c_str(), bytes);
            // This runs after a failure as well; removing a file that was never made is no error.
            fs::remove(out);
            return done;
        }
        return false;
    }

private:
    std::string path_;
    // Both pointers start as null so that the destructor can tell which steps of the constructor
    // succeeded.
    mschm_decompressor* reader_ = nullptr;
    mschmd_header* chm_ = nullptr;
};

// Every topic's page is in the file, with its title, where ShowHelp asks
// for it ("VHELP.HLP::/options.htm"); nothing in the file names a folder of
// the machine that built it.
TEST(HelpFile, EveryTopicPageIsInTheFileWithItsTitle) {
    CompiledHelp help(VELLORA_DATA_DIR "/VHELP.HLP");
    ASSERT_TRUE(help.Opened());
    for (int i = 0; i < kHelpTopicCount; i++) {
        const HelpTopic& topic = kHelpTopics[i];
        std::string page;
        ASSERT_TRUE(help.Read(std::string("/") + topic.page, &page)) << topic.page;
        EXPECT_NE(page.find(std::string("<title>") + topic.title + "</title>"), std::string::npos) << topic.page;
        EXPECT_NE(page.find(std::string("<h1>") + topic.title + "</h1>"), std::string::npos) << topic.page;
    }
    std::string system, strings, contents;
    ASSERT_TRUE(help.Read("/#SYSTEM", &system));
    ASSERT_TRUE(help.Read("/vhelp.hhc", &contents));
    EXPECT_NE(system.find("contents.htm"), std::string::npos) << "the default topic";
    EXPECT_NE(system.find("Vellora Help"), std::string::npos) << "the title";
    // This file may be absent, so it is examined only when it can be read, while the two above are
    // required.
    if (help.Read("/#STRINGS", &strings)) {
        EXPECT_EQ(strings.find(VELLORA_SOURCE_DIR), std::string::npos);
    }
    EXPECT_EQ(system.find(VELLORA_SOURCE_DIR), std::string::npos);
    std::string page;
    // A name that is not in the list must give false; otherwise the successful reads above would
    // prove nothing.
    EXPECT_FALSE(help.Read("/nosuch.htm", &page));
}

TEST(ReadmeRtf, MarksBecomeFormattedParagraphs) {
    std::string error;
    // The input has both heading levels, a paragraph broken over two source lines, and the
    // characters RTF uses for itself: braces and a backslash.
    std::string rtf = ReadmeRtf("# Title\n\nOne line\nand the next.\n\n## Part\n- item {a}\n- C:\\Vellora\n", &error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(rtf.substr(0, 6), "{\\rtf1");
    EXPECT_EQ(rtf.back(), '\n');
    // RTF counts font sizes in half points: 36 is 18 points for the title, 26 is 13 for a part and
    // 22 is 11 for the text. The broken paragraph comes back with a space at the break.
    for (const char* piece : {"\\fs36\\b\\cf1 Title\\cf0\\b0\\par", "\\fs22 One line and the next.\\par",
                              "\\fs26\\b\\cf1 Part\\cf0\\b0\\par", "\\tab item \\{a\\}\\par", "\\tab C:\\\\Vellora\\par"})
        EXPECT_NE(rtf.find(piece), std::string::npos) << piece;
    int open = 0;
    for (size_t i = 0; i < rtf.size(); i++) {
        // A backslash takes the next character with it, so the escaped braces of "item {a}" are
        // not counted as groups.
        if (rtf[i] == '\\') i++;
        else if (rtf[i] == '{') open++;
        else if (rtf[i] == '}') open--;
    }
    EXPECT_EQ(open, 0) << "groups balance";
}

TEST(ReadmeRtf, RefusesTextOutsidePlainAscii) {
    std::string error;
    // The literal is split before "an" because the letter a is a hexadecimal digit and would
    // become part of the escape \x99. The mark stands on the second line, counted from 1, and the
    // text returned is empty.
    EXPECT_EQ(ReadmeRtf("# Title\nQur\xE2\x80\x99" "an\n", &error), "");
    EXPECT_EQ(error, "line 2: not plain ASCII");
}

TEST(ReadmeRtf, PlaceholdersAndPackageFacts) {
    std::string error;
    EXPECT_EQ(FillPlaceholders("v@A@ and @B@.", {{"A", "1"}, {"B", "two"}}, &error), "v1 and two.");
    EXPECT_EQ(error, "");
    // A placeholder without a value empties the whole result, and the error names it with its
    // marks.
    EXPECT_EQ(FillPlaceholders("@C@", {{"A", "1"}}, &error), "");
    EXPECT_EQ(error, "no value for @C@");

    // The nested licence comes before the real one, so a search for the first "license" would
    // return the wrong value. The author is an object, of which the name is wanted, with its
    // escaped quotes turned back into plain ones.
    const std::string json =
        "{\n  \"name\": \"quran-json\",\n  \"dependencies\": {\"license\": \"nested\"},\n"
        "  \"author\": {\"name\": \"A \\\"B\\\" C\", \"url\": \"x\"},\n  \"license\": \"CC-BY-4.0\"\n}";
    EXPECT_EQ(PackageField(json, "license"), "CC-BY-4.0") << "the top-level key, not the nested one";
    EXPECT_EQ(PackageField(json, "author"), "A \"B\" C");
    EXPECT_EQ(PackageField(json, "version"), "");

    // The notice breaks off between "by" and "the", and the version must be found across that line
    // break.
    EXPECT_EQ(GplVersion("GNU General Public License as published by\n the Free Software Foundation; either "
                         "version 3 of the License, or"),
              "3");
    EXPECT_EQ(GplVersion("Permission is granted, version 2 of the License"), "") << "not the GPL";
}

TEST(Readme, TheBuiltFileNamesTheDataLicences) {
    std::string rtf;
    ASSERT_TRUE(ReadWholeFile(VELLORA_DATA_DIR "/readme.wri", &rtf));
    EXPECT_EQ(rtf.substr(0, 6), "{\\rtf1");
    // Each fact must stand in the file as one unbroken run, so a formatting word or an escape in
    // the middle of it would fail here.
    for (const char* fact : {"Vellora (Holy Qur'an) - Read me", "quran-json package, version 3.1.2",
                             "declares the licence CC-BY-4.0", "Attribution-ShareAlike 4.0 International",
                             "GNU General Public License, version 3 or later", "Uninstall"})
        EXPECT_NE(rtf.find(fact), std::string::npos) << fact;
    EXPECT_EQ(rtf.find('@'), std::string::npos) << "every placeholder filled";
}

}  // namespace
