// The HTML export's pages, made from a translation's text.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "html_pages.h"
#include "shipped_files.h"
#include "text_file.h"
#include "translation_fixture.h"

namespace {

HtmlOptions Options() {
    HtmlOptions o;
    const uint32_t colours[6] = {0xFFFFFF, 0x000000, 0x0A0AFA, 0x008000, 0x808080, 0xC0C0C0};
    for (int i = 0; i < 6; i++) o.colours[i] = colours[i];
    o.searchEngine = false;
    o.smallFont = false;
    o.emptyRows = false;
    o.directoryLevel = 0;
    o.directory = "C:\\web\\quran";
    o.chinese = false;
    return o;
}

// A small text: notice, book title, introduction, then chapters; chapter 9
// is there so that its page can be seen without the subtitle.
std::string SmallText(bool withNinth) {
    std::string text = "NOTES: notice\n@THE QURAN - TEST\nAn introduction.\n";
    for (int c = 1; c <= (withNinth ? 9 : 2); c++) {
        text += "@Chapter " + std::to_string(c) + "\n";
        text += c == 9 ? "I seek refuge\n" : "In the name of God\n";
        text += "[" + std::to_string(c) + ".1] first verse\nruns on [see] here\n";
        text += "[" + std::to_string(c) + ".2] second & <last>\n";
    }
    return text;
}

TEST(HtmlPages, HoverColourAndSearchForm) {
    EXPECT_EQ(HoverColour(250 | 10 << 8 | 10 << 16), 42u | 58u << 8 | 58u << 16);
    EXPECT_EQ(HoverColour(200 | 200 << 8 | 200 << 16), 152u | 152u << 8 | 152u << 16);
    EXPECT_EQ(HoverColour(220 | 20 << 8 | 20 << 16), (268u & 255) | 68u << 8 | 68u << 16) << "components wrap";
    EXPECT_EQ(SearchActionPrefix(1), "../../");
    EXPECT_EQ(SearchFolder("C:\\web\\data\\en", 1), "data/en");
    EXPECT_EQ(SearchFolder("C:\\web\\data\\en\\", 1), "data/en") << "a trailing backslash changes nothing";
    EXPECT_EQ(SearchFolder("C:\\web\\data\\en", 0), "en");
}

TEST(HtmlPages, IndexAndChapterPages) {
    HtmlOptions o = Options();
    std::vector<HtmlPage> pages = MakeHtmlPages(SmallText(true), o);
    ASSERT_EQ(pages.size(), 10u);
    EXPECT_EQ(pages[0].fileName, "qindex.html");
    EXPECT_EQ(pages[9].fileName, "sura9.html");
    const std::string& index = pages[0].bytes;
    EXPECT_EQ(index.rfind("<html>\r\n<head>\r\n", 0), 0u);
    EXPECT_NE(index.find("A:hover {text-decoration: none; color: #FFFFFF; background: #2A3A3A; }"), std::string::npos);
    EXPECT_NE(index.find("<b>\r\n\r\nTHE QURAN - TEST</b></font>"), std::string::npos);
    EXPECT_NE(index.find("<a href=\"sura2.html\">2. Chapter 2</a><br><br>\r\n"), std::string::npos);
    EXPECT_EQ(index.find("introduction"), std::string::npos) << "the introduction is not written";
    EXPECT_EQ(index.find("form"), std::string::npos) << "no search form without the search engine";
    const std::string& first = pages[1].bytes;
    EXPECT_NE(first.find("<b>\r\nIn the name of God</b>"), std::string::npos) << "the first chapter's subtitle";
    EXPECT_NE(first.find("<a href=\"qindex.html\">Index</a><br><br>\r\n"), std::string::npos);
    // Each verse on its own page line; a line break inside a verse a space;
    // a '[' inside a line no verse; '&', '<' and '>' as entities.
    EXPECT_NE(first.find("width=\"80%\">\r\n<br>[1.1] first verse runs on [see] here <br>\r\n[1.2] second &amp; "
                         "&lt;last&gt; \r\n</td></tr></table>\r\n</body>\r\n</html>\r\n"),
              std::string::npos)
        << first;
    EXPECT_NE(pages[9].bytes.find("<font size=\"5\"><b>\r\n</b></font></td></tr>\r\n"), std::string::npos)
        << "chapter 9 without subtitle";
    EXPECT_NE(pages[8].bytes.find("<b>\r\nIn the name of God</b>"), std::string::npos);

    o.emptyRows = true;
    o.searchEngine = true;
    o.directoryLevel = 1;
    o.directory = "C:\\web\\data\\en\\";
    pages = MakeHtmlPages(SmallText(false), o);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[1].bytes.find("here <br><br>\r\n[1.2]"), std::string::npos) << "an empty row between verses";
    EXPECT_NE(pages[1].bytes.find("\r\n<!-------SEARCH_ENGINE_START // -------->\r\n<br>[1.1]"), std::string::npos);
    EXPECT_NE(pages[1].bytes.find("\r\n<!-------SEARCH_ENGINE_END // -------->\r\n"), std::string::npos);
    EXPECT_NE(pages[0].bytes.find("<form action=\"../../cgi-bin/qsearch.cgi\" method=\"POST\">"), std::string::npos);
    EXPECT_NE(pages[0].bytes.find("name=\"dir\" value=\"data/en\">"), std::string::npos);
    EXPECT_NE(pages[0].bytes.find("name=\"strType\" value=\"sura\"><input type=\"hidden\" name=\"nfiles\" value=\"115\">"),
              std::string::npos);
}

