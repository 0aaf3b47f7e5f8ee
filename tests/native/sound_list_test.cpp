// Sound lists: the .qsd file format, the shipped default.qsd, reading short
// and damaged files, an entry's names, the chapter dialog's Add and Remove,
// and the sound bar's steps through a chapter's files.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "scratch_app_dir.h"
#include "sound_list.h"

#ifndef VELLORA_SOUND_DIR
#error "VELLORA_SOUND_DIR must name the generated sound folder"
#endif

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// One 260-byte record: the text, then `after` repeated (zero by default).
std::string Record(const std::string& text, char after = 0) {
    std::string r = text;
    r.resize(kSoundEntryField, after);
    if (text.size() < (size_t)kSoundEntryField) r[text.size()] = 0;
    return r;
}

std::string EntryText(int chapter) { return std::string(SoundEntry(chapter), SoundEntryLength(SoundEntry(chapter))); }

// An entry field of exactly 260 bytes on the heap, so that the sanitizer
// build sees any read past the field.
struct Field {
    explicit Field(const std::string& bytes) : data(kSoundEntryField, 0) {
        memcpy(data.data(), bytes.data(), bytes.size() < data.size() ? bytes.size() : data.size());
        data.shrink_to_fit();
    }
    char* get() { return data.data(); }
    std::string Text() const { return std::string(data.data(), SoundEntryLength(data.data())); }
    std::vector<char> data;
};

std::vector<std::string> Names(const char* entry) {
    std::vector<std::string> names;
    int count = SoundEntryNameCount(entry);
    for (int k = 0; k < count; k++) {
        char name[kSoundEntryField + 1];
        EXPECT_TRUE(SoundEntryName(entry, k, name, sizeof name)) << "name " << k;
        names.push_back(name);
    }
    char name[kSoundEntryField + 1];
    EXPECT_FALSE(SoundEntryName(entry, count, name, sizeof name));
    EXPECT_FALSE(SoundEntryName(entry, -1, name, sizeof name));
    return names;
}

// Every entry a text of its own, so that a test can see which it changed.
void FillDistinct(const char* prefix) {
    for (int n = 1; n <= kSoundChapters; n++)
        ASSERT_TRUE(SetSoundEntry(SoundEntry(n), (prefix + std::to_string(n) + ",").c_str()));
}

// ---- File format ----------------------------------------------------------

TEST(SoundListFile, ShippedListIsExactlyItsRecords) {
    ScratchAppDir dir;
    fs::path file = dir.Qtext("default.qsd");
    SetShippedSoundList();
    ASSERT_TRUE(WriteSoundListFile(file.string().c_str()));
    std::string bytes = ReadAll(file);
    ASSERT_EQ(bytes.size(), (size_t)29640);
    ASSERT_EQ((size_t)kSoundListFileSize, bytes.size());
    EXPECT_EQ(bytes.substr(0, 260), Record("Fatiha,"));
    for (int n = 2; n <= 114; n++)
        EXPECT_EQ(bytes.substr((n - 1) * 260, 260), Record("NOT SELECTED")) << "record " << n;
}

TEST(SoundListFile, TheShippedDefaultListIsTheBuiltOne) {
    fs::path shipped = fs::path(VELLORA_SOUND_DIR) / "default.qsd";
    ASSERT_TRUE(fs::exists(shipped)) << shipped;
    std::string bytes = ReadAll(shipped);
    ASSERT_EQ(bytes.size(), (size_t)kSoundListFileSize);
    std::string expected = Record("Fatiha,");
    for (int n = 2; n <= 114; n++) expected += Record("NOT SELECTED");
    EXPECT_TRUE(bytes == expected);

    ClearSoundList();
    int records = -1;
    ASSERT_TRUE(ReadSoundListFile(shipped.string().c_str(), &records));
    EXPECT_EQ(records, 114);
    EXPECT_EQ(EntryText(1), "Fatiha,");
    EXPECT_EQ(Names(SoundEntry(1)), std::vector<std::string>{"Fatiha"});
    for (int n = 2; n <= 114; n++) {
        EXPECT_TRUE(SoundEntryNotSelected(SoundEntry(n))) << "chapter " << n;
        EXPECT_EQ(SoundEntryNameCount(SoundEntry(n)), 0);
    }
}

