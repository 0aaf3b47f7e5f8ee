#include "view_options.h"

#include "key_value_text.h"
#include "whole_file.h"

const char kViewOptionsFile[] = "view.ini";

namespace {
const char kNightPageKey[] = "nightpage";
}  // namespace

ViewOptions ReadViewOptions(const std::string& bytes) {
    ViewOptions options;
    options.fromFile = true;
    for (const KeyValueLine& line : ReadKeyValueLines(bytes)) {
        int value = 0;
        if (line.key == kNightPageKey && ParseSettingNumber(line.value, &value) && (value == 0 || value == 1))
            options.nightPage = value == 1;
    }
    return options;
}

std::string FormatViewOptions(const ViewOptions& options) {
    std::string text;
    AddKeyValueLine(&text, kNightPageKey, options.nightPage ? "1" : "0");
    return text;
}

bool SaveViewOptions(const char* path, const ViewOptions& options) {
    return ReplaceWholeFile(path, FormatViewOptions(options));
}

bool LoadViewOptions(const char* path, ViewOptions* options) {
    std::string bytes;
    if (!ReadWholeFile(path, &bytes)) {
        *options = ViewOptions();
        return false;
    }
    *options = ReadViewOptions(bytes);
    return true;
}
