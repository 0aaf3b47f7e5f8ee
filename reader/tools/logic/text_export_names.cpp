#include "text_export_names.h"

TextExportNames TextExportNamesOf(const std::string& chosen) {
    TextExportNames names = {false, chosen, chosen};
    if (chosen.empty()) return names;
    char last = chosen.back();
    if (last == 'a' || last == 'A' || last == 't' || last == 'T') return names;
    names.usable = true;
    names.expanded.back() = 'a';
    names.text.back() = 't';
    return names;
}
