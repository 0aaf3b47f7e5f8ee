// The search script of the exported web site, run by Perl as a web server's
// CGI would run it, over pages the HTML export made from the shipped
// English text.
#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "html_pages.h"
#include "shipped_files.h"

namespace fs = std::filesystem;

namespace {

class SearchScript : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = fs::temp_directory_path() / ("vellora-qsearch-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "cgi-bin");
        fs::create_directories(root_ / "data" / "en");
        fs::create_directories(root_ / "data" / "ar");
        HtmlOptions o = {};
        o.searchEngine = true;
        o.directoryLevel = 1;
        o.directory = "C:\\web\\data\\en";
        WritePages(ShippedFile("engtext.txt"), o, "en");
        // The exact Arabic text: UTF-8 pages.
        o.directory = "C:\\web\\data\\ar";
        o.utf8 = o.labelsAtEnd = true;
        WritePages(ShippedFile("uthmtext.txt"), o, "ar");
    }
    static void WritePages(const fs::path& source, const HtmlOptions& o, const char* folder) {
        std::ifstream in(source, std::ios::binary);
        std::string text;
        for (char c : std::string((std::istreambuf_iterator<char>(in)), {}))
            if (c != '\r') text += c;
        for (const HtmlPage& page : MakeHtmlPages(text, o)) {
            std::ofstream out(root_ / "data" / folder / page.fileName, std::ios::binary);
            out << page.bytes;
        }
    }
    static void TearDownTestSuite() { fs::remove_all(root_); }

    // The script's output for a query string, run from the cgi-bin folder.
    static std::string Run(const std::string& query) {
        std::string command = "cd '" + (root_ / "cgi-bin").string() + "' && QUERY_STRING='" + query +
                              "' perl '" VELLORA_SOURCE_DIR "/data/qsearch.cgi'";
        FILE* pipe = popen(command.c_str(), "r");
        std::string out;
        if (!pipe) return out;
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
        return out;
    }
    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = 0; (at = text.find(what, at)) != std::string::npos; at++) n++;
        return n;
    }
    static fs::path root_;
};
fs::path SearchScript::root_;

const char kSite[] = "&dir=data/en&strType=sura&nfiles=115";

TEST_F(SearchScript, FindsWordsAtTheStartOfAWordInEveryChapter) {
    std::string out = Run(std::string("search=Whisperer") + kSite);
    EXPECT_EQ(out.rfind("Content-Type: text/html; charset=iso-8859-1\n\n", 0), 0u);
    EXPECT_NE(out.find("<h4><center>Searching for: \"Whisperer\"</center></h4><br>\n"), std::string::npos);
    EXPECT_NE(out.find("<hr><a href=../data/en/sura114.html>Chapter: 114</a><br>\n1. case: - "), std::string::npos)
        << out;
    EXPECT_NE(out.find("retreating whisperer"), std::string::npos) << "the hit line as it stands";
    EXPECT_EQ(Count(out, "<hr>"), 1);
    EXPECT_EQ(out.substr(out.size() - 15), "</body></html>\n");

    // At the start of a word only: "hisperer" is inside one.
    EXPECT_EQ(Count(Run(std::string("search=hisperer") + kSite), "<hr>"), 0);
    // Pattern characters are plain text.
    EXPECT_EQ(Count(Run(std::string("search=.*") + kSite), "<hr>"), 0);
    // Form encoding: '+' a space, %XX a byte; markup removed.
    out = Run(std::string("search=retreating+%77hisperer%3Cb%3E") + kSite);
    EXPECT_NE(out.find("Searching for: \"retreating whisperer\""), std::string::npos) << out;
    EXPECT_EQ(Count(out, "<hr>"), 1);
}

// A text as a form sends it: every byte %XX.
std::string FormEncoded(const std::string& text) {
    std::string out;
    char hex[4];
    for (unsigned char c : text) {
        snprintf(hex, sizeof hex, "%%%02X", c);
        out += hex;
    }
    return out;
}

const char kArabicSite[] = "&dir=data/ar&strType=sura&nfiles=115";

// The line of a verse in the exact Arabic text ("[2.255]" ends it).
std::string ExactVerse(const std::string& label) {
    std::ifstream in(ShippedFile("uthmtext.txt"), std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > label.size() && line.compare(line.size() - label.size(), label.size(), label) == 0 &&
            line[line.size() - label.size() - 1] == ' ')
            return line;
    }
    return "";
}

TEST_F(SearchScript, Utf8PagesAreSearchedAndAnsweredInUtf8) {
    const std::string first = ExactVerse("[1.1]"), third = ExactVerse("[1.3]");
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(third.empty());
    // "al-rahman" typed without marks finds the exact text of 1:1 and 1:3.
    std::string out = Run("search=" + FormEncoded("الرحمن") + kArabicSite);
    EXPECT_EQ(out.rfind("Content-Type: text/html; charset=utf-8\n\n", 0), 0u) << out.substr(0, 80);
    EXPECT_NE(out.find("Searching for: \"الرحمن\""), std::string::npos);
    EXPECT_NE(out.find("<hr><a href=../data/ar/sura1.html>Chapter: 1</a><br>\n1. case: - <br>" + first + "<br><br>\n"),
              std::string::npos)
        << out.substr(0, 600);
    EXPECT_NE(out.find("2. case: - " + third + "<br><br>\n"), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 15), "</body></html>\n");
    int hits = Count(out, "case: - ");
    EXPECT_GT(hits, 40);
    // The exact word with its marks, as the file writes it, finds the same verses.
    std::string exactWord = third.substr(0, third.find(' '));
    EXPECT_EQ(Count(Run("search=" + FormEncoded(exactWord) + kArabicSite), "case: - "), hits);
    // At the start of a word only: "rahman" without the article stands inside
    // "al-rahman" and is not found there.
    out = Run("search=" + FormEncoded("رحمن") + kArabicSite);
    EXPECT_EQ(out.find("[1.3]"), std::string::npos);
    EXPECT_LT(Count(out, "case: - "), hits);
    // Bytes that are no UTF-8 find nothing; the page is still whole.
    out = Run(std::string("search=%D8%FF") + kArabicSite);
    EXPECT_EQ(Count(out, "<hr>"), 0);
    EXPECT_EQ(out.substr(out.size() - 15), "</body></html>\n");
    // The code-page site keeps its character set whatever the form says.
    out = Run("search=" + FormEncoded("الرحمن") + kSite + "&charset=utf-8");
    EXPECT_EQ(out.rfind("Content-Type: text/html; charset=iso-8859-1\n\n", 0), 0u);
    EXPECT_EQ(Count(out, "<hr>"), 0);
}

TEST_F(SearchScript, ReportsMissingPagesAndRefusesOtherFiles) {
    std::string out = Run("search=mercy&dir=data/en&strType=sura&nfiles=117");
    EXPECT_NE(out.find("Can not open File: ../data/en/sura115.html<br>\n"), std::string::npos);
    EXPECT_NE(out.find("Can not open File: ../data/en/sura116.html<br>\n"), std::string::npos);
    for (const char* query : {"search=x&dir=../..&strType=sura&nfiles=2", "search=x&dir=/etc&strType=sura&nfiles=2",
                              "search=x&dir=data/en&strType=../sura&nfiles=2",
                              "search=x&dir=data/en&strType=sura%7Cls&nfiles=2", "search=x&strType=sura&nfiles=2"}) {
        out = Run(query);
        EXPECT_NE(out.find("Can not search"), std::string::npos) << query;
        EXPECT_EQ(out.find("Can not open File"), std::string::npos) << query;
    }
}

}  // namespace
