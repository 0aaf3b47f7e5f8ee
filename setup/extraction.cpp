#include "extraction.h"

#include <stdio.h>

#include <vector>

#include "gzip_stream.h"
#include "install_folders.h"
#include "payload_archive.h"

namespace {

const char kCantDecompress[] = "Can't decompress setup files";

// The portable build runs its tests on a system whose folders are separated by "/".
std::string SystemPath(std::string path) {
#ifndef _WIN32
    for (char& c : path)
        if (c == '\\') c = '/';
#endif
    return path;
}

bool WriteFileBytes(const std::string& path, const char* bytes, size_t size) {
    FILE* f = fopen(SystemPath(path).c_str(), "wb");
    if (!f) return false;
    bool ok = fwrite(bytes, 1, size, f) == size;
    return fclose(f) == 0 && ok;
}

bool ReadFileBytes(const std::string& path, std::string* bytes) {
    FILE* f = fopen(SystemPath(path).c_str(), "rb");
    if (!f) return false;
    // One read into a block of the file's size; a file that grows meanwhile is read on.
    long size = fseek(f, 0, SEEK_END) == 0 ? ftell(f) : -1;
    rewind(f);
    bytes->assign(size > 0 ? (size_t)size : 0, '\0');
    size_t got = bytes->empty() ? 0 : fread(&(*bytes)[0], 1, bytes->size(), f);
    bytes->resize(got);
    char piece[65536];
    while ((got = fread(piece, 1, sizeof piece, f)) > 0) bytes->append(piece, got);
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

// Writes the archive's files; false when one could not be written or the
// user cancelled.
bool WriteEntries(const std::string& archive, const std::vector<ArchiveEntry>& entries,
                  const std::string& programFolder, ExtractionHooks& hooks) {
    for (const ArchiveEntry& entry : entries) {
        for (const std::string& folder : FoldersOfEntry(entry.name)) hooks.MakeFolder(JoinPath(programFolder, folder));
        std::string target = JoinPath(programFolder, entry.name);
        hooks.Status(target);
        hooks.StepProgress();
        if (!WriteFileBytes(target, archive.data() + entry.offset, entry.size)) return false;
        if (hooks.Cancelled()) return false;
    }
    return true;
}

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name) { return SystemPath(folder + "\\" + name); }

int ExtractPayload(const std::string& gzipStream, const std::string& tempFolder, const std::string& programFolder,
                   ExtractionHooks& hooks) {
    std::string temp = WithoutTrailingBackslash(tempFolder);
    std::string gzPath = JoinPath(temp, "filesdata.gz"), datPath = JoinPath(temp, "filesdata.dat");
    hooks.Status("Preparing to decompress setup files");
    // A file left by an earlier run is never taken for this one's.
    remove(datPath.c_str());

    bool ok = !gzipStream.empty() && WriteFileBytes(gzPath, gzipStream.data(), gzipStream.size());
    if (ok) {
        hooks.Status("Decompressing setup files");
        std::string message;
        if (!DecompressGzipFile(gzPath, datPath, &message)) {
            hooks.Message(message, false);
            ok = false;
        }
        hooks.MakeFolder(JoinPath(programFolder, "AImages"));
    }

    // The archive is checked whole before the first file is written: a name
    // leading out of the program folder or an archive cut short writes nothing.
    std::string archive;
    std::vector<ArchiveEntry> entries;
    if (ok) ok = ReadFileBytes(datPath, &archive) && ReadArchive(archive, &entries) == kArchiveOk && !entries.empty();
    if (!ok) {
        hooks.Message(kCantDecompress, true);
    } else {
        hooks.PrepareProgress((int)entries.size());
        hooks.StepProgress();
        ok = WriteEntries(archive, entries, programFolder, hooks);
    }

    hooks.Status("Deleting temproary files");
    remove(datPath.c_str());
    remove(gzPath.c_str());
    return ok ? kExtractionDone : kExtractionFailed;
}
