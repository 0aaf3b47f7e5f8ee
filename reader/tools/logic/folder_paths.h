// The path rules of the folder-browse dialog, apart from its window: going
// up and down folders, and the folder it returns.
#pragma once
#include <string>

// A drive's root such as "C:\": three characters or fewer.
bool IsDriveRoot(const std::string& folder);
// The folder above: cut at the last backslash, which stays when it is among
// the first four characters ("C:\Books\Old" -> "C:\Books", "C:\Books" -> "C:\").
std::string ParentFolder(const std::string& folder);
// A folder inside: "C:\" + "Books" -> "C:\Books", "C:\Books" + "Old" -> "C:\Books\Old".
std::string ChildFolder(const std::string& folder, const std::string& name);
// What the dialog returns for the folder listed last: a backslash appended
// unless it is a drive root; "" when no folder was chosen (fewer than three characters).
std::string ChosenFolder(const std::string& folder);
