// Unpacking the payload: files and folders as the archive names them, the
// status texts and progress steps in order, and every failure ending with
// the failure result, nothing outside the program folder and no temporary
// file left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "extraction.h"
#include "gzip_stream.h"
#include "payload_archive.h"

namespace fs = std::filesystem;

namespace {

class RecordingHooks : public ExtractionHooks {
public:
    void Status(const std::string& text) override { statuses.push_back(text); }
    void PrepareProgress(int steps) override { prepared = steps; }
    void StepProgress() override { steps++; }
    bool Cancelled() override { return ++files == cancelAfter; }
    void Message(const std::string& text, bool error) override {
        messages.push_back(text);
        errorIcons.push_back(error);
    }
    void MakeFolder(const std::string& path) override {
        std::error_code ignored;
        fs::create_directory(path, ignored);
    }
    std::vector<std::string> statuses, messages;
    std::vector<bool> errorIcons;
    int prepared = 0, steps = 0, files = 0, cancelAfter = -1;
};

class Extraction : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("vellora-extract-" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "temp");
        fs::create_directories(root / "program");
        fs::create_directories(root / "elsewhere");
    }
    void TearDown() override { fs::remove_all(root); }

    int Extract(const std::string& stream) {
        return ExtractPayload(stream, (root / "temp").string() + "\\", (root / "program").string(), hooks);
    }
    std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Everything below the program folder but the folder made for pictures.
    std::vector<std::string> Written() {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(root / "program"))
            if (e.path().filename() != "AImages") names.push_back(fs::relative(e.path(), root / "program").string());
        std::sort(names.begin(), names.end());
        return names;
    }
    bool TemporaryFilesGone() {
        return !fs::exists(root / "temp" / "filesdata.gz") && !fs::exists(root / "temp" / "filesdata.dat");
    }
    void ExpectFailedWithNothingWritten(int result) {
        EXPECT_EQ(result, kExtractionFailed);
        EXPECT_TRUE(Written().empty());
        EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
        EXPECT_TRUE(TemporaryFilesGone());
        ASSERT_FALSE(hooks.messages.empty());
        EXPECT_EQ(hooks.messages.back(), "Can't decompress setup files");
        EXPECT_EQ(hooks.statuses.back(), "Deleting temproary files");
    }

    fs::path root;
    RecordingHooks hooks;
};

const std::vector<ArchiveFile> kFiles = {
    {"vellora.exe", std::string("MZ\0\x90", 4)}, {"qtext\\engtext.tx_", "SZDD text"}, {"a\\b\\deep.txt", "deep"}};

TEST_F(Extraction, WritesEveryFileWithItsFoldersAndRemovesTheTemporaryFiles) {
    ASSERT_EQ(Extract(GzipBytes(WriteArchive(kFiles))), kExtractionDone);
    for (const ArchiveFile& f : kFiles) EXPECT_EQ(Read(JoinPath((root / "program").string(), f.name)), f.bytes) << f.name;
    EXPECT_TRUE(fs::is_directory(root / "program" / "AImages"));
    EXPECT_TRUE(TemporaryFilesGone());
    EXPECT_TRUE(hooks.messages.empty());
    std::string program = (root / "program").string();
    std::vector<std::string> expected = {"Preparing to decompress setup files", "Decompressing setup files",
                                         program + "/vellora.exe", program + "/qtext/engtext.tx_",
                                         program + "/a/b/deep.txt", "Deleting temproary files"};
    EXPECT_EQ(hooks.statuses, expected);
    EXPECT_EQ(hooks.prepared, 3) << "one step per file";
    EXPECT_EQ(hooks.steps, 4) << "and one to start";
}

TEST_F(Extraction, ANameLeavingTheProgramFolderWritesNothing) {
    for (const char* bad : {"..\\elsewhere\\x.dll", "\\x.dll", "C:\\x.dll", "a\\..\\..\\elsewhere\\x"}) {
        hooks = RecordingHooks();
        std::vector<ArchiveFile> files = kFiles;
        files.insert(files.begin() + 1, {bad, "evil"});
        ExpectFailedWithNothingWritten(Extract(GzipBytes(WriteArchive(files))));
    }
}

TEST_F(Extraction, AnArchiveCutShortWritesNothing) {
    std::string archive = WriteArchive(kFiles);
    ExpectFailedWithNothingWritten(Extract(GzipBytes(archive.substr(0, archive.size() - 2))));
}

TEST_F(Extraction, ACorruptStreamIsAFailure) {
    std::string stream = GzipBytes(WriteArchive(kFiles));
    std::string damaged = stream;
    damaged[damaged.size() - 6] ^= 0x55;   // the CRC no longer matches
    ExpectFailedWithNothingWritten(Extract(damaged));
    ASSERT_GE(hooks.messages.size(), 2u) << "the gzip reader's error text first";
    EXPECT_EQ(hooks.messages[0].rfind(": ", 0), 0u) << "an empty first part: " << hooks.messages[0];
    EXPECT_EQ(hooks.errorIcons, (std::vector<bool>{false, true})) << "the error icon on the last box only";

    hooks = RecordingHooks();
    ExpectFailedWithNothingWritten(Extract(stream.substr(0, stream.size() / 2)));
}

TEST_F(Extraction, AnOldArchiveInTheTemporaryFolderIsNeverUsed) {
    std::ofstream(root / "temp" / "filesdata.dat", std::ios::binary) << WriteArchive(kFiles);
    ExpectFailedWithNothingWritten(Extract(""));   // no payload resource
}

TEST_F(Extraction, CancelStopsAfterTheCurrentFile) {
    hooks.cancelAfter = 2;
    EXPECT_EQ(Extract(GzipBytes(WriteArchive(kFiles))), kExtractionFailed);
    EXPECT_EQ(Written(), (std::vector<std::string>{"qtext", "qtext/engtext.tx_", "vellora.exe"}));
    EXPECT_TRUE(TemporaryFilesGone());
}

TEST_F(Extraction, AFileThatCannotBeWrittenStopsTheExtraction) {
    std::ofstream(root / "program" / "qtext") << "a file where the folder should be";
    EXPECT_EQ(Extract(GzipBytes(WriteArchive(kFiles))), kExtractionFailed);
    EXPECT_FALSE(fs::exists(root / "program" / "a")) << "nothing after the failed file";
    EXPECT_TRUE(TemporaryFilesGone());
}

TEST_F(Extraction, UnpackingNamesTheFileItCannotOpenOrCreate) {
    std::string missing = (root / "temp" / "none.gz").string(), message;
    EXPECT_FALSE(DecompressGzipFile(missing, (root / "temp" / "out.dat").string(), &message));
    EXPECT_EQ(message, "Can't open file " + missing + "\n");

    std::string source = (root / "temp" / "some.gz").string();
    std::ofstream(source, std::ios::binary) << GzipBytes("some bytes");
    std::string unwritable = (root / "no such folder" / "out.dat").string();
    EXPECT_FALSE(DecompressGzipFile(source, unwritable, &message));
    EXPECT_EQ(message, "Can't create file " + unwritable + "\n");

    EXPECT_TRUE(DecompressGzipFile(source, (root / "temp" / "out.dat").string(), &message));
    EXPECT_EQ(Read(root / "temp" / "out.dat"), "some bytes");
}

}  // namespace
