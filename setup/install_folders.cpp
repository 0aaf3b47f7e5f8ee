#include "install_folders.h"

std::string ProgramFolder(const std::string& base, const std::string& name) {
    if (base.size() > 3) return base + "\\" + name;
    return base + name;
}

std::string ParentFolder(const std::string& folder) {
    size_t cut = folder.rfind('\\');
    if (cut == std::string::npos) return folder;
    // A backslash among the first four characters stays: "C:\" is a root.
    if (cut < 3) return folder.substr(0, cut + 1);
    return folder.substr(0, cut);
}

std::string ChildFolder(const std::string& folder, const std::string& child) {
    return folder.size() > 3 ? folder + "\\" + child : folder + child;
}

std::string GroupFolder(const std::string& startMenu) {
    if (!startMenu.empty() && startMenu.back() == '\\') return startMenu + kProgramName;
    return startMenu + "\\" + kProgramName;
}

std::string WithoutTrailingBackslash(const std::string& folder) {
    if (!folder.empty() && folder.back() == '\\') return folder.substr(0, folder.size() - 1);
    return folder;
}

std::string DefaultBaseFolder(const std::string& windowsFolder) {
    std::string drive = windowsFolder.empty() ? "C" : windowsFolder.substr(0, 1);
    return drive + ":\\Program files";
}

unsigned long FreeKilobytes(unsigned long long freeBytes) {
    unsigned long long kilobytes = freeBytes / 1000;
    return kilobytes > 0xFFFFFFFFull ? 0xFFFFFFFFul : (unsigned long)kilobytes;
}
