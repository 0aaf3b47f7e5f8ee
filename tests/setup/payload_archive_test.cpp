// The payload format: what the packing tool writes reads back entry by
// entry; names that would leave the program folder and archives cut short
// are refused as a whole.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include <zlib.h>

#include "payload_archive.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Gunzip(const std::string& stream) {
    z_stream z = {};
    inflateInit2(&z, 15 + 16);
    std::string out(1 << 20, '\0');
    z.next_in = (Bytef*)stream.data();
    z.avail_in = (uInt)stream.size();
    z.next_out = (Bytef*)&out[0];
    z.avail_out = (uInt)out.size();
    int result = inflate(&z, Z_FINISH);
    out.resize(z.total_out);
    inflateEnd(&z);
    return result == Z_STREAM_END ? out : "inflate failed";
}

TEST(PayloadArchive, PackingToolWritesWhatTheReaderReadsBack) {
    // A program folder whose files differ in the case of their names from the list.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "vellora-payload-tool";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "qtext" / "deep");
    std::ofstream(folder / "qtext" / "deep" / "One.txt", std::ios::binary) << "first file";
    std::ofstream(folder / "empty.bin", std::ios::binary);
    std::string binary(70000, '\0');
    for (size_t i = 0; i < binary.size(); i++) binary[i] = (char)(i * 7);
    std::ofstream(folder / "BIG.dat", std::ios::binary) << binary;
    std::ofstream(folder / "list.txt") << "qtext\\deep\\one.txt\nempty.bin\nbig.dat\n";

    std::string command = "python3 " VELLORA_SOURCE_DIR "/setup/make_payload.py --program-folder " + folder.string() +
                          " --list " + (folder / "list.txt").string() + " --out " + (folder / "out.gz").string();
    ASSERT_EQ(system(command.c_str()), 0);
    std::string stream = ReadFile(folder / "out.gz");
    ASSERT_GE(stream.size(), 10u);
    const unsigned char header[10] = {0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 11};
    EXPECT_EQ(stream.substr(0, 10), std::string((const char*)header, 10)) << "method 8, no flags, time 0, system 11";

    std::string archive = Gunzip(stream);
    std::vector<ArchiveEntry> entries;
    ASSERT_EQ(ReadArchive(archive, &entries), kArchiveOk);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "qtext\\deep\\one.txt");
    EXPECT_EQ(archive.substr(entries[0].offset, entries[0].size), "first file");
    EXPECT_EQ(entries[1].name, "empty.bin");
    EXPECT_EQ(entries[1].size, 0u);
    EXPECT_EQ(archive.substr(entries[2].offset, entries[2].size), binary);
    EXPECT_EQ(entries[2].offset + entries[2].size, archive.size()) << "nothing after the last entry";

    // The writer of the tests' archives agrees with the tool byte for byte.
    EXPECT_EQ(WriteArchive({{"qtext\\deep\\one.txt", "first file"}, {"empty.bin", ""}, {"big.dat", binary}}), archive);
    std::filesystem::remove_all(folder);
}

TEST(PayloadArchive, NamesThatWouldLeaveTheProgramFolderAreRefused) {
    struct Case { std::string name; bool safe; } cases[] = {
        {"vellora.exe", true}, {"qtext\\engtext.tx_", true}, {"a\\b\\c.txt", true}, {"..x", true},
        {"", false}, {"\\vellora.exe", false}, {"/etc/passwd", false}, {"C:\\windows\\x.dll", false},
        {"C:x.dll", false}, {"..\\x.dll", false}, {"qtext\\..\\..\\x", false}, {"a\\.\\b", false},
        {"a\\\\b", false}, {"a\\", false}, {"a/../b", false}, {std::string("a\0b", 3), false},
        // Parts that Windows changes by dropping their trailing dots and spaces.
        {".. \\x.dll", false}, {"...\\x.dll", false}, {"qtext\\a.\\b", false}, {"sound\\x.", false},
        {"x.dll ", false}, {". \\x", false}, {"a b\\c.d", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsSafeEntryName(c.name), c.safe) << c.name;
        std::vector<ArchiveEntry> entries;
        std::string bad;
        std::string archive = WriteArchive({{"first.txt", "x"}, {c.name, "payload"}});
        EXPECT_EQ(ReadArchive(archive, &entries, &bad), c.safe ? kArchiveOk : kArchiveBadName) << c.name;
        if (!c.safe) {
            EXPECT_EQ(bad, c.name);
        }
    }
}

TEST(PayloadArchive, ArchivesCutShortAreRefused) {
    std::string archive = WriteArchive({{"a.txt", "alpha"}, {"b\\c.txt", "bravo charlie"}});
    std::vector<ArchiveEntry> entries;
    ASSERT_EQ(ReadArchive(archive, &entries), kArchiveOk);
    // Every cut inside the second entry: its name, its size, its data.
    size_t second = entries[1].offset - 4 - 7 - 1;
    for (size_t cut = second + 1; cut < archive.size(); cut++)
        EXPECT_EQ(ReadArchive(archive.substr(0, cut), &entries), kArchiveTruncated) << cut;
    EXPECT_EQ(ReadArchive(archive.substr(0, second), &entries), kArchiveOk) << "a whole first entry alone";
    EXPECT_EQ(entries.size(), 1u);
}

TEST(PayloadArchive, FoldersAreMadeOuterFirstAndNeverForALeadingSeparator) {
    EXPECT_EQ(FoldersOfEntry("a\\b\\c.txt"), (std::vector<std::string>{"a", "a\\b"}));
    EXPECT_EQ(FoldersOfEntry("vellora.exe"), std::vector<std::string>{});
    EXPECT_EQ(FoldersOfEntry("\\x\\y"), std::vector<std::string>{"\\x"});
}

}  // namespace
