// Folder names the installer forms: the program folder below its base
// folder, the parent and child folders of the browsers' lists, the
// Start-menu group and the temporary folder.
#pragma once
#include <string>

const char kProgramName[] = "Vellora";

// base + "\" + name; a drive root ("C:\") or an empty base takes the name
// directly.
std::string ProgramFolder(const std::string& base, const std::string& name);
// The folder above: cut at the last "\", keeping a drive root's backslash.
std::string ParentFolder(const std::string& folder);
// A subfolder of a list entry: "\" only after folders longer than a root.
std::string ChildFolder(const std::string& folder, const std::string& child);
// The shortcut group: the Start-menu folder + "\" (unless it ends with one) + "Vellora".
std::string GroupFolder(const std::string& startMenu);
// The temporary folder without a trailing "\".
std::string WithoutTrailingBackslash(const std::string& folder);
// The default base folder: the Windows folder's drive + ":\Program files".
std::string DefaultBaseFolder(const std::string& windowsFolder);
// Free space in units of 1000 bytes; more than the count can hold reads as its largest value.
unsigned long FreeKilobytes(unsigned long long freeBytes);
