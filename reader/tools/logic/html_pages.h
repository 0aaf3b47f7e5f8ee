// The web pages of the HTML export, apart from the dialog: the index page
// and one page per chapter, made from a translation's expanded text.
#pragma once
#include <stdint.h>

#include <string>
#include <vector>

struct HtmlOptions {
    uint32_t colours[6];        // 0x00BBGGRR: background, text, hyperlink, title, border out, border in
    bool searchEngine;          // the markers and the index page's search form
    bool smallFont;             // 8 pt, else 10 pt
    bool emptyRows;             // an empty row between verses
    int directoryLevel;         // 0-9: the pages' folder is that many levels + 1 below the web root
    std::string directory;      // the pages' folder (a trailing backslash is dropped)
    std::string backgroundName; // the background picture's file name, "" for none
    bool chinese;               // '*' starts a title too
    bool utf8 = false;          // the text is UTF-8 and the pages say so; else they name ISO-8859-1 as always
    bool labelsAtEnd = false;   // Arabic: each verse one line ending with its label, the text right to left
};

struct HtmlPage {
    std::string fileName;       // "qindex.html" or "sura%d.html", lower case
    std::string bytes;          // CR LF line ends
};

// The hover colour from the hyperlink colour: each component + 48 (kept to
// 8 bits) when their sum is at most 351, else each component of 48 or
// more - 48.
uint32_t HoverColour(uint32_t link);

// The search form's action prefix ("../" level + 1 times) and its hidden
// folder (the directory's last level + 1 components joined with '/').
std::string SearchActionPrefix(int level);
std::string SearchFolder(const std::string& directory, int level);

// Text of a title, a subtitle or a verse made safe for a page: '&', '<'
// and '>' written as entities.
std::string HtmlText(const std::string& text);

// The pages for the expanded text (LF line ends, starting at its first
// line). Stops early at the end of the text; the index page first.
std::vector<HtmlPage> MakeHtmlPages(const std::string& text, const HtmlOptions& options);
