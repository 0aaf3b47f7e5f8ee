#include "folder_paths.h"

namespace {
const size_t kRootLength = 3, kKeptSlash = 4, kNameMax = 260;
}

bool IsDriveRoot(const std::string& folder) { return folder.size() <= kRootLength; }

std::string ParentFolder(const std::string& folder) {
    size_t slash = folder.rfind('\\');
    if (slash == std::string::npos) return folder;
    return folder.substr(0, slash < kKeptSlash ? slash + 1 : slash);
}

std::string ChildFolder(const std::string& folder, const std::string& name) {
    return folder + (IsDriveRoot(folder) ? "" : "\\") + name.substr(0, kNameMax);
}

std::string ChosenFolder(const std::string& folder) {
    if (folder.size() < kRootLength) return "";
    return IsDriveRoot(folder) ? folder : folder + "\\";
}