TEST(SoundListFile, ChapterNStandsAtItsOffset) {
    ScratchAppDir dir;
    fs::path file = dir.Qtext("list.qsd");
    FillDistinct("Chapter");
    ASSERT_TRUE(WriteSoundListFile(file.string().c_str()));
    std::string bytes = ReadAll(file);
    ASSERT_EQ(bytes.size(), (size_t)kSoundListFileSize);
    const int chapters[] = {1, 2, 57, 113, 114};
    for (int n : chapters) {
        size_t offset = (size_t)(n - 1) * 260;
        EXPECT_EQ(bytes.substr(offset, 260), Record("Chapter" + std::to_string(n) + ",")) << "chapter " << n;
        EXPECT_EQ(SoundEntry(n), SoundList[n - 1]);
    }
    EXPECT_EQ(SoundEntry(0), nullptr);
    EXPECT_EQ(SoundEntry(115), nullptr);
    EXPECT_EQ(SoundEntry(-1), nullptr);
}

// Bytes after an entry's NUL go to the file as they stand and come back.
TEST(SoundListFile, RoundTripIsByteExact) {
    ScratchAppDir dir;
    fs::path in = dir.Qtext("in.qsd"), out = dir.Qtext("out.qsd");
    struct {
        const char* text;
        char after;
    } records[] = {
        {"Fatiha,", 0},          {"NOT SELECTED", 'x'}, {"A,B,", '\xff'},
        {"", 0},                 {"", 'q'},             {"Sudais Fatiha,Husary Fatiha,", 0x01},
        {"NOT SELECTED", 0},
    };
    const int kinds = sizeof records / sizeof *records;
    std::string bytes;
    for (int n = 0; n < kSoundChapters; n++) bytes += Record(records[n % kinds].text, records[n % kinds].after);
    // and one text of the full 258 characters
    bytes.replace(40 * 260, 260, Record(std::string(257, 'n') + ","));
    WriteAll(in, bytes);

    ClearSoundList();
    int records_read = 0;
    ASSERT_TRUE(ReadSoundListFile(in.string().c_str(), &records_read));
    EXPECT_EQ(records_read, 114);
    EXPECT_EQ(memcmp(SoundList, bytes.data(), kSoundListFileSize), 0);
    ASSERT_TRUE(WriteSoundListFile(out.string().c_str()));
    EXPECT_TRUE(ReadAll(out) == bytes);
}

TEST(SoundListFile, MissingFileLeavesTheListAlone) {
    ScratchAppDir dir;
    FillDistinct("Before");
    int records = -1;
    EXPECT_FALSE(ReadSoundListFile(dir.Qtext("missing.qsd").string().c_str(), &records));
    EXPECT_EQ(records, 0);
    EXPECT_EQ(EntryText(1), "Before1,");
    EXPECT_EQ(EntryText(114), "Before114,");
    EXPECT_FALSE(WriteSoundListFile(dir.Qtext("no-such-folder/list.qsd").string().c_str()));
}

// A short file fills the records it holds whole; the others keep their text.
// A longer file is used up to 29,640 bytes.
TEST(SoundListFile, ShortAndLongFiles) {
    ScratchAppDir dir;
    fs::path file = dir.Qtext("cut.qsd");
    std::string full;
    for (int n = 1; n <= kSoundChapters; n++) full += Record("File" + std::to_string(n) + ",");
    struct {
        size_t size;
        int records;
    } cases[] = {
        {0, 0},     {1, 0},         {259, 0},       {260, 1},       {261, 1},       {520, 2},
        {5000, 19}, {29639, 113},   {29640, 114},   {29641, 114},   {40000, 114},
    };
    for (auto& c : cases) {
        std::string bytes = full;
        if (c.size <= bytes.size()) bytes.resize(c.size);
        else bytes += std::string(c.size - bytes.size(), 'z');
        WriteAll(file, bytes);
        FillDistinct("Before");
        int records = -1;
        ASSERT_TRUE(ReadSoundListFile(file.string().c_str(), &records)) << c.size;
        EXPECT_EQ(records, c.records) << c.size;
        for (int n = 1; n <= kSoundChapters; n++) {
            std::string expected = (n <= c.records ? "File" : "Before") + std::to_string(n) + ",";
            ASSERT_EQ(EntryText(n), expected) << "size " << c.size << ", chapter " << n;
        }
        EXPECT_EQ(ReadSoundListFile(file.string().c_str(), nullptr), 1);
    }
}

