// The shipped fonts: the face each character set names, the files' paths in
// the program folder, the families the files really hold, and the files
// going into the program folder, the installer's payload and the
// uninstaller's list alike.
#include <gtest/gtest.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app_paths.h"
#include "font_names.h"
#include "scratch_app_dir.h"
#include "shipped_fonts.h"
#include "text_shaper.h"
#include "uninstall_plan.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShippedFonts, EachCharacterSetNamesTheFaceTheSystemGaveIt) {
    struct Case {
        int charset;
        const char* face;   // null: left to the system
    } cases[] = {
        {0, "Liberation Sans"},   {1, "Liberation Sans"},   {162, "Liberation Sans"}, {204, "Liberation Sans"},
        {238, "Liberation Sans"}, {186, "Liberation Sans"}, {161, "Liberation Sans"}, {178, "DejaVu Sans"},
        {177, "DejaVu Sans"},     {163, "DejaVu Sans"},     {136, nullptr},           {134, nullptr},
        {128, nullptr},           {129, nullptr},           {222, nullptr},           {2, nullptr},
        {255, nullptr},
    };
    for (const Case& c : cases) {
        const char* face = PageFace(c.charset);
        if (c.face)
            EXPECT_STREQ(face, c.face) << c.charset;
        else
            EXPECT_EQ(face, nullptr) << c.charset;
    }
    EXPECT_STREQ(kQuranFace, "Amiri Quran");
    EXPECT_STREQ(kQuranFontFile, "AmiriQuran.ttf");
}

TEST(ShippedFonts, PathsLieInTheProgramFoldersFontsFolder) {
    snprintf(AppDir, sizeof AppDir, "%s", "/programs/Vellora");
    char path[kPathMax];
    ASSERT_TRUE(QuranFontPath(path, sizeof path));
    EXPECT_STREQ(path, "/programs/Vellora/fonts/AmiriQuran.ttf");
    ASSERT_TRUE(ProgramFontPath(path, sizeof path, "DejaVuSans.ttf"));
    EXPECT_STREQ(path, "/programs/Vellora/fonts/DejaVuSans.ttf");
    // Exactly the length of the path, then one short.
    const size_t exact = strlen("/programs/Vellora/fonts/AmiriQuran.ttf") + 1;
    EXPECT_TRUE(QuranFontPath(path, exact));
    strcpy(path, "old");
    EXPECT_FALSE(QuranFontPath(path, exact - 1));
    EXPECT_STREQ(path, "");
    AppDir[0] = 0;
}

// The family names (name 1, Windows platform, UTF-16 big-endian) a TrueType
// file gives, in ASCII.
std::set<std::string> FamilyNames(const std::string& font) {
    auto u16 = [&](size_t at) { return at + 2 <= font.size() ? (unsigned)(uint8_t)font[at] << 8 | (uint8_t)font[at + 1] : 0u; };
    auto u32 = [&](size_t at) { return (uint32_t)u16(at) << 16 | u16(at + 2); };
    std::set<std::string> names;
    unsigned tables = u16(4);
    for (unsigned t = 0; t < tables; t++) {
        size_t record = 12 + 16 * (size_t)t;
        if (font.compare(record, 4, "name") != 0) continue;
        size_t table = u32(record + 8);
        unsigned count = u16(table + 2);
        size_t strings = table + u16(table + 4);
        for (unsigned i = 0; i < count; i++) {
            size_t entry = table + 6 + 12 * (size_t)i;
            if (u16(entry) != 3 || u16(entry + 6) != 1) continue;
            size_t length = u16(entry + 8), offset = strings + u16(entry + 10);
            std::string ascii;
            for (size_t k = 0; k + 1 < length; k += 2) ascii += (char)u16(offset + k);
            names.insert(ascii);
        }
    }
    return names;
}

TEST(ShippedFonts, EachFileHoldsTheFaceItIsNamedBy) {
    struct Case {
        const char* file;
        const char* family;
    } cases[] = {
        {"LiberationSans-Regular.ttf", "Liberation Sans"}, {"LiberationSans-Bold.ttf", "Liberation Sans"},
        {"LiberationSans-Italic.ttf", "Liberation Sans"},  {"DejaVuSans.ttf", "DejaVu Sans"},
        {"DejaVuSans-Bold.ttf", "DejaVu Sans"},            {"AmiriQuran.ttf", "Amiri Quran"},
    };
    ASSERT_EQ(sizeof cases / sizeof cases[0], (size_t)kShippedFontCount);
    for (int i = 0; i < kShippedFontCount; i++) {
        EXPECT_STREQ(kShippedFontFiles[i], cases[i].file);
        std::string font = ReadAll(std::string(VELLORA_DATA_DIR) + "/fonts/" + cases[i].file);
        ASSERT_GT(font.size(), 1000u) << cases[i].file << " is missing: tools/fonts/fetch-fonts.sh puts it there";
        EXPECT_EQ(FamilyNames(font).count(cases[i].family), 1u) << cases[i].file;
    }
    // The faces the pages and the Uthmani text name are among them.
    for (const char* face : {kLatinFace, kArabicFace, kQuranFace}) {
        bool found = false;
        for (const Case& c : cases) found = found || strcmp(c.family, face) == 0;
        EXPECT_TRUE(found) << face;
    }
}