// The head every page had before the pages could be UTF-8: code-page pages
// keep it byte for byte.
const char kCodePageHead[] =
    "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\"\r\ncontent=\"text/html; charset=iso-8859-1\">\r\n<meta "
    "name=\"keywords\"\r\ncontent=\"The Holy Vellora,The Holy Vellora,vellora,qur'an,kuran\">\r\n<meta "
    "name=\"GENERATOR\" content=\"Microsoft FrontPage Express 2.0\">\r\n<title>The Holy Qur'an\r\n</title>\r\n";

std::string WithCharset(std::string page, const std::string& from, const std::string& to) {
    size_t at = page.find(from);
    return at == std::string::npos ? page : page.replace(at, from.size(), to);
}

TEST(HtmlPages, Utf8PagesNameTheirCharsetAndNothingElseChanges) {
    HtmlOptions o = Options();
    o.searchEngine = true;
    std::vector<HtmlPage> codePage = MakeHtmlPages(SmallText(true), o);
    o.utf8 = true;
    std::vector<HtmlPage> utf8 = MakeHtmlPages(SmallText(true), o);
    ASSERT_EQ(codePage.size(), utf8.size());
    for (size_t i = 0; i < codePage.size(); i++) {
        EXPECT_EQ(codePage[i].bytes.rfind(kCodePageHead, 0), 0u) << codePage[i].fileName;
        EXPECT_EQ(utf8[i].bytes.find("iso-8859-1"), std::string::npos) << utf8[i].fileName;
        EXPECT_EQ(WithCharset(utf8[i].bytes, "content=\"text/html; charset=utf-8\">",
                              "content=\"text/html; charset=iso-8859-1\">"),
                  codePage[i].bytes)
            << utf8[i].fileName;
    }
}

// Every line of an expanded text, with its line ends dropped.
std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

TEST(HtmlPages, ExactArabicTextKeepsEveryVerseOnItsChapterPage) {
    std::ifstream in(ShippedFile("uthmtext.txt"), std::ios::binary);
    std::string text;
    for (char c : std::string((std::istreambuf_iterator<char>(in)), {}))
        if (c != '\r') text += c;
    ASSERT_GT(text.size(), 1000000u);
    HtmlOptions o = Options();
    o.searchEngine = true;
    o.utf8 = true;
    o.labelsAtEnd = true;
    std::vector<HtmlPage> pages = MakeHtmlPages(text, o);
    ASSERT_EQ(pages.size(), 115u);
    EXPECT_NE(pages[0].bytes.find("<a href=\"sura1.html\">1. الفاتحة - 1 - 7</a>"), std::string::npos);
    // Each verse of the file is a line of its chapter's page, whole and in
    // the file's order, between the search markers.
    int chapter = 0, verses = 0;
    size_t from = 0;
    std::string start = "<!-------SEARCH_ENGINE_START // -------->\r\n<br>";
    for (const std::string& line : TextLines(text.substr(text.find("\n@", text.find("\n@") + 1) + 1))) {
        if (line[0] == '@') {
            chapter++;
            from = pages[chapter].bytes.find(start);
            ASSERT_NE(from, std::string::npos) << "chapter " << chapter;
            EXPECT_NE(pages[chapter].bytes.find("dir=\"rtl\""), std::string::npos);
            from += start.size();
            continue;
        }
        if (line.empty() || line.back() != ']') continue;   // the invocation: the page's heading
        const std::string& page = pages[chapter].bytes;
        size_t at = page.find(line, from);
        ASSERT_NE(at, std::string::npos) << "chapter " << chapter << ": " << line;
        EXPECT_TRUE(page.compare(at + line.size(), 2, "<b") == 0 || page.compare(at + line.size(), 2, "\r\n") == 0)
            << "a verse ends its page line";
        EXPECT_EQ(page.compare(at - 2, 2, "\r\n") == 0 || page.compare(at - 4, 4, "<br>") == 0, true);
        from = at + line.size();
        verses++;
    }
    EXPECT_EQ(chapter, 114);
    EXPECT_EQ(verses, 6236);
    EXPECT_NE(pages[1].bytes.find("[1.7]\r\n<!-------SEARCH_ENGINE_END"), std::string::npos);
}

TEST(HtmlPages, ChineseStarsStartTitles) {
    HtmlOptions o = Options();
    o.chinese = true;
    std::vector<HtmlPage> pages = MakeHtmlPages("notice\n*BOOK\nintro\n*One\nsub\n[1.1] a\n*Two\nsub\n[2.1] b\n", o);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_NE(pages[2].bytes.find("[2.1] b"), std::string::npos);
}

TEST(HtmlPages, ShippedEnglishMakesAllPages) {
    std::ifstream in(ShippedFile("engtext.txt"), std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(text.size(), 500000u);
    std::string lf;
    for (char c : text)
        if (c != '\r') lf += c;
    std::vector<HtmlPage> pages = MakeHtmlPages(lf, Options());
    ASSERT_EQ(pages.size(), 115u);
    EXPECT_EQ(pages[114].fileName, "sura114.html");
    size_t verses = 0;
    for (size_t at = 0; (at = pages[2].bytes.find("[2.", at)) != std::string::npos; at++) verses++;
    EXPECT_EQ(verses, 286u);
    EXPECT_NE(pages[114].bytes.find("[114.6]"), std::string::npos);
}

}  // namespace