// A record whose text does not end within 258 characters is cut to 258;
// every other byte stays as it was read.
TEST(SoundListFile, RecordsWithoutAnEndAreCut) {
    ScratchAppDir dir;
    fs::path in = dir.Qtext("damaged.qsd"), out = dir.Qtext("again.qsd");
    struct {
        std::string record;
        size_t length;  // of the text once read
        bool changed;
    } cases[] = {
        {std::string(260, 'A'), 258, true},
        {std::string(259, 'B') + std::string(1, 0), 258, true},
        {std::string(258, 'C') + std::string(2, 0), 258, false},
        {std::string(258, 'D') + std::string(1, 0) + "E", 258, false},
        {Record("Fatiha,", 'r'), 7, false},
        {std::string(130 * 2, ',') , 258, true},
    };
    std::string bytes;
    for (int n = 0; n < kSoundChapters; n++) bytes += cases[n % 6].record;
    WriteAll(in, bytes);
    ASSERT_TRUE(ReadSoundListFile(in.string().c_str(), nullptr));
    ASSERT_TRUE(WriteSoundListFile(out.string().c_str()));
    std::string again = ReadAll(out);
    ASSERT_EQ(again.size(), bytes.size());
    for (int n = 0; n < kSoundChapters; n++) {
        const auto& c = cases[n % 6];
        EXPECT_EQ(SoundEntryLength(SoundList[n]), c.length) << "record " << n + 1;
        EXPECT_EQ(strlen(SoundList[n]), c.length) << "record " << n + 1;
        std::string expected = c.record;
        if (c.changed) expected[258] = 0;
        EXPECT_EQ(again.substr(n * 260, 260), expected) << "record " << n + 1;
    }
}

TEST(SoundListFile, PathsLieInTheSoundFolder) {
    ScratchAppDir dir;
    char path[kPathMax];
    ASSERT_TRUE(BuildSoundPath(path, sizeof path, "default.qsd"));
    EXPECT_EQ(std::string(path), std::string(AppDir) + DIR_SEP "sound" DIR_SEP "default.qsd");
    ASSERT_TRUE(BuildSoundPath(path, sizeof path, "Fatiha.mp3"));
    EXPECT_EQ(std::string(path), std::string(AppDir) + DIR_SEP "sound" DIR_SEP "Fatiha.mp3");
    const char* refused[] = {"", ".", "..", "..\\vellora.cfg", "../vellora.cfg", "sub/list.qsd", "c:list.qsd"};
    for (const char* name : refused) {
        strcpy(path, "unchanged");
        EXPECT_FALSE(BuildSoundPath(path, sizeof path, name)) << name;
        EXPECT_STREQ(path, "") << name;
    }
    EXPECT_FALSE(BuildSoundPath(path, sizeof path, nullptr));
    EXPECT_FALSE(BuildSoundPath(path, strlen(AppDir) + 10, "default.qsd"));

    // written and read through the sound folder
    fs::create_directories(fs::path(AppDir) / "sound");
    ASSERT_TRUE(BuildSoundPath(path, sizeof path, "mine.qsd"));
    SetShippedSoundList();
    ASSERT_TRUE(WriteSoundListFile(path));
    EXPECT_EQ(fs::file_size(fs::path(AppDir) / "sound" / "mine.qsd"), (uintmax_t)kSoundListFileSize);
}

// ---- An entry's names -----------------------------------------------------

TEST(SoundEntryText, Names) {
    struct {
        std::string bytes;
        bool notSelected;
        std::vector<std::string> names;
    } cases[] = {
        {"Fatiha,", false, {"Fatiha"}},
        {"Sudais Fatiha,Husary Fatiha,", false, {"Sudais Fatiha", "Husary Fatiha"}},
        {"a.b,C,", false, {"a.b", "C"}},
        {"NOT SELECTED", true, {}},
        {"", false, {}},
        // damaged entries
        {"Fatiha", false, {"Fatiha"}},
        {"A,B", false, {"A", "B"}},
        {",B,", false, {}},
        {"A,,B,", false, {"A"}},
        {",", false, {}},
        {"NOT SELECTED,", false, {"NOT SELECTED"}},
        {"not selected", false, {"not selected"}},
        {"NOT SELECTED ", false, {"NOT SELECTED "}},
        {std::string("A,") + std::string(1, 0) + "B,", false, {"A"}},
        {std::string(255, 'n') + ",", false, {std::string(255, 'n')}},
        {std::string(256, 'n') + ",", false, {}},
        {"A," + std::string(256, 'n') + ",B,", false, {"A"}},
    };
    for (auto& c : cases) {
        Field entry(c.bytes);
        EXPECT_EQ(SoundEntryNotSelected(entry.get()), c.notSelected ? 1 : 0) << c.bytes;
        EXPECT_EQ(Names(entry.get()), c.names) << c.bytes;
    }
}

