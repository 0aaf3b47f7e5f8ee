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
        std::ifstream in(ShippedFile("engtext.txt"), std::ios::binary);
        std::string text;
        for (char c : std::string((std::istreambuf_iterator<char>(in)), {}))
            if (c != '\r') text += c;
        HtmlOptions o = {};
        o.searchEngine = true;
        o.directoryLevel = 1;
        o.directory = "C:\\web\\data\\en";
        for (const HtmlPage& page : MakeHtmlPages(text, o)) {
            std::ofstream out(root_ / "data" / "en" / page.fileName, std::ios::binary);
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
