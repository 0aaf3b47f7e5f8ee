#include "help_project.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <set>

namespace {
const char kContentsPage[] = "contents.htm";

const char kStyle[] =
    "body{font-family:Verdana,Arial,sans-serif;font-size:10pt;color:#202020;background:#fffdf4;margin:12px}"
    "h1{font-size:15pt;color:#1b5e20;border-bottom:1px solid #1b5e20}"
    "h2{font-size:11pt;color:#1b5e20;margin-top:16px}"
    "td,th{font-size:10pt;vertical-align:top;padding:2px 8px 2px 0;text-align:left}"
    "p.back{margin-top:20px;border-top:1px solid #c0c0c0;padding-top:4px}";
}  // namespace

std::string HelpPageHtml(const HelpTopic& topic, const std::string& body) {
    std::string page =
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\">\n<html><head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\n<title>";
    page += topic.title;
    page += "</title>\n<style type=\"text/css\">";
    page += kStyle;
    page += "</style>\n</head><body>\n<h1>";
    page += topic.title;
    page += "</h1>\n";
    page += body;
    if (strcmp(topic.page, kContentsPage) != 0)
        page += "\n<p class=\"back\"><a href=\"contents.htm\">Help Topics</a></p>";
    page += "\n</body></html>\n";
    return page;
}

std::string HelpProject(const HelpTopic* topics, int count, const std::string& compiledName) {
    std::string p =
        "[OPTIONS]\n"
        "Compatibility=1.1 or later\n"
        "Compiled file=" + compiledName + "\n"
        "Contents file=vhelp.hhc\n"
        "Default topic=contents.htm\n"
        "Display compile progress=No\n"
        "Language=0x409 English (United States)\n"
        "Title=" + std::string(kHelpCaption) + "\n\n[FILES]\n";
    for (int i = 0; i < count; i++) p += std::string(topics[i].page) + "\n";
    return p;
}

std::string HelpContents(const HelpTopic* topics, int count) {
    std::string c =
        "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n<html><head></head><body>\n"
        "<object type=\"text/site properties\"></object>\n<ul>\n";
    for (int i = 0; i < count; i++) {
        c += "<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"";
        c += topics[i].title;
        c += "\"><param name=\"Local\" value=\"";
        c += topics[i].page;
        c += "\"></object>\n";
    }
    c += "</ul>\n</body></html>\n";
    return c;
}

std::vector<int> ShowHelpTopics(const std::string& source) {
    std::vector<int> topics;
    const std::string call = "ShowHelp(";
    for (size_t at = source.find(call); at != std::string::npos; at = source.find(call, at + 1)) {
        // Only calls: the declaration's argument is a name, not a number.
        size_t from = at + call.size();
        while (from < source.size() && source[from] == ' ') from++;
        size_t end = from;
        while (end < source.size() && source[end] >= '0' && source[end] <= '9') end++;
        if (end > from) topics.push_back(atoi(source.substr(from, end - from).c_str()));
    }
    return topics;
}

std::vector<std::string> PageLinks(const std::string& body) {
    std::vector<std::string> links;
    const std::string href = "href=\"";
    for (size_t at = body.find(href); at != std::string::npos; at = body.find(href, at + 1)) {
        size_t from = at + href.size();
        size_t end = body.find('"', from);
        if (end == std::string::npos) break;
        std::string target = body.substr(from, end - from);
        size_t hash = target.find('#');
        if (hash != std::string::npos) target.resize(hash);
        if (target.size() > 4 && target.compare(target.size() - 4, 4, ".htm") == 0) links.push_back(target);
    }
    return links;
}

std::vector<std::string> HelpProblems(const HelpTopic* topics, int count, const std::vector<int>& usedTopics,
                                      const std::function<bool(const std::string& page, std::string* body)>& readBody) {
    std::vector<std::string> problems;
    std::set<int> ids;
    std::set<std::string> pages;
    for (int i = 0; i < count; i++) {
        if (!ids.insert(topics[i].id).second) problems.push_back("topic " + std::to_string(topics[i].id) + " twice");
        if (!pages.insert(topics[i].page).second) problems.push_back(std::string(topics[i].page) + ": page of two topics");
    }
    for (int used : usedTopics)
        if (!ids.count(used)) problems.push_back("topic " + std::to_string(used) + " is used but has no page");
    if (!pages.count(kContentsPage)) problems.push_back(std::string(kContentsPage) + ": no such topic");
    for (int i = 0; i < count; i++) {
        std::string body;
        if (!readBody(topics[i].page, &body)) {
            problems.push_back(std::string(topics[i].page) + ": cannot be read");
            continue;
        }
        if (body.find_first_not_of(" \t\r\n") == std::string::npos)
            problems.push_back(std::string(topics[i].page) + ": empty");
        std::vector<std::string> links = PageLinks(body);
        for (const std::string& link : links)
            if (!pages.count(link)) problems.push_back(std::string(topics[i].page) + ": link to no page " + link);
        if (strcmp(topics[i].page, kContentsPage) == 0)
            for (const std::string& page : pages)
                if (page != kContentsPage && std::find(links.begin(), links.end(), page) == links.end())
                    problems.push_back(std::string(kContentsPage) + ": no link to " + page);
    }
    return problems;
}

bool FixCompiledHelpHeader(std::string* chm) {
    // {7C01FD10-7BAA-11D0-9E0C-00A0C922E6EC} at 0x18 and {7C01FD11-...} at
    // 0x28, in their stored byte order.
    static const unsigned char kFirst[16] = {0x10, 0xFD, 0x01, 0x7C, 0xAA, 0x7B, 0xD0, 0x11,
                                             0x9E, 0x0C, 0x00, 0xA0, 0xC9, 0x22, 0xE6, 0xEC};
    if (chm->size() < 0x38 || chm->compare(0, 4, "ITSF") != 0 || memcmp(chm->data() + 0x18, kFirst, 16) != 0)
        return false;
    memcpy(&(*chm)[0x28], kFirst, 16);
    (*chm)[0x28] = 0x11;
    return true;
}