// Fields without a NUL: the text is the whole 260 bytes, never more.
TEST(SoundEntryText, FieldsWithoutAnEnd) {
    std::string pairs;
    for (int i = 0; i < 130; i++) pairs += "X,";
    Field many(pairs);
    EXPECT_EQ(SoundEntryLength(many.get()), 260u);
    EXPECT_EQ(SoundEntryNameCount(many.get()), 130);
    EXPECT_EQ(Names(many.get()), std::vector<std::string>(130, "X"));

    Field longName(std::string(260, 'a'));
    EXPECT_EQ(SoundEntryLength(longName.get()), 260u);
    EXPECT_EQ(SoundEntryNameCount(longName.get()), 0);

    Field tail("A," + std::string(258, 'b'));
    EXPECT_EQ(Names(tail.get()), std::vector<std::string>{"A"});

    Field lastName(std::string(200, 'c') + "," + std::string(59, 'd'));
    EXPECT_EQ(Names(lastName.get()), (std::vector<std::string>{std::string(200, 'c'), std::string(59, 'd')}));
}

TEST(SoundEntryText, NameBufferTooSmall) {
    Field entry("Fatiha,B,");
    char name[7];
    EXPECT_TRUE(SoundEntryName(entry.get(), 0, name, 7));
    EXPECT_STREQ(name, "Fatiha");
    EXPECT_FALSE(SoundEntryName(entry.get(), 0, name, 6));
    EXPECT_STREQ(name, "");
    EXPECT_TRUE(SoundEntryName(entry.get(), 1, name, 2));
    EXPECT_STREQ(name, "B");
}

TEST(SoundEntryText, SetKeepsTheLimit) {
    Field entry(std::string(260, 'g'));
    EXPECT_TRUE(SetSoundEntry(entry.get(), std::string(258, 's').c_str()));
    EXPECT_EQ(entry.Text(), std::string(258, 's'));
    EXPECT_EQ(entry.data[258], 0);
    EXPECT_EQ(entry.data[259], 0);
    EXPECT_FALSE(SetSoundEntry(entry.get(), std::string(259, 't').c_str()));
    EXPECT_EQ(entry.Text(), std::string(258, 's'));
    EXPECT_TRUE(SetSoundEntry(entry.get(), "Fatiha,"));
    EXPECT_EQ(std::string(entry.data.data(), 260), Record("Fatiha,"));
}

// ---- Add and Remove -------------------------------------------------------

TEST(SoundListEditing, BaseNames) {
    struct {
        std::string bare;
        int result;
        std::string base;
    } cases[] = {
        {"Fatiha.mp3", kSoundNameOk, "Fatiha,"},
        {"MixedCase.MP3", kSoundNameOk, "MixedCase,"},
        {"Sura 1.part.two.mp3", kSoundNameOk, "Sura 1.part.two,"},
        {"NoDot", kSoundNameOk, "NoDot,"},
        {"Trailing.", kSoundNameOk, "Trailing,"},
        {".mp3", kSoundNameEmpty, ""},
        {"", kSoundNameEmpty, ""},
        {"Sudais,Fatiha.mp3", kSoundNameHasComma, ""},
        {"Sudais.Fatiha,mp3", kSoundNameOk, "Sudais,"},
        {std::string(255, 'n') + ".mp3", kSoundNameOk, std::string(255, 'n') + ","},
        {std::string(256, 'n') + ".mp3", kSoundNameTooLong, ""},
        {std::string(259, 'n'), kSoundNameTooLong, ""},
    };
    for (auto& c : cases) {
        char base[kSoundEntryField + 2];
        strcpy(base, "unchanged");
        EXPECT_EQ(MakeSoundBaseName(c.bare.c_str(), base, sizeof base), c.result) << c.bare;
        EXPECT_EQ(std::string(base), c.base) << c.bare;
    }
    char small[7];
    EXPECT_EQ(MakeSoundBaseName("Fatiha.mp3", small, sizeof small), kSoundNameTooLong);
    EXPECT_EQ(MakeSoundBaseName("Fatih.mp3", small, sizeof small), kSoundNameOk);
    EXPECT_STREQ(small, "Fatih,");
}

