#include "payload_archive.h"

namespace {

void PutSize(std::string& out, uint32_t size) {
    for (int i = 0; i < 4; i++) out += (char)((size >> (8 * i)) & 0xFF);
}

uint32_t SizeAt(const std::string& bytes, size_t at) {
    uint32_t size = 0;
    for (int i = 0; i < 4; i++) size |= (uint32_t)(unsigned char)bytes[at + i] << (8 * i);
    return size;
}

}  // namespace

std::string WriteArchive(const std::vector<ArchiveFile>& files) {
    std::string out;
    for (const ArchiveFile& f : files) {
        out += (char)f.name.size();
        out += f.name;
        PutSize(out, (uint32_t)f.bytes.size());
        out += f.bytes;
    }
    return out;
}

bool IsSafeEntryName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos || name.find(':') != std::string::npos) return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        // Windows drops a part's trailing dots and spaces, so ".. " would
        // name the parent and "a." another file than the one checked.
        if (part.empty() || part.back() == '.' || part.back() == ' ') return false;
        start = end + 1;
    }
    return true;
}

ArchiveStatus ReadArchive(const std::string& archive, std::vector<ArchiveEntry>* entries, std::string* bad) {
    entries->clear();
    size_t at = 0;
    while (at < archive.size()) {
        size_t length = (unsigned char)archive[at];
        if (archive.size() - at < 1 + length + 4) return kArchiveTruncated;
        std::string name = archive.substr(at + 1, length);
        if (!IsSafeEntryName(name)) {
            if (bad) *bad = name;
            return kArchiveBadName;
        }
        uint32_t size = SizeAt(archive, at + 1 + length);
        size_t data = at + 1 + length + 4;
        if (archive.size() - data < size) return kArchiveTruncated;
        entries->push_back({name, data, size});
        at = data + size;
    }
    return kArchiveOk;
}

std::vector<std::string> FoldersOfEntry(const std::string& name) {
    std::vector<std::string> folders;
    for (size_t p = 1; p < name.size(); p++)
        if (name[p] == '\\') folders.push_back(name.substr(0, p));
    return folders;
}
