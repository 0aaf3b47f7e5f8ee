// Builds the read-me "readme.wri" (Rich Text, which WordPad opens formatted)
// from its source, with the licences of the data the program ships taken
// from the packages they come from: the translations from quran-json, the
// recitation from espeak-ng, which speaks it.
// Usage: make_readme <source> <quran-json package folder> <espeak-ng copyright file> <readme.wri>
#include <stdio.h>

#include <map>
#include <string>

#include "readme_rtf.h"
#include "whole_file.h"

namespace {
// The first line of a text that is not empty.
std::string FirstLine(const std::string& text) {
    size_t from = text.find_first_not_of(" \t\r\n");
    if (from == std::string::npos) return "";
    size_t end = text.find_first_of("\r\n", from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

int Fail(const std::string& what) {
    fprintf(stderr, "readme: %s\n", what.c_str());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: make_readme <source> <quran-json package folder> <espeak-ng copyright> <readme.wri>\n");
        return 2;
    }
    std::string source, package, licence, copyright;
    std::string packageDir = argv[2];
    if (!ReadWholeFile(argv[1], &source)) return Fail(std::string("cannot read ") + argv[1]);
    if (!ReadWholeFile((packageDir + "/package.json").c_str(), &package)) return Fail("cannot read quran-json's package.json");
    if (!ReadWholeFile((packageDir + "/LICENSE.txt").c_str(), &licence)) return Fail("cannot read quran-json's LICENSE.txt");
    if (!ReadWholeFile(argv[3], &copyright)) return Fail(std::string("cannot read ") + argv[3]);

    std::map<std::string, std::string> values = {
        {"QURAN_JSON_VERSION", PackageField(package, "version")},
        {"QURAN_JSON_AUTHOR", PackageField(package, "author")},
        {"QURAN_JSON_LICENSE", PackageField(package, "license")},
        {"QURAN_JSON_LICENSE_TEXT", FirstLine(licence)},
        {"ESPEAK_NG_GPL_VERSION", GplVersion(copyright)},
    };
    for (const auto& value : values)
        if (value.second.empty()) return Fail("no value found for @" + value.first + "@");
    std::string error;
    std::string text = FillPlaceholders(source, values, &error);
    if (!error.empty()) return Fail(error);
    std::string rtf = ReadmeRtf(text, &error);
    if (!error.empty()) return Fail(error);
    if (!ReplaceWholeFile(argv[4], rtf)) return Fail(std::string("cannot write ") + argv[4]);
    return 0;
}