TEST(SoundListEditing, AddAppendsInOrder) {
    Field entry(Record("NOT SELECTED", 'g'));
    ASSERT_EQ(AppendSoundFile(entry.get(), "Fatiha,"), 1);
    EXPECT_EQ(std::string(entry.data.data(), 260), Record("Fatiha,"));
    ASSERT_EQ(AppendSoundFile(entry.get(), "Second,"), 1);
    EXPECT_EQ(std::string(entry.data.data(), 260), Record("Fatiha,Second,"));
    EXPECT_EQ(Names(entry.get()), (std::vector<std::string>{"Fatiha", "Second"}));

    // Text that is neither "NOT SELECTED" nor names is kept and appended to.
    Field empty("");
    ASSERT_EQ(AppendSoundFile(empty.get(), "A,"), 1);
    EXPECT_EQ(empty.Text(), "A,");
    Field lower(Record("not selected", 'g'));
    ASSERT_EQ(AppendSoundFile(lower.get(), "A,"), 1);
    EXPECT_EQ(std::string(lower.data.data(), 260), Record("not selectedA,"));
}

// The limit: the current length ("NOT SELECTED" counts 12) plus the base
// must stay below 259.
TEST(SoundListEditing, AddKeepsTheLimit) {
    struct {
        std::string entry;
        size_t baseLength;  // name and comma
        int result;
        std::string after;
    } cases[] = {
        {"NOT SELECTED", 246, 1, std::string(245, 'n') + ","},
        {"NOT SELECTED", 247, 0, "NOT SELECTED"},
        {"A,", 256, 1, "A," + std::string(255, 'n') + ","},
        {"AB,", 256, 0, "AB,"},
        {std::string(200, 'x') + ",", 57, 1, std::string(200, 'x') + "," + std::string(56, 'n') + ","},
        {std::string(200, 'x') + ",", 58, 0, std::string(200, 'x') + ","},
        {std::string(256, 'x') + ",", 2, 0, std::string(256, 'x') + ","},
        {std::string(255, 'x') + ",", 2, 1, std::string(255, 'x') + ",n,"},
        {std::string(260, 'x'), 2, 0, std::string(260, 'x')},
    };
    for (auto& c : cases) {
        Field entry(c.entry);
        std::string base = std::string(c.baseLength - 1, 'n') + ",";
        EXPECT_EQ(SoundEntryHasRoom(entry.get(), base.c_str()), c.result) << c.entry.size() << " + " << c.baseLength;
        EXPECT_EQ(AppendSoundFile(entry.get(), base.c_str()), c.result) << c.entry.size() << " + " << c.baseLength;
        EXPECT_EQ(entry.Text(), c.after) << c.entry.size() << " + " << c.baseLength;
        EXPECT_LE(entry.Text().size(), c.result ? 258u : 260u);
    }
    // A name too long for the sound bar's file name is refused even where the
    // entry would hold it.
    Field empty("");
    std::string longBase = std::string(256, 'n') + ",";
    EXPECT_TRUE(SoundEntryHasRoom(empty.get(), longBase.c_str()));
    EXPECT_EQ(AppendSoundFile(empty.get(), longBase.c_str()), kSoundNameTooLong);
    EXPECT_EQ(empty.Text(), "");
}

TEST(SoundListEditing, AddRefusesWhatIsNotOneName) {
    const struct {
        const char* base;
        int result;
    } cases[] = {
        {"", kSoundNameEmpty}, {",", kSoundNameEmpty}, {"Fatiha", kSoundNameEmpty},
        {"A,B,", kSoundNameHasComma}, {",,", kSoundNameHasComma},
    };
    for (auto& c : cases) {
        Field entry(Record("Fatiha,", 'g'));
        EXPECT_EQ(AppendSoundFile(entry.get(), c.base), c.result) << c.base;
        EXPECT_EQ(std::string(entry.data.data(), 260), Record("Fatiha,", 'g')) << c.base;
    }
}

