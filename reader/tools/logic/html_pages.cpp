#include "html_pages.h"

#include <stdio.h>

namespace {

enum { kMaxTitles = 115, kSubtitleMax = 99, kHoverStep = 48, kHoverLimit = 351, kChapterWithoutSubtitle = 9 };

// The head up to the character set's name, and from there on.
const char kHead[] = "<html>\n<head>\n<meta http-equiv=\"Content-Type\"\ncontent=\"text/html; charset=";
const char kCodePageCharset[] = "iso-8859-1", kUtf8Charset[] = "utf-8";
const char kHeadRest[] =
    "\">\n<meta "
    "name=\"keywords\"\ncontent=\"The Holy Vellora,The Holy Vellora,vellora,qur'an,kuran\">\n<meta name=\"GENERATOR\" "
    "content=\"Microsoft FrontPage Express 2.0\">\n<title>The Holy Qur'an\n";
const char kStyleFormat[] =
    "</title>\n<style>\nBODY { font-family: Verdana; font-size: %dpt; font-weight: regular; }\nTD { font-family: "
    "Verdana; font-size: %dpt; font-weight: regular; }\n.text { font-family: Verdana; font-size: %dpt; font-weight: "
    "regular; }\na { font-weight: bold; }\nA:hover {text-decoration: none; color: #FFFFFF; background: "
    "#%02X%02X%02X; }\nb { font-family: Courier New,Verdana; font-weight: bold; color: #%02X%02X%02X; "
    "}\n</style>\n</head>\n<body background=\"%s\" bgcolor=\"#%02X%02X%02X\" text=\"#%02X%02X%02X\" "
    "link=\"#%02X%02X%02X\" vlink=\"#%02X%02X%02X\" marginheight=\"0\" marginwidth=\"0\"><table border=\"1\" "
    "cellpadding=\"3\" cellspacing=\"3\" width=\"100%%\" bordercolor=\"#%02X%02X%02X\" "
    "bordercolordark=\"#%02X%02X%02X\" bordercolorlight=\"#%02X%02X%02X\"><tr><td align=\"center\" "
    "colspan=\"2\"><font size=\"5\"><b>\n\n";
const char kAfterTitle[] = "</b></font></td></tr>\n<tr><td align=\"center\" colspan=\"2\"><font size=\"5\"><b>\n";
const char kAfterSubtitle[] = "</b></font></td></tr>\n";
const char kIndexColumn[] = "<tr><td valign=\"top\" width=\"100%\"><blockquote>\n";
const char kChapterColumn[] = "<tr><td align=\"left\" valign=\"top\" width=\"20%\">\n";
const char kIndexLink[] = "<a href=\"qindex.html\">Index</a><br><br>\n";
const char kTextColumn[] = "</td>\n<td align=\"left\" valign=\"top\" width=\"80%\">\n";
const char kRightToLeftTextColumn[] = "</td>\n<td align=\"right\" valign=\"top\" width=\"80%\" dir=\"rtl\">\n";
const char kSearchStart[] = "\n<!-------SEARCH_ENGINE_START // -------->\n";
const char kSearchEnd[] = "\n<!-------SEARCH_ENGINE_END // -------->\n";
const char kTail[] = "\n</td></tr></table>\n</body>\n</html>\n";

int Red(uint32_t c) { return c & 255; }
int Green(uint32_t c) { return c >> 8 & 255; }
int Blue(uint32_t c) { return c >> 16 & 255; }

bool IsMarker(char c, bool chinese) { return c == '@' || (chinese && c == '*'); }

std::string StyleHead(const HtmlOptions& o) {
    int size = o.smallFont ? 8 : 10;
    uint32_t hover = HoverColour(o.colours[2]);
    const uint32_t* c = o.colours;
    std::vector<char> buffer(sizeof kStyleFormat + o.backgroundName.size() + 200);
    snprintf(buffer.data(), buffer.size(), kStyleFormat, size, size, size, Red(hover), Green(hover), Blue(hover),
             Red(c[3]), Green(c[3]), Blue(c[3]), o.backgroundName.c_str(), Red(c[0]), Green(c[0]), Blue(c[0]),
             Red(c[1]), Green(c[1]), Blue(c[1]), Red(c[2]), Green(c[2]), Blue(c[2]), Red(c[2]), Green(c[2]), Blue(c[2]),
             Red(c[4]), Green(c[4]), Blue(c[4]), Red(c[5]), Green(c[5]), Blue(c[5]), Red(c[4]), Green(c[4]),
             Blue(c[4]));
    return buffer.data();
}

std::string LineFrom(const std::string& text, size_t at) {
    size_t end = text.find('\n', at);
    return text.substr(at, (end == std::string::npos ? text.size() : end) - at);
}

// A page's text with every line end as CR LF.
std::string WithCrLf(const std::string& page) {
    std::string out;
    out.reserve(page.size() + page.size() / 20);
    for (char c : page) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The verses of a chapter page from its text (the marker's position on):
// each verse on its own page line, a line break inside a verse a space.
std::string ChapterVerses(const std::string& text, size_t from, size_t* next, const HtmlOptions& o) {
    std::string out;
    size_t at = text.find('[', from);
    if (at == std::string::npos) {
        *next = text.size();
        return out;
    }
    out += "<br>";
    std::string verse;
    for (; at < text.size() && !IsMarker(text[at], o.chinese); at++) {
        char c = text[at];
        if (c == '[' && at > from && text[at - 1] == '\n' && !verse.empty()) {
            out += HtmlText(verse);
            verse.clear();
            if (o.emptyRows) out += "<br>";
            out += "<br>\n";
        }
        verse += c == '\n' ? ' ' : c;
    }
    out += HtmlText(verse);
    *next = at;
    return out;
}

// The verses of a chapter page of the Arabic text, where each verse is one
// line ending with its label: from the first labelled line on (the title and
// the invocation before it are the page's headings), each line as it stands.
std::string LabelledLineVerses(const std::string& text, size_t from, size_t* next, const HtmlOptions& o) {
    std::string out;
    size_t label = text.find('[', from);
    if (label == std::string::npos) {
        *next = text.size();
        return out;
    }
    size_t at = text.rfind('\n', label);
    at = at == std::string::npos || at < from ? from : at + 1;
    out += "<br>";
    bool first = true;
    while (at < text.size() && !IsMarker(text[at], o.chinese)) {
        std::string line = LineFrom(text, at);
        at += line.size() + 1;
        if (line.empty()) continue;
        if (!first) {
            if (o.emptyRows) out += "<br>";
            out += "<br>\n";
        }
        out += HtmlText(line);
        first = false;
    }
    *next = at < text.size() ? at : text.size();
    return out;
}

}  // namespace

uint32_t HoverColour(uint32_t link) {
    int r = Red(link), g = Green(link), b = Blue(link);
    if (r + g + b <= kHoverLimit) {
        r = (r + kHoverStep) & 255;
        g = (g + kHoverStep) & 255;
        b = (b + kHoverStep) & 255;
    } else {
        if (r >= kHoverStep) r -= kHoverStep;
        if (g >= kHoverStep) g -= kHoverStep;
        if (b >= kHoverStep) b -= kHoverStep;
    }
    return (uint32_t)r | (uint32_t)g << 8 | (uint32_t)b << 16;
}

std::string SearchActionPrefix(int level) {
    std::string prefix;
    for (int i = 0; i <= level; i++) prefix += "../";
    return prefix;
}

std::string SearchFolder(const std::string& directory, int level) {
    std::string folder = directory;
    for (char& c : folder)
        if (c == '\\') c = '/';
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    size_t start = folder.size();
    for (int parts = 0; parts <= level && start != std::string::npos && start > 0; parts++)
        start = folder.rfind('/', start - 1);
    return start == std::string::npos ? folder : folder.substr(start + 1);
}

std::string HtmlText(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

std::vector<HtmlPage> MakeHtmlPages(const std::string& text, const HtmlOptions& o) {
    // First pass: the titles and the first chapter's subtitle.
    std::vector<std::string> titles;
    std::string subtitle;
    for (size_t at = 0; at < text.size() && titles.size() < kMaxTitles; at++) {
        if (!IsMarker(text[at], o.chinese)) continue;
        std::string title = LineFrom(text, at + 1);
        titles.push_back(title);
        at += title.size() + 1;   // the title's line end
        if (titles.size() == 2 && at + 1 < text.size()) subtitle = LineFrom(text, at + 1).substr(0, kSubtitleMax);
    }

    std::string head = std::string(kHead) + (o.utf8 ? kUtf8Charset : kCodePageCharset) + kHeadRest + StyleHead(o);
    std::vector<HtmlPage> pages;
    size_t at = 0;
    for (size_t i = 0; i < titles.size(); i++) {
        while (at < text.size() && !IsMarker(text[at], o.chinese)) at++;
        if (at >= text.size()) break;
        bool index = i == 0;
        std::string page = head + HtmlText(titles[i]) + kAfterTitle;
        if (i != kChapterWithoutSubtitle) page += HtmlText(subtitle);
        page += kAfterSubtitle;
        page += index ? kIndexColumn : kChapterColumn;
        for (size_t k = 0; k < titles.size(); k++) {
            if (k == 0) {
                if (!index) {
                    page += kIndexLink;
                } else if (o.searchEngine) {
                    page += "<br>Search The Holy Qur'an<br><form action=\"" + SearchActionPrefix(o.directoryLevel) +
                            "cgi-bin/qsearch.cgi\" method=\"POST\"><p><input type=\"text\" size=\"30\" "
                            "name=\"search\"><input type=\"hidden\" name=\"dir\" value=\"" +
                            SearchFolder(o.directory, o.directoryLevel) +
                            "\"><input type=\"hidden\" name=\"strType\" value=\"sura\"><input type=\"hidden\" "
                            "name=\"nfiles\" value=\"115\"> <input type=\"submit\" name=\"B1\" "
                            "value=\"Submit\"></p> </form>";
                }
                continue;
            }
            char link[64];
            snprintf(link, sizeof link, "<a href=\"sura%lu.html\">%lu. ", (unsigned long)k, (unsigned long)k);
            page += link + HtmlText(titles[k]) + "</a><br><br>\n";
        }
        if (index) {
            page += "</blockquote>";
            at++;   // the text of the index page is not written
        } else {
            page += o.labelsAtEnd ? kRightToLeftTextColumn : kTextColumn;
            if (o.searchEngine) page += kSearchStart;
            page += o.labelsAtEnd ? LabelledLineVerses(text, at + 1, &at, o) : ChapterVerses(text, at + 1, &at, o);
            if (o.searchEngine) page += kSearchEnd;
        }
        page += kTail;
        char name[32];
        if (index)
            snprintf(name, sizeof name, "qindex.html");
        else
            snprintf(name, sizeof name, "sura%zu.html", i);
        pages.push_back({name, WithCrLf(page)});
    }
    return pages;
}
