// What an installation leaves in the system, read as a test checks it: a
// registry value of the local machine and the target of a shortcut.
#pragma once
#include <windows.h>

#include <stdint.h>
#include <string.h>

#include <fstream>
#include <iterator>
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

// The path a shortcut (.lnk) points at, read from the file as the shell
// reads a local target: the link information's local base path and common
// path suffix. Or what is wrong with it: "<no link>", "<not a shortcut>",
// "<no local path>". The file is read directly rather than through the
// shell's COM object: the check sees the bytes the installer left, and does
// not depend on the COM state of the long-running process that drives it.
inline std::string LinkTarget(const std::string& link) {
    enum : uint32_t {
        kHeaderSize = 0x4C,
        kFlagsAt = 20,
        kHasTargetIdList = 1u << 0,
        kHasLinkInfo = 1u << 1,
        kVolumeIdAndLocalBasePath = 1u << 0,
    };
    static const unsigned char kShellLinkClass[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                      0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    std::ifstream in(link, std::ios::binary);
    if (!in) return "<no link>";
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto word32 = [&](size_t at) -> uint32_t {
        uint32_t value = 0;
        if (at + 4 <= bytes.size()) memcpy(&value, bytes.data() + at, 4);
        return value;
    };
    if (bytes.size() < kHeaderSize || word32(0) != kHeaderSize || memcmp(bytes.data() + 4, kShellLinkClass, 16) != 0)
        return "<not a shortcut>";
    uint32_t flags = word32(kFlagsAt);
    size_t at = kHeaderSize;
    if (flags & kHasTargetIdList) {
        if (at + 2 > bytes.size()) return "<not a shortcut>";
        at += 2 + (unsigned char)bytes[at] + 256u * (unsigned char)bytes[at + 1];
    }
    // The link information: its size, header size, flags, then offsets
    // (from its start) of the volume, the local base path, the network
    // part and the common path suffix.
    enum { kInfoFlags = 8, kLocalBasePath = 16, kCommonPathSuffix = 24, kInfoHeaderEnd = 28 };
    uint32_t infoSize = word32(at);
    if (!(flags & kHasLinkInfo) || infoSize < kInfoHeaderEnd || at + infoSize > bytes.size() ||
        !(word32(at + kInfoFlags) & kVolumeIdAndLocalBasePath))
        return "<no local path>";
    std::string info = bytes.substr(at, infoSize);
    auto textAt = [&](uint32_t offset) -> std::string {
        if (offset == 0 || offset >= info.size()) return "";
        size_t end = info.find('\0', offset);
        return end == std::string::npos ? "" : info.substr(offset, end - offset);
    };
    std::string base = textAt(word32(at + kLocalBasePath)), suffix = textAt(word32(at + kCommonPathSuffix));
    if (base.empty()) return "<no local path>";
    return base + suffix;   // the format joins them as they stand
}

// Windows paths compare without case.
inline bool SameFile(const std::string& a, const std::string& b) { return lstrcmpiA(a.c_str(), b.c_str()) == 0; }