TEST(SoundListEditing, Remove) {
    struct {
        std::string entry;
        int position;
        int result;
        std::string after;
    } cases[] = {
        {"A,B,C,", 0, 1, "B,C,"},
        {"A,B,C,", 1, 1, "A,C,"},
        {"A,B,C,", 2, 1, "A,B,"},
        {"A,B,C,", 3, 1, "A,B,C,"},
        {"A,B,C,", -1, 0, "A,B,C,"},
        {"Fatiha,", 0, 1, "NOT SELECTED"},
        {"Fatiha,", 1, 1, "Fatiha,"},
        {"NOT SELECTED", 0, 1, "NOT SELECTED"},
        {"", 0, 1, "NOT SELECTED"},
        // damaged entries
        {"A,B", 1, 1, "A,"},
        {"A,B", 0, 1, "B"},
        {"A,,B,", 1, 1, "A,B,"},
        {",", 0, 1, "NOT SELECTED"},
        {std::string(260, 'x'), 0, 1, "NOT SELECTED"},
        {std::string(260, 'x'), 1, 1, std::string(258, 'x')},
        {"A," + std::string(258, 'x'), 0, 1, std::string(258, 'x')},
    };
    for (auto& c : cases) {
        Field entry(c.entry.size() < 260 ? Record(c.entry, 'g') : c.entry);
        EXPECT_EQ(RemoveSoundFile(entry.get(), c.position), c.result) << c.entry << " @" << c.position;
        if (c.result) {
            EXPECT_EQ(std::string(entry.data.data(), 260), Record(c.after)) << c.entry << " @" << c.position;
        } else {
            EXPECT_EQ(std::string(entry.data.data(), 260), Record(c.entry, 'g'));
        }
    }
}

// The chapter dialog's lines follow the names through adds and removes.
TEST(SoundListEditing, AddThenRemoveEveryName) {
    Field entry("NOT SELECTED");
    const char* files[] = {"One.mp3", "Two.MP3", "Three.x.mp3"};
    for (const char* f : files) {
        char base[kSoundEntryField];
        ASSERT_EQ(MakeSoundBaseName(f, base, sizeof base), kSoundNameOk);
        ASSERT_TRUE(SoundEntryHasRoom(entry.get(), base));
        ASSERT_EQ(AppendSoundFile(entry.get(), base), 1);
    }
    EXPECT_EQ(entry.Text(), "One,Two,Three.x,");
    EXPECT_EQ(Names(entry.get()), (std::vector<std::string>{"One", "Two", "Three.x"}));
    ASSERT_EQ(RemoveSoundFile(entry.get(), 1), 1);
    EXPECT_EQ(Names(entry.get()), (std::vector<std::string>{"One", "Three.x"}));
    ASSERT_EQ(RemoveSoundFile(entry.get(), 1), 1);
    ASSERT_EQ(RemoveSoundFile(entry.get(), 0), 1);
    EXPECT_EQ(std::string(entry.data.data(), 260), Record("NOT SELECTED"));
}

// ---- The sound bar's steps ------------------------------------------------

TEST(SoundBarSteps, TakeNextFile) {
    ClearSoundList();
    SetSoundEntry(SoundEntry(1), "Fatiha,");
    SetSoundEntry(SoundEntry(2), "A,B,");
    SetSoundEntry(SoundEntry(3), ",B,");
    SetSoundEntry(SoundEntry(4), std::string(255, 'n').append(",").c_str());
    memset(SoundEntry(5), 'z', kSoundEntryField);
    SetSoundEntry(SoundEntry(6), "Last");
    struct {
        int chapter, index;
        int result;
        const char* file;  // after the call
        int indexAfter;
    } cases[] = {
        {1, 0, 1, "Fatiha.mp3", 1},
        {1, 1, 0, "kept.mp3", 0},
        {1, -1, 0, "kept.mp3", 0},
        {2, 0, 1, "A.mp3", 1},
        {2, 1, 1, "B.mp3", 2},
        {2, 2, 0, "kept.mp3", 0},
        {3, 0, 0, "kept.mp3", 0},
        {3, 1, 1, "B.mp3", 2},
        {5, 0, 0, "kept.mp3", 0},
        {6, 0, 1, "Last.mp3", 1},
        {6, 1, 0, "kept.mp3", 0},
        {7, 0, 0, "kept.mp3", 0},
        {0, 0, 0, "kept.mp3", 0},
        {115, 0, 0, "kept.mp3", 0},
        {-3, 0, 0, "kept.mp3", 0},
    };
    for (auto& c : cases) {
        std::vector<char> file(kSoundFileField, 'g');
        strcpy(file.data(), "kept.mp3");
        int index = c.index;
        EXPECT_EQ(TakeNextFile(c.chapter, &index, file.data()), c.result) << c.chapter << "/" << c.index;
        EXPECT_STREQ(file.data(), c.file) << c.chapter << "/" << c.index;
        EXPECT_EQ(index, c.indexAfter) << c.chapter << "/" << c.index;
        if (c.result) {
            for (size_t i = strlen(c.file); i < file.size(); i++) ASSERT_EQ(file[i], 0) << "byte " << i;
        }
    }
    // the longest name that fits: 255 characters and ".mp3"
    std::vector<char> file(kSoundFileField, 'g');
    int index = 0;
    ASSERT_EQ(TakeNextFile(4, &index, file.data()), 1);
    EXPECT_EQ(std::string(file.data()), std::string(255, 'n') + ".mp3");
    EXPECT_EQ(file[259], 0);
}

