// The help file's pages and the project that Free Pascal's chmcmd compiles
// into compiled HTML Help, and the checks that keep the pages and the
// dialogs' topic numbers together. The numbers map to pages through the
// topic table, not through a map in the file: chmcmd 3.2.2 writes a map's
// pages as absolute paths of the build machine, which no viewer finds.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "help_topics.h"

// A whole page: the topic's title as page title and heading, the body
// written for it, and a way back to the contents on every other page.
std::string HelpPageHtml(const HelpTopic& topic, const std::string& body);

// The project (.hhp): the options, the pages and the contents file.
std::string HelpProject(const HelpTopic* topics, int count, const std::string& compiledName);

// The contents tree (.hhc), one entry a topic in table order.
std::string HelpContents(const HelpTopic* topics, int count);

// Topic numbers of the ShowHelp calls in a source text.
std::vector<int> ShowHelpTopics(const std::string& source);

// The .htm pages a body links to.
std::vector<std::string> PageLinks(const std::string& body);

// What is wrong with the pages: a topic number used in the code without a
// topic, a page that cannot be read or is empty, a link to no page, a page
// the contents does not link to, two topics with the same number or page.
// readBody gives the body written for a page; empty means all is well.
std::vector<std::string> HelpProblems(const HelpTopic* topics, int count, const std::vector<int>& usedTopics,
                                      const std::function<bool(const std::string& page, std::string* body)>& readBody);

// chmcmd writes the header's first GUID where the second belongs; Windows
// and Wine read the file all the same, but readers that check the header
// (libmspack) refuse it. Puts the second GUID in its place; false when the
// bytes are not a compiled help file.
bool FixCompiledHelpHeader(std::string* chm);
