// The installed program made known to Windows: its App Paths and Uninstall
// keys, and the shell links of the Start menu and the desktop.
#include <windows.h>

#include <objbase.h>
#include <objidl.h>
#include <shlguid.h>
#include <shlobj.h>

#include "install_folders.h"
#include "setup_state.h"

namespace {

const char kAppPaths[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths";
const char kUninstall[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char kShellFolders[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// One REG_SZ value to write; an empty name stands for the key's default value.
struct Value {
    const char* name;
    std::string data;
};

// Creates parent\Vellora with the values; false when something could not be written.
bool WriteKey(const char* parent, std::initializer_list<Value> values) {
    HKEY parentKey, key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, parent, 0, KEY_READ | KEY_WRITE, &parentKey) != ERROR_SUCCESS) return false;
    DWORD disposition;
    // Opens the key when it is already there, so a repeated setup overwrites these values and
    // leaves others alone.
    LONG made = RegCreateKeyExA(parentKey, kProgramName, 0, (LPSTR) "", REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, 0,
                                &key, &disposition);
    RegCloseKey(parentKey);
    if (made != ERROR_SUCCESS) return false;
    bool ok = true;
    // The call stands left of &&, so a failed value does not stop the later ones. The size counts
    // the terminating zero, which belongs to REG_SZ data.
    for (const Value& v : values)
        ok = RegSetValueExA(key, v.name, 0, REG_SZ, (const BYTE*)v.data.c_str(), (DWORD)v.data.size() + 1) ==
                 ERROR_SUCCESS && ok;
    RegCloseKey(key);
    return ok;
}

}  // namespace

bool RegisterProgram(const std::string& programFolder, const std::string& groupFolder) {
    // Both results are taken before they are combined, so the Uninstall key is written even when
    // App Paths fails.
    bool paths = WriteKey(kAppPaths, {{"", kProgramName}, {"Path", programFolder}});
    bool uninstall = WriteKey(kUninstall, {{"DisplayName", kProgramName},
                                           {"UninstallString", programFolder + "\\uninstall.exe"},
                                           {"Scdir", groupFolder},
                                           {"Progdir", programFolder}});
    return paths && uninstall;
}

std::string CommonShellFolder(const char* value) {
    HKEY key;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kShellFolders, 0, KEY_READ, &key) != ERROR_SUCCESS) return "";
    char data[512] = "";
    // One byte is held back because registry text may lack its terminating zero: 511 bytes read
    // still leave data[511] for the one added below.
    DWORD size = sizeof data - 1, type = 0;
    LONG read = RegQueryValueExA(key, value, 0, &type, (BYTE*)data, &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return "";
    data[size < sizeof data ? size : sizeof data - 1] = 0;
    return data;
}

bool CreateLink(const std::string& linkPath, const std::string& target, const std::string& description) {
    bool saved = false;
    // S_FALSE, for COM already initialized on this thread, counts as success and needs its
    // CoUninitialize; a failed call must not be balanced by one.
    HRESULT com = CoInitialize(0);
    IShellLinkA* link = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, 0, CLSCTX_INPROC_SERVER, IID_IShellLinkA, (void**)&link))) {
        link->SetPath(target.c_str());
        link->SetDescription(description.c_str());
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, (void**)&file))) {
            WCHAR wide[MAX_PATH];
            // The length -1 converts the terminating zero too. A path that does not fit MAX_PATH
            // gives 0, so nothing is saved and the result stays false.
            if (MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wide, MAX_PATH) > 0)
                saved = SUCCEEDED(file->Save(wide, TRUE));
            file->Release();
        }
        link->Release();
    }
    if (SUCCEEDED(com)) CoUninitialize();
    return saved;
}
