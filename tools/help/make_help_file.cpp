// Builds the help file "VHELP.HLP" (compiled HTML Help, compiled by Free
// Pascal's chmcmd) from the pages in a folder, after checking that every
// topic number the reader's code passes to ShowHelp has a page.
// Usage: make_help_file <page folder> <reader source folder> <work folder> <help file>
#include <stdio.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "help_project.h"
#include "whole_file.h"

namespace fs = std::filesystem;

namespace {
bool Write(const fs::path& path, const std::string& bytes) { return ReplaceWholeFile(path.string().c_str(), bytes); }
}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: make_help_file <page folder> <reader source folder> <work folder> <help file>\n");
        return 2;
    }
    const fs::path pages = argv[1], reader = argv[2], work = argv[3], output = argv[4];
    std::vector<int> used;
    for (const auto& entry : fs::recursive_directory_iterator(reader)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        std::string source;
        if (ReadWholeFile(entry.path().string().c_str(), &source))
            for (int topic : ShowHelpTopics(source)) used.push_back(topic);
    }
    auto readBody = [&](const std::string& page, std::string* body) {
        return ReadWholeFile((pages / page).string().c_str(), body);
    };
    std::vector<std::string> problems = HelpProblems(kHelpTopics, kHelpTopicCount, used, readBody);
    for (const std::string& problem : problems) fprintf(stderr, "help: %s\n", problem.c_str());
    if (!problems.empty()) return 1;

    std::error_code ignored;
    fs::remove_all(work, ignored);
    fs::create_directories(work);
    for (int i = 0; i < kHelpTopicCount; i++) {
        std::string body;
        readBody(kHelpTopics[i].page, &body);
        if (!Write(work / kHelpTopics[i].page, HelpPageHtml(kHelpTopics[i], body))) return 1;
    }
    if (!Write(work / "vhelp.hhp", HelpProject(kHelpTopics, kHelpTopicCount, "vhelp.chm")) ||
        !Write(work / "vhelp.hhc", HelpContents(kHelpTopics, kHelpTopicCount)))
        return 1;
    std::string command = "cd '" + work.string() + "' && chmcmd --no-html-scan vhelp.hhp >chmcmd.log 2>&1";
    if (system(command.c_str()) != 0 || !fs::exists(work / "vhelp.chm")) {
        fprintf(stderr, "help: chmcmd failed, see %s\n", (work / "chmcmd.log").string().c_str());
        return 1;
    }
    std::string chm;
    if (!ReadWholeFile((work / "vhelp.chm").string().c_str(), &chm) || !FixCompiledHelpHeader(&chm)) {
        fprintf(stderr, "help: chmcmd wrote no compiled help file\n");
        return 1;
    }
    fs::create_directories(output.parent_path());
    return Write(output, chm) ? 0 : 1;
}