TEST(SoundBarSteps, PickChapter) {
    SetShippedSoundList();
    SetSoundEntry(SoundEntry(3), "");
    struct {
        int chapter;
        int result;
        int chapterAfter, indexAfter;
        const char* file;
    } cases[] = {
        {1, 1, 1, 1, "Fatiha.mp3"},
        {2, 0, 9, 5, "kept.mp3"},   // "NOT SELECTED": nothing changes
        {3, 0, 9, 0, "kept.mp3"},   // no file in a damaged entry
        {0, 0, 9, 5, "kept.mp3"},
        {115, 0, 9, 5, "kept.mp3"},
    };
    for (auto& c : cases) {
        int chapter = 9, index = 5;
        char file[kSoundFileField] = "kept.mp3";
        EXPECT_EQ(SoundChapterPlayable(c.chapter), c.result) << c.chapter;
        EXPECT_EQ(PickSoundChapter(c.chapter, &chapter, &index, file), c.result) << c.chapter;
        EXPECT_EQ(chapter, c.chapterAfter) << c.chapter;
        EXPECT_EQ(index, c.indexAfter) << c.chapter;
        EXPECT_STREQ(file, c.file) << c.chapter;
    }
}

// One playback: pick a chapter, then follow the end of each file.
struct Playback {
    int chapter = 0, index = 0;
    char file[kSoundFileField] = "";
    bool Pick(int c) { return PickSoundChapter(c, &chapter, &index, file) == 1; }
    SoundEndStep End(int continueMode) { return NextAfterFileEnd(&chapter, &index, file, continueMode); }
};

TEST(SoundBarSteps, TwoFilesThenStopEnd) {
    ClearSoundList();
    SetSoundEntry(SoundEntry(5), "A,B,");
    SetSoundEntry(SoundEntry(9), "C,");
    Playback p;
    ASSERT_TRUE(p.Pick(5));
    EXPECT_STREQ(p.file, "A.mp3");
    EXPECT_EQ(p.End(0), kSoundEndNextFile);
    EXPECT_STREQ(p.file, "B.mp3");
    EXPECT_EQ(p.End(0), kSoundEndIdle);  // Play now plays A again
    EXPECT_EQ(p.chapter, 5);
    EXPECT_EQ(p.index, 1);
    EXPECT_STREQ(p.file, "A.mp3");
    EXPECT_EQ(p.End(0), kSoundEndNextFile);
    EXPECT_STREQ(p.file, "B.mp3");
}

TEST(SoundBarSteps, ContinueGoesOnWithTheNextChapterWithFiles) {
    ClearSoundList();
    SetSoundEntry(SoundEntry(3), "C3,");
    SetSoundEntry(SoundEntry(5), "A,B,");
    SetSoundEntry(SoundEntry(6), "");       // damaged: no file, skipped
    SetSoundEntry(SoundEntry(7), ",X,");    // damaged: no first file, skipped
    SetSoundEntry(SoundEntry(114), "Nas,");
    Playback p;
    ASSERT_TRUE(p.Pick(5));
    const struct {
        SoundEndStep step;
        int chapter;
        const char* file;
    } steps[] = {
        {kSoundEndNextFile, 5, "B.mp3"},
        {kSoundEndNextChapter, 114, "Nas.mp3"},
        {kSoundEndNextChapter, 3, "C3.mp3"},  // after 114 comes 1
        {kSoundEndNextChapter, 5, "A.mp3"},
        {kSoundEndNextFile, 5, "B.mp3"},
    };
    for (auto& s : steps) {
        EXPECT_EQ(p.End(1), s.step) << s.file;
        EXPECT_EQ(p.chapter, s.chapter) << s.file;
        EXPECT_STREQ(p.file, s.file);
        EXPECT_EQ(p.index, 1 + (s.step == kSoundEndNextFile));
    }
}

