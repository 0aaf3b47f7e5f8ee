// What an installation leaves in the system, read as a test checks it: a
// registry value of the local machine and the target of a shortcut.
#pragma once
#include <windows.h>

#include <objbase.h>
#include <objidl.h>
#include <shlguid.h>
#include <shlobj.h>

#include <string>

// A string value below HKEY_LOCAL_MACHINE in the given registry view (0 =
// the caller's own), or "<no key>" / "<no value>".
inline std::string RegistryText(const char* key, const char* value, REGSAM view = 0) {
    HKEY k;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ | view, &k) != ERROR_SUCCESS) return "<no key>";
    char data[600] = "";
    DWORD size = sizeof data, type = 0;
    LONG read = RegQueryValueExA(k, value, 0, &type, (BYTE*)data, &size);
    RegCloseKey(k);
    return read == ERROR_SUCCESS && type == REG_SZ ? data : "<no value>";
}

// The path a shortcut (.lnk) points at, or what kept it from being read:
// "<no link>", "<not loaded>", "<no path>" (a failure says which step).
inline std::string LinkTarget(const std::string& link) {
    if (GetFileAttributesA(link.c_str()) == INVALID_FILE_ATTRIBUTES) return "<no link>";
    std::string target = "<no shell link object>";
    CoInitialize(0);
    IShellLinkA* shell = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, 0, CLSCTX_INPROC_SERVER, IID_IShellLinkA, (void**)&shell))) {
        IPersistFile* file = nullptr;
        WCHAR wide[MAX_PATH];
        MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH);
        target = "<not loaded>";
        if (SUCCEEDED(shell->QueryInterface(IID_IPersistFile, (void**)&file)) && SUCCEEDED(file->Load(wide, 0))) {
            char path[MAX_PATH] = "";
            target = SUCCEEDED(shell->GetPath(path, MAX_PATH, 0, 0)) ? std::string(path) : "<no path>";
        }
        if (file) file->Release();
        shell->Release();
    }
    CoUninitialize();
    return target;
}

// Windows paths compare without case.
inline bool SameFile(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }
