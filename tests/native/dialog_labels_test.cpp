// Assistive tools name a dialog's edit, list and view controls by the label
// that stands before them in the dialog: every such control of the reader's
// resource script has a text, group box or label right before it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ControlKind(const std::string& line) {
    std::istringstream words(line);
    std::string first;
    words >> first;
    if (first == "CONTROL") {
        for (const char* kind : {"\"SysListView32\"", "\"msctls_trackbar32\"", "\"ComboBox\"", "\"Edit\"", "\"ListBox\""})
            if (line.find(kind) != std::string::npos) return "named";
        return "other";
    }
    if (first == "EDITTEXT" || first == "COMBOBOX" || first == "LISTBOX") return "named";
    if (first == "LTEXT" || first == "RTEXT" || first == "CTEXT" || first == "GROUPBOX") return "label";
    if (first == "PUSHBUTTON" || first == "DEFPUSHBUTTON" || first == "AUTOCHECKBOX" || first == "AUTORADIOBUTTON" ||
        first == "CHECKBOX" || first == "RADIOBUTTON" || first == "ICON")
        return "other";
    return "";
}

TEST(DialogLabels, EveryEditListAndViewHasALabelBeforeIt) {
    std::ifstream in(std::string(VELLORA_SOURCE_DIR) + "/reader/resources/vellora.rc", std::ios::binary);
    ASSERT_TRUE(in) << "no resource script";
    std::string line, dialog, previous;
    std::vector<std::string> unlabelled;
    int named = 0;
    const std::regex dialogHead("^(\\w+)\\s+DIALOG(EX)?\\b.*");
    std::smatch match;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (std::regex_match(line, match, dialogHead)) {
            dialog = match[1];
            previous.clear();
            continue;
        }
        std::string kind = ControlKind(line);
        if (kind.empty()) continue;
        if (kind == "named") {
            named++;
            if (previous != "label") unlabelled.push_back(dialog + ": " + line);
        }
        previous = kind;
    }
    EXPECT_GT(named, 20) << "the script's controls were read";
    for (const std::string& control : unlabelled) ADD_FAILURE() << "no label before " << control;
}

}  // namespace