TEST(SoundBarSteps, OnlyChapterIsPlayedAgainAndAgain) {
    SetShippedSoundList();
    Playback p;
    ASSERT_TRUE(p.Pick(1));
    for (int round = 0; round < 3; round++) {
        EXPECT_EQ(p.End(1), kSoundEndNextChapter);
        EXPECT_EQ(p.chapter, 1);
        EXPECT_EQ(p.index, 1);
        EXPECT_STREQ(p.file, "Fatiha.mp3");
    }
    EXPECT_EQ(p.End(0), kSoundEndIdle);
    EXPECT_STREQ(p.file, "Fatiha.mp3");
}

TEST(SoundBarSteps, ContinueFromFirstAndLastChapters) {
    ClearSoundList();
    SetSoundEntry(SoundEntry(1), "Fatiha,");
    SetSoundEntry(SoundEntry(2), "Baqara1,Baqara2,");
    SetSoundEntry(SoundEntry(114), "Nas,");
    Playback p;
    ASSERT_TRUE(p.Pick(1));
    const struct {
        SoundEndStep step;
        int chapter;
        const char* file;
    } steps[] = {
        {kSoundEndNextChapter, 2, "Baqara1.mp3"},
        {kSoundEndNextFile, 2, "Baqara2.mp3"},
        {kSoundEndNextChapter, 114, "Nas.mp3"},
        {kSoundEndNextChapter, 1, "Fatiha.mp3"},
        {kSoundEndNextChapter, 2, "Baqara1.mp3"},
    };
    for (auto& s : steps) {
        EXPECT_EQ(p.End(1), s.step) << s.file;
        EXPECT_EQ(p.chapter, s.chapter) << s.file;
        EXPECT_STREQ(p.file, s.file);
    }
}

// The list can change while a file plays (the sound-list dialog reloads it).
TEST(SoundBarSteps, ListChangedWhilePlaying) {
    ClearSoundList();
    SetSoundEntry(SoundEntry(40), "A,B,");
    SetSoundEntry(SoundEntry(20), "T,");
    Playback p;
    ASSERT_TRUE(p.Pick(40));

    // the chapter chosen was reset to none: Continue starts from chapter 1
    p.chapter = 0;
    EXPECT_EQ(p.End(1), kSoundEndNextChapter);
    EXPECT_EQ(p.chapter, 20);
    EXPECT_STREQ(p.file, "T.mp3");
    // a number out of range counts as none
    p.chapter = 500;
    EXPECT_EQ(p.End(1), kSoundEndNextChapter);
    EXPECT_EQ(p.chapter, 20);
    p.chapter = 0;
    EXPECT_EQ(p.End(0), kSoundEndIdle);
    EXPECT_EQ(p.chapter, 0);
    EXPECT_EQ(p.index, 0);
    EXPECT_STREQ(p.file, "T.mp3");

    // every entry cleared: nothing plays, and the chapter and file stay
    ASSERT_TRUE(p.Pick(40));
    ClearSoundList();
    EXPECT_EQ(p.End(1), kSoundEndNothing);
    EXPECT_EQ(p.chapter, 40);
    EXPECT_EQ(p.index, 0);
    EXPECT_STREQ(p.file, "A.mp3");
    EXPECT_EQ(p.End(0), kSoundEndIdle);
    EXPECT_EQ(p.chapter, 40);
    EXPECT_STREQ(p.file, "A.mp3");

    // a name removed in the middle: the chapter goes on with what is there
    SetSoundEntry(SoundEntry(40), "A,B,C,");
    ASSERT_TRUE(p.Pick(40));
    ASSERT_EQ(RemoveSoundFile(SoundEntry(40), 1), 1);
    EXPECT_EQ(p.End(1), kSoundEndNextFile);
    EXPECT_STREQ(p.file, "C.mp3");
}

}  // namespace