TEST(ShippedFonts, TheFontsAndTheirLicencesAreInstalledAndRemovedWithTheProgram) {
    std::vector<std::string> ours;
    for (const char* file : kShippedFontFiles) ours.push_back(std::string("fonts\\") + file);
    for (const char* file : kShippedLicenceFiles) ours.push_back(std::string("fonts\\") + file);
    ours.push_back("fonts\\AmiriQuran.wid");   // the Uthmani text's widths, shaped at build time

    std::ifstream list(VELLORA_SOURCE_DIR "/setup/payload_files.txt");
    std::set<std::string> payload, payloadFonts;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        payload.insert(line);
        if (line.compare(0, 6, "fonts\\") == 0) payloadFonts.insert(line);
    }
    std::set<std::string> removed;
    for (int i = 0; i < kUninstallFileCount; i++) removed.insert(kUninstallFiles[i]);

    for (const std::string& name : ours) {
        EXPECT_EQ(payload.count(name), 1u) << name << " is not in the installer's payload";
        EXPECT_EQ(removed.count(name), 1u) << name << " is not removed by the uninstaller";
        std::string file = name.substr(6);
        EXPECT_FALSE(ReadAll(std::string(VELLORA_DATA_DIR) + "/fonts/" + file).empty()) << file;
    }
    EXPECT_EQ(payloadFonts.size(), ours.size()) << "no other font in the payload";
    bool fontsFolderRemoved = false;
    for (int i = 0; i < kUninstallFolderCount; i++) fontsFolderRemoved |= strcmp(kUninstallFolders[i], "\\fonts") == 0;
    EXPECT_TRUE(fontsFolderRemoved);
    // The licence texts say what they cover.
    EXPECT_NE(ReadAll(std::string(VELLORA_DATA_DIR) + "/fonts/AmiriQuran-licence.txt").find("SIL OPEN FONT LICENSE"),
              std::string::npos);
    EXPECT_NE(ReadAll(std::string(VELLORA_DATA_DIR) + "/fonts/DejaVuSans-licence.txt").find("Bitstream"),
              std::string::npos);
    EXPECT_NE(ReadAll(std::string(VELLORA_DATA_DIR) + "/fonts/LiberationSans-licence.txt").find("GNU GENERAL PUBLIC LICENSE"),
              std::string::npos);
}

}  // namespace

namespace {

// The Quran font is loaded under a name no other font has: the copy differs
// from the file only in its names, and shapes the same glyphs.
TEST(ShippedFonts, TheQuranFontIsLoadedUnderANameOfItsOwn) {
    std::string font = ReadAll(std::string(VELLORA_DATA_DIR) + "/fonts/" + kQuranFontFile);
    ASSERT_GT(font.size(), 1000u);
    std::string renamed = font;
    EXPECT_GE(RenameFontFamily(&renamed, kQuranFace, kQuranPrivateFace), 2) << "the family and the full name";
    EXPECT_EQ(FamilyNames(renamed).count(kQuranPrivateFace), 1u);
    EXPECT_EQ(FamilyNames(renamed).count(kQuranFace), 0u);
    ASSERT_EQ(renamed.size(), font.size());
    size_t changed = 0;
    for (size_t i = 0; i < font.size(); i++) changed += font[i] != renamed[i];
    EXPECT_GT(changed, 0u);
    EXPECT_LT(changed, 200u) << "only the names";

    ScratchAppDir dir;
    std::string path = dir.Qtext("renamed.ttf").string();
    dir.Write("renamed.ttf", renamed);
    TextShaper original, copy;
    ASSERT_TRUE(original.Open((std::string(VELLORA_DATA_DIR) + "/fonts/" + kQuranFontFile).c_str()));
    ASSERT_TRUE(copy.Open(path.c_str()));
    EXPECT_EQ(copy.GlyphCount(), original.GlyphCount());
    const char word[] = "\xD8\xA8\xD9\x90\xD8\xB3\xDB\xA1\xD9\x85\xD9\x90";   // bismi
    ShapedRun a, b;
    original.Shape(word, (int)strlen(word), &a);
    copy.Shape(word, (int)strlen(word), &b);
    ASSERT_EQ(a.glyphs.size(), b.glyphs.size());
    for (size_t g = 0; g < a.glyphs.size(); g++) EXPECT_EQ(a.glyphs[g].glyph, b.glyphs[g].glyph);

    struct Case {
        const char* what;
        std::string bytes, from, to;
    } refused[] = {
        {"no font", "hello, world", kQuranFace, kQuranPrivateFace},
        {"a name of another length", font, kQuranFace, "Vellora"},
        {"a family the file lacks", font, "Noto Naskhx", kQuranPrivateFace},
        {"the name table cut off", font.substr(0, 2000), kQuranFace, kQuranPrivateFace},
    };
    for (Case& c : refused) {
        std::string before = c.bytes;
        EXPECT_EQ(RenameFontFamily(&c.bytes, c.from, c.to), 0) << c.what;
        EXPECT_EQ(c.bytes, before) << c.what;
    }
}

}  // namespace
