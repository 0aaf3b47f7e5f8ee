// The configuration record: its byte layout, built-in and shipped values,
// reading short or damaged files.
#include <gtest/gtest.h>

#include <stdint.h>
#include <string.h>

#include <string>

#include "book_text.h"
#include "scratch_app_dir.h"
#include "settings.h"

namespace {

// Binary mode keeps line-end translation on Windows from changing the bytes, which the exact size
// and offset checks depend on.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Copies the value out because most offsets in the record, such as 401 and 425, are not aligned
// for an int. The four bytes must lie inside the string; nothing here checks it.
int32_t Int32At(const std::string& bytes, size_t offset) {
    int32_t value;
    memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// The text runs to the first zero byte, so what follows it in a fixed-size field is not compared.
std::string TextAt(const std::string& bytes, size_t offset) { return std::string(bytes.c_str() + offset); }

// The record is packed: the one-byte field at 400 is followed directly by an int at 401. Resizing
// or inserting a field shifts all later ones, and files already written would then be misread.
TEST(SettingsRecord, FieldsStandAtTheirOffsets) {
    const size_t offsets[] = {0,    100,  200,  300,  400,  401,  405,  409,  413,  417,  421,  425,  429,
                              433,  533,  633,  733,  833,  933,  937,  941,  945,  949,  1009, 1013, 1017,
                              1273, 1529, 1531, 1535, 1539, 1543, 1547, 1807, 1815, 1823, 2083, 2107, 2367,
                              2627, 2631, 2635, 2639, 2643};
    const int count = sizeof offsets / sizeof *offsets;
    // The counts must agree before the loop, which asks for a field by each index of the table.
    ASSERT_EQ(SettingsFieldCount(), count);
    for (int i = 0; i < count; i++) EXPECT_EQ(SettingsField(i).offset, offsets[i]) << "field " << i;
    SettingsFieldInfo last = SettingsField(count - 1);
    EXPECT_EQ(last.offset + last.size, (size_t)kSettingsFileSize);
}

TEST(SettingsRecord, WrittenFileIsExactlyTheRecordWithPagesRoundedDown) {
    ScratchAppDir dir;
    fs::path file = dir.Qtext("vellora.cfg");
    // An odd page is written as the even one before it, 7 as 6 and 1131 as 1130. Negative numbers
    // round towards zero, so -3 becomes -2, not -4.
    struct { int current, previous, writtenCurrent, writtenPrevious; } cases[] = {
        {7, 4, 6, 4}, {0, 1, 0, 0}, {1130, 1131, 1130, 1130}, {-3, -4, -2, -4}};
    for (auto& c : cases) {
        SetBuiltInSettings();
        // The pages are set after SetBuiltInSettings, which would put them back to 0.
        CurrentPage = c.current;
        PreviousPage = c.previous;
        ASSERT_TRUE(WriteSettingsFile(file.string().c_str()));
        std::string bytes = ReadAll(file);
        // A short file must end the test here, because the reads at 425 and 429 rely on the full
        // length.
        ASSERT_EQ(bytes.size(), (size_t)kSettingsFileSize);
        EXPECT_EQ(Int32At(bytes, 425), c.writtenCurrent);
        EXPECT_EQ(Int32At(bytes, 429), c.writtenPrevious);
    }
}

// The values are checked through a written file, not in memory, so a right value at a wrong offset
// fails too.
TEST(SettingsRecord, BuiltInValues) {
    ScratchAppDir dir;
    fs::path file = dir.Qtext("vellora.cfg");
    SetBuiltInSettings();
    ASSERT_TRUE(WriteSettingsFile(file.string().c_str()));
    std::string b = ReadAll(file);
    EXPECT_EQ(TextAt(b, 0), "bostext.tx_");
    EXPECT_EQ(TextAt(b, 100), "BOSNIAN");
    EXPECT_EQ(TextAt(b, 200), "engtext.tx_");
    EXPECT_EQ(TextAt(b, 300), "ENGLISH");
    EXPECT_EQ(b[400], 0);
    struct { size_t offset; int32_t value; } ints[] = {
        {401, 0}, {405, 1}, {409, 1}, {413, 1}, {417, 0}, {421, 0}, {425, 0}, {429, 0}, {933, 0}, {945, 0},
        {1009, 0}, {1013, 0}, {1531, 0}, {1535, 1}, {1539, 1}, {1543, 1}, {2627, 0}, {2631, 1}, {2635, 1},
        {2639, 0}, {2643, 1}};
    for (auto& i : ints) EXPECT_EQ(Int32At(b, i.offset), i.value) << "offset " << i.offset;
    EXPECT_EQ(TextAt(b, 1017), "page.bmp");
    EXPECT_EQ(TextAt(b, 1273), "book.bmp");
    EXPECT_EQ(TextAt(b, 1547), "default.qsd");
    // The two doubles start at odd offsets, 1807 and 1815, and are copied out for the same reason
    // as the ints.
    double latitude, longitude;
    memcpy(&latitude, b.data() + 1807, 8);
    memcpy(&longitude, b.data() + 1815, 8);
    EXPECT_DOUBLE_EQ(latitude, 45.49);
    EXPECT_DOUBLE_EQ(longitude, 15.59);
}

TEST(SettingsRecord, ShippedValues) {
    ScratchAppDir dir;
    fs::path file = dir.Qtext("vellora.cfg");
    SetShippedSettings();
    ASSERT_TRUE(WriteSettingsFile(file.string().c_str()));
    std::string b = ReadAll(file);
    EXPECT_EQ(TextAt(b, 0), "engtext.tx_");
    EXPECT_EQ(TextAt(b, 200), "uthmtext.tx_");
    EXPECT_EQ(TextAt(b, 300), "ARABIC");
    EXPECT_EQ(b[400], 1);
    struct { size_t offset; int32_t value; } ints[] = {
        {401, 1}, {405, 1}, {409, 1}, {413, 1}, {417, 10}, {421, 1}, {425, 4}, {429, 4}, {933, 0},
        {937, 0xFF0000}, {941, 0x020000FF}, {945, 1}, {949, -13}, {965, 700}, {1009, 1}, {1013, 1},
        {1531, 0}, {1535, 0}, {1539, 1}, {1543, 0}, {2083, 0}, {2087, 0xFFFFFF}, {2091, 0x0ABBF5},
        {2095, 0xDEFE01}, {2099, 0}, {2103, 0x808040}, {2627, 1}, {2631, 0}, {2635, 1}, {2639, 0}, {2643, 2}};
    for (auto& i : ints) EXPECT_EQ(Int32At(b, i.offset), i.value) << "offset " << i.offset;
    // The font record at 949 is laid out like the Windows LOGFONT: height at 0, weight at 16,
    // character set at 23 and face name at 28. The cast is needed because 238 is negative where
    // char is signed.
    EXPECT_EQ((uint8_t)b[949 + 23], 238);
    EXPECT_EQ(TextAt(b, 949 + 28), "Arial");
    EXPECT_FALSE(TextAt(b, 433).empty());
    EXPECT_FALSE(TextAt(b, 533).empty());
    EXPECT_TRUE(TextAt(b, 633).empty());
    EXPECT_FALSE(TextAt(b, 1823).empty());
    EXPECT_TRUE(TextAt(b, 2107).empty()) << "no HTML background picture: the export needs none";
    EXPECT_EQ(TextAt(b, 2367), "C:\\Vellora\\html");
}

TEST(SettingsRecord, ReadBackAndShortFiles) {
    ScratchAppDir dir;
    fs::path file = dir.Qtext("vellora.cfg");
    SetShippedSettings();
    ASSERT_TRUE(WriteSettingsFile(file.string().c_str()));
    std::string full = ReadAll(file);

    // The built-in values go in first, so the shipped ones found afterwards can only have come
    // from the file: the time zone, for one, goes from 1 to 2.
    SetBuiltInSettings();
    ASSERT_TRUE(ReadSettingsFile(file.string().c_str()));
    EXPECT_STREQ(TranslationSlots[1].File, "uthmtext.tx_");
    EXPECT_EQ(CurrentPage, 4);
    EXPECT_EQ(Settings.TimeZone, 2);

    // A file that ends before the page numbers: later fields keep their values.
    dir.Write("vellora.cfg", full.substr(0, 425));
    SetBuiltInSettings();
    // A short file still counts as read. The delay at 417 lies before the cut and becomes 10,
    // while the page at 425 and the time zone at 2643 keep the built-in 0 and 1.
    ASSERT_TRUE(ReadSettingsFile(file.string().c_str()));
    EXPECT_STREQ(TranslationSlots[0].File, "engtext.tx_");
    EXPECT_EQ(Settings.AnimationDelay, 10);
    EXPECT_EQ(CurrentPage, 0);
    EXPECT_EQ(Settings.TimeZone, 1);
    EXPECT_STREQ(Settings.PageImage, "page.bmp");

    SetBuiltInSettings();
    // A file that cannot be opened gives false and leaves the values already set in place.
    EXPECT_FALSE(ReadSettingsFile((dir.Qtext("none.cfg")).string().c_str()));
    EXPECT_STREQ(TranslationSlots[0].File, "bostext.tx_");
}

TEST(SettingsRecord, RepairKeepsDamagedValuesUsable) {
    ScratchAppDir dir;
    fs::path file = dir.Qtext("vellora.cfg");
    // No byte of this file is zero, so the text fields are read in without an end. RepairSettings
    // must run before strlen may be used on them.
    std::string garbage(kSettingsFileSize, '\xA7');
    dir.Write("vellora.cfg", garbage);
    SetBuiltInSettings();
    ASSERT_TRUE(ReadSettingsFile(file.string().c_str()));
    RepairSettings();
    // Repair ends an overlong text at the last byte of its field and keeps the rest, hence a
    // length of one less than the field.
    EXPECT_EQ(strlen(TranslationSlots[0].File), (size_t)kFileNameField - 1);
    EXPECT_EQ(strlen(Settings.SoundList), (size_t)kLongPathField - 1);
    EXPECT_EQ(strlen((char*)Settings.ChosenFont + kLogFontFaceOffset), (size_t)kLogFontFaceSize - 1);

    struct { const char* name; const char* kept; } pictures[] = {
        {"mypage.bmp", "mypage.bmp"},      {"pages\\green.bmp", "pages\\green.bmp"},
        {"..\\..\\secret.bmp", "page.bmp"}, {"C:\\Windows\\win.bmp", "page.bmp"},
        {"\\\\server\\share\\p.bmp", "page.bmp"}, {"/etc/passwd", "page.bmp"}, {"", "page.bmp"}};
    // A picture may lie in a folder below, as in pages\\green.bmp. A name that climbs with "..",
    // names a drive, starts at a root or is empty goes back to page.bmp.
    for (auto& p : pictures) {
        SetBuiltInSettings();
        snprintf(Settings.PageImage, sizeof Settings.PageImage, "%s", p.name);
        RepairSettings();
        EXPECT_STREQ(Settings.PageImage, p.kept) << p.name;
    }
    struct { const char* name; const char* kept; } translations[] = {
        {"engtext.tx_", "engtext.tx_"}, {"..\\vellora.cfg", ""}, {"C:x.tx_", ""}, {"a/b.tx_", ""}};
    // Translations follow a stricter rule: even a subfolder, as in a/b.tx_, is refused, and the
    // name is emptied instead of replaced by a default.
    for (auto& t : translations) {
        SetBuiltInSettings();
        snprintf(TranslationSlots[0].File, kFileNameField, "%s", t.name);
        RepairSettings();
        EXPECT_STREQ(TranslationSlots[0].File, t.kept) << t.name;
    }
}

}  // namespace
