// The installer's extraction (the stream written to the temporary folder,
// unpacked there in 16,384-byte pieces, read back, checked and split into
// its files) beside the least the job needs: unpacking the same stream in
// memory with zlib and writing the same files.
//   extraction_bench PROGRAM_FOLDER PAYLOAD_LIST [runs]
#include <stdio.h>
#include <stdlib.h>
#include <strings.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <zlib.h>

#include "bench_common.h"
#include "extraction.h"
#include "gzip_stream.h"
#include "payload_archive.h"

namespace fs = std::filesystem;

namespace {

class QuietHooks : public ExtractionHooks {
public:
    void Status(const std::string&) override {}
    void PrepareProgress(int) override {}
    void StepProgress() override {}
    bool Cancelled() override { return false; }
    void Message(const std::string& text, bool) override { MeasurementFailed(text.c_str()); }
    void MakeFolder(const std::string& path) override {
        std::error_code ignored;
        fs::create_directory(path, ignored);
    }
};

// A program file by its archive name, whatever the case of its letters here.
fs::path FindFile(const fs::path& folder, const std::string& name) {
    fs::path path = folder;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('\\', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start), found;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(path, error))
            if (strcasecmp(entry.path().filename().string().c_str(), part.c_str()) == 0) found = entry.path().filename().string();
        if (found.empty()) MeasurementFailed("a program file is missing");
        path /= found;
        start = end + 1;
    }
    return path;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) MeasurementFailed("a program file is missing");
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Inflate(const std::string& stream) {
    z_stream z = {};
    if (inflateInit2(&z, 15 + 16) != Z_OK) MeasurementFailed("zlib cannot start");
    std::string out;
    char piece[1 << 16];
    z.next_in = (Bytef*)stream.data();
    z.avail_in = (uInt)stream.size();
    int result;
    do {
        z.next_out = (Bytef*)piece;
        z.avail_out = sizeof piece;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(piece, sizeof piece - z.avail_out);
    } while (result == Z_OK);
    inflateEnd(&z);
    if (result != Z_STREAM_END) MeasurementFailed("the stream does not unpack");
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) MeasurementFailed("usage: extraction_bench PROGRAM_FOLDER PAYLOAD_LIST [runs]");
    int runs = argc > 3 ? atoi(argv[3]) : 7;
    if (runs < 1) runs = 1;
    std::vector<ArchiveFile> files;
    std::ifstream list(argv[2]);
    for (std::string name; std::getline(list, name);) {
        if (name.empty()) continue;
        files.push_back({name, ReadAll(FindFile(argv[1], name))});
    }
    if (files.empty()) MeasurementFailed("the payload list is empty");
    std::string stream = GzipBytes(WriteArchive(files));
    if (stream.empty()) MeasurementFailed("the payload cannot be packed");

    fs::path root = fs::temp_directory_path() / "vellora-extraction-bench";
    fs::remove_all(root);
    fs::create_directories(root / "temp");
    QuietHooks hooks;
    Figure extract = Repeat(runs, [&] {
        fs::remove_all(root / "program");
        fs::create_directories(root / "program");
        if (ExtractPayload(stream, (root / "temp").string(), (root / "program").string(), hooks) != kExtractionDone)
            MeasurementFailed("the extraction failed");
    });
    Figure plain = Repeat(runs, [&] {
        fs::remove_all(root / "plain");
        fs::create_directories(root / "plain");
        std::string archive = Inflate(stream);
        std::vector<ArchiveEntry> entries;
        if (ReadArchive(archive, &entries) != kArchiveOk) MeasurementFailed("the archive does not read");
        for (const ArchiveEntry& e : entries) {
            for (const std::string& folder : FoldersOfEntry(e.name)) fs::create_directory(JoinPath((root / "plain").string(), folder));
            FILE* f = fopen(JoinPath((root / "plain").string(), e.name).c_str(), "wb");
            if (!f || fwrite(archive.data() + e.offset, 1, e.size, f) != e.size) MeasurementFailed("cannot write a file");
            fclose(f);
        }
    });
    fs::remove_all(root);
    printf("Installer payload (%zu files, %zu bytes packed), %d runs, ms min / median:   extraction %7.2f / %7.2f    "
           "unpack in memory and write the files %7.2f / %7.2f\n",
           files.size(), stream.size(), runs, extract.min, extract.median, plain.min, plain.median);
    PrintRatioGoal(extract.median, plain.median, 1.5);
    return 0;
}
