// The read-me "readme.wri": a plain source with a few marks, made into Rich
// Text that WordPad opens formatted, with the licence facts of the data
// packages filled in.
#pragma once
#include <map>
#include <string>

// Source marks: "# " a heading, "## " a sub-heading, "- " a list item, an
// empty line ends a paragraph; other lines are running text. The source is
// plain ASCII. Empty result and *error set on a fault.
std::string ReadmeRtf(const std::string& source, std::string* error);

// Replaces every @NAME@ by its value. A name without a value is an error.
std::string FillPlaceholders(const std::string& text, const std::map<std::string, std::string>& values,
                             std::string* error);

// The string value of a key of a package.json ("author" may be an object
// with a "name"); "" when there is none.
std::string PackageField(const std::string& json, const std::string& key);

// The GNU GPL version a Debian copyright file grants ("3" for "version 3 of
// the License, or"), "" when it names none.
std::string GplVersion(const std::string& copyright);
