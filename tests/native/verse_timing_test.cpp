// Following a recitation verse by verse: timing files good and damaged, the
// names of verse files, the verse at a position at the edges, the plays of a
// repetition, verse folders in a sound-list entry and recitation.ini.
#include "verse_timing.h"

#include <gtest/gtest.h>

#include <ctype.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

const uint32_t kFatihaLengthMs = 40000;

struct TimingCase {
    const char* name;
    std::string text;
    uint32_t lengthMs;
    VerseTimingResult result;
    int line;                       // the line at fault
    std::vector<uint32_t> starts;   // what a good file gives
};

const TimingCase kTimingCases[] = {
    {"seven verses", "1 400\n2 4000\n3 8000\n4 11000\n5 15000\n6 19000\n7 24000\n", kFatihaLengthMs, kTimingOk, 0,
     {400, 4000, 8000, 11000, 15000, 19000, 24000}},
    {"CR LF, blanks, comments", "# chapter 1\r\n\r\n 1\t0 \r\n2  500\r\n", kFatihaLengthMs, kTimingOk, 0, {0, 500}},
    {"no newline at the end", "1 10\n2 20", 0, kTimingOk, 0, {10, 20}},
    {"length unknown: starts not checked", "1 10\n2 9999999\n", 0, kTimingOk, 0, {10, 9999999}},
    {"empty file", "", kFatihaLengthMs, kTimingEmpty, 0, {}},
    {"comments only", "# nothing\n\n", kFatihaLengthMs, kTimingEmpty, 0, {}},
    {"unsorted", "1 400\n3 8000\n2 4000\n", kFatihaLengthMs, kTimingOutOfOrder, 2, {}},
    {"missing verse", "1 400\n2 4000\n4 11000\n", kFatihaLengthMs, kTimingOutOfOrder, 3, {}},
    {"starts at verse 2", "2 400\n", kFatihaLengthMs, kTimingOutOfOrder, 1, {}},
    {"verse 0", "0 0\n1 400\n", kFatihaLengthMs, kTimingOutOfOrder, 1, {}},
    {"start goes back", "1 400\n2 300\n", kFatihaLengthMs, kTimingNotRising, 2, {}},
    {"two verses at one time", "1 400\n2 400\n", kFatihaLengthMs, kTimingNotRising, 2, {}},
    {"beyond the sound's end", "1 400\n2 40000\n", kFatihaLengthMs, kTimingPastEnd, 2, {}},
    {"garbage", "\x7f" "ELF\x01\x02\n", kFatihaLengthMs, kTimingGarbage, 1, {}},
    {"words", "verse one at 400\n", kFatihaLengthMs, kTimingGarbage, 1, {}},
    {"one number", "1\n", kFatihaLengthMs, kTimingGarbage, 1, {}},
    {"three numbers", "1 400 7\n", kFatihaLengthMs, kTimingGarbage, 1, {}},
    {"negative start", "1 -400\n", kFatihaLengthMs, kTimingGarbage, 1, {}},
    {"a fraction", "1 400.5\n", kFatihaLengthMs, kTimingGarbage, 1, {}},
    {"number too long", "1 12345678901\n", kFatihaLengthMs, kTimingGarbage, 1, {}},
    {"comma between", "1,400\n", kFatihaLengthMs, kTimingGarbage, 1, {}},
    {"NUL inside", std::string("1 4\0" "00\n", 7), kFatihaLengthMs, kTimingGarbage, 1, {}},
};

class VerseTimingFile : public testing::TestWithParam<TimingCase> {};

TEST_P(VerseTimingFile, ReadsOrRefusesWhole) {
    const TimingCase& c = GetParam();
    VerseTiming timing;
    timing.startMs = {1, 2, 3};  // left over from an earlier file
    int line = -1;
    EXPECT_EQ(ParseVerseTiming(c.text, c.lengthMs, &timing, &line), c.result);
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(timing.startMs, c.starts);
    if (c.result != kTimingOk) {
        const std::string message = VerseTimingMessage(c.result, "fatiha.vtm", line);
        EXPECT_NE(message.find("fatiha.vtm"), std::string::npos) << message;
        if (line > 0) {
            EXPECT_NE(message.find("line " + std::to_string(line)), std::string::npos) << message;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, VerseTimingFile, testing::ValuesIn(kTimingCases),
                         [](const testing::TestParamInfo<TimingCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(VerseTiming, MoreVersesThanAChapterHas) {
    std::string text;
    for (int v = 1; v <= kMaxChapterVerses + 1; ++v) text += std::to_string(v) + " " + std::to_string(v * 10) + "\n";
    VerseTiming timing;
    int line = 0;
    EXPECT_EQ(ParseVerseTiming(text, 0, &timing, &line), kTimingTooLong);
    EXPECT_EQ(line, kMaxChapterVerses + 1);
    EXPECT_TRUE(timing.startMs.empty());
}

TEST(VerseTiming, WritesWhatItReads) {
    VerseTiming timing;
    timing.startMs = {400, 4012, 8000};
    const std::string text = FormatVerseTiming(timing);
    EXPECT_EQ(text, "1 400\r\n2 4012\r\n3 8000\r\n");
    VerseTiming back;
    ASSERT_EQ(ParseVerseTiming(text, 9000, &back, nullptr), kTimingOk);
    EXPECT_EQ(back.startMs, timing.startMs);
}

TEST(VerseTiming, TimingFileBesideTheSound) {
    EXPECT_EQ(TimingFileNameFor("fatiha.mp3"), "fatiha.vtm");
    EXPECT_EQ(TimingFileNameFor("Al.Fatiha.MP3"), "Al.Fatiha.vtm");
    EXPECT_EQ(TimingFileNameFor("fatiha"), "fatiha.vtm");
    EXPECT_EQ(TimingFileNameFor("C:\\a.b\\fatiha"), "C:\\a.b\\fatiha.vtm");
}

struct PositionCase {
    uint32_t ms;
    int verse;
};

TEST(VerseTiming, VerseAtPositionAtTheEdges) {
    VerseTiming timing;
    timing.startMs = {400, 4000, 8000};
    const PositionCase cases[] = {
        {0, 1},    {399, 1},  {400, 1},  {3999, 1}, {4000, 2}, {4001, 2},
        {7999, 2}, {8000, 3}, {8001, 3}, {4000000000u, 3},
    };
    for (const PositionCase& c : cases) EXPECT_EQ(VerseAtPosition(timing, c.ms), c.verse) << c.ms << " ms";
    EXPECT_EQ(VerseAtPosition(VerseTiming(), 100), 0);
    VerseTiming one;
    one.startMs = {0};
    EXPECT_EQ(VerseAtPosition(one, 0), 1);
    EXPECT_EQ(VerseAtPosition(one, 99999), 1);
}

TEST(VerseFiles, Names) {
    char name[16];
    struct {
        int chapter, verse;
        const char* name;
    } good[] = {{1, 1, "001001.mp3"}, {2, 286, "002286.mp3"}, {114, 6, "114006.mp3"}, {12, 34, "012034.mp3"}};
    for (auto& g : good) {
        ASSERT_EQ(VerseFileName(g.chapter, g.verse, name, sizeof name), 1);
        EXPECT_STREQ(name, g.name);
        int c = 0, v = 0;
        ASSERT_EQ(ParseVerseFileName(g.name, &c, &v), 1) << g.name;
        EXPECT_EQ(c, g.chapter);
        EXPECT_EQ(v, g.verse);
    }
    EXPECT_EQ(VerseFileName(0, 1, name, sizeof name), 0);
    EXPECT_EQ(VerseFileName(115, 1, name, sizeof name), 0);
    EXPECT_EQ(VerseFileName(1, 0, name, sizeof name), 0);
    EXPECT_EQ(VerseFileName(1, 287, name, sizeof name), 0);
    EXPECT_EQ(VerseFileName(1, 1, name, 10), 0);  // no room for the NUL
    int c = 0, v = 0;
    EXPECT_EQ(ParseVerseFileName("001001.MP3", &c, &v), 1);
    for (const char* bad : {"000001.mp3", "115001.mp3", "001000.mp3", "001287.mp3", "1001.mp3", "001001.wav",
                            "0010011.mp3", "00100a.mp3", "001001mp3", "", "001001.mp3 "})
        EXPECT_EQ(ParseVerseFileName(bad, &c, &v), 0) << bad;
    EXPECT_EQ(ParseVerseFileName(nullptr, &c, &v), 0);
}

std::string PlanText(const std::vector<VersePlay>& plays) {
    std::string text;
    for (const VersePlay& p : plays) {
        if (p.silenceBeforeMs) text += "(" + std::to_string(p.silenceBeforeMs) + ")";
        text += std::to_string(p.verse) + " ";
    }
    return text;
}

struct PlanCase {
    int from, to, count, pauseMs;
    bool again;
    const char* plays;
};

TEST(Repeat, Plan) {
    const PlanCase cases[] = {
        {1, 2, 3, 1000, false, "1 2 (1000)1 2 (1000)1 2 "},
        {5, 5, 1, 1000, false, "5 "},
        {5, 5, 4, 0, false, "5 5 5 5 "},
        {3, 5, 2, 10000, false, "3 4 5 (10000)3 4 5 "},
        {1, 1, 99, 0, false, nullptr},  // checked by its count below
        {2, 3, 0, 500, false, "2 3 "},
        {2, 3, 0, 500, true, "(500)2 3 "},
        {2, 3, 2, 500, true, "(500)2 3 (500)2 3 "},
        {0, 1, 1, 0, false, ""},
        {3, 2, 1, 0, false, ""},
        {1, 287, 1, 0, false, ""},
        {1, 1, 100, 0, false, ""},
        {1, 1, -1, 0, false, ""},
        {1, 1, 1, 10001, false, ""},
        {1, 1, 1, -1, false, ""},
    };
    for (const PlanCase& c : cases) {
        RepeatOptions options;
        options.count = c.count;
        options.pauseMs = c.pauseMs;
        const std::vector<VersePlay> plays = RepeatPlan(c.from, c.to, options, c.again);
        if (c.count == 99) {
            ASSERT_EQ(plays.size(), 99u);
            for (const VersePlay& p : plays) EXPECT_EQ(p.verse, 1);
            continue;
        }
        EXPECT_EQ(PlanText(plays), c.plays) << c.from << "-" << c.to << " x" << c.count << " pause " << c.pauseMs;
    }
}

TEST(VerseFolderEntry, MarkedAndReadBack) {
    char entry[260];
    ASSERT_EQ(MakeVerseFolderEntry("C:\\Reciters\\Husary", entry, sizeof entry), 1);
    EXPECT_STREQ(entry, "VERSES|C:\\Reciters\\Husary,");
    for (size_t k = strlen(entry); k < sizeof entry; ++k) EXPECT_EQ(entry[k], 0);
    char folder[260];
    ASSERT_EQ(SoundEntryVerseFolder(entry, folder, sizeof folder), 1);
    EXPECT_STREQ(folder, "C:\\Reciters\\Husary");
    EXPECT_EQ(MakeVerseFolderEntry("\\\\server\\share", entry, sizeof entry), 1);

    for (const char* bad : {"", "Reciters", "C:Reciters", "C:\\a,b", "C:\\a|b"})
        EXPECT_EQ(MakeVerseFolderEntry(bad, entry, sizeof entry), 0) << bad;
    const std::string tooLong = "C:\\" + std::string(250, 'a');
    EXPECT_EQ(MakeVerseFolderEntry(tooLong.c_str(), entry, sizeof entry), 0);

    for (const char* other : {"Fatiha,", "NOT SELECTED", "VERSES|", "VERSES|,", "VERSES|C:\\x", "verses|C:\\x,"})
        EXPECT_EQ(SoundEntryVerseFolder(other, folder, sizeof folder), 0) << other;
    EXPECT_EQ(SoundEntryVerseFolder("VERSES|C:\\abc,", folder, 6), 0);  // no room
}

TEST(RecitationOptionsFile, RoundTripAndDamagedLines) {
    RecitationOptions options;
    options.repeat.count = 0;
    options.repeat.pauseMs = 2500;
    options.fromChapter = 113;
    options.fromVerse = 1;
    options.toChapter = 113;
    options.toVerse = 2;
    const std::string text = FormatRecitationOptions(options);
    EXPECT_EQ(text, "repeatcount=0\r\nrepeatpausems=2500\r\nrepeatfrom=113:1\r\nrepeatto=113:2\r\n");
    const RecitationOptions back = ReadRecitationOptions(text);
    EXPECT_EQ(back.repeat.count, 0);
    EXPECT_EQ(back.repeat.pauseMs, 2500);
    EXPECT_EQ(back.fromChapter, 113);
    EXPECT_EQ(back.toVerse, 2);

    const RecitationOptions damaged =
        ReadRecitationOptions("repeatcount=100\nrepeatpausems=-1\nrepeatfrom=115:1\nrepeatto=2:x\nother=1\n");
    const RecitationOptions defaults;
    EXPECT_EQ(damaged.repeat.count, defaults.repeat.count);
    EXPECT_EQ(damaged.repeat.pauseMs, defaults.repeat.pauseMs);
    EXPECT_EQ(damaged.fromChapter, 1);
    EXPECT_EQ(damaged.toVerse, 1);

    int c = 0, v = 0;
    EXPECT_EQ(ParseChapterVerse("114:6", &c, &v), 1);
    EXPECT_EQ(c, 114);
    EXPECT_EQ(v, 6);
    for (const char* bad : {"", ":", "1:", ":1", "0:1", "1:0", "+1:1", "1:-1", "1 1", "1:2:3"})
        EXPECT_EQ(ParseChapterVerse(bad, &c, &v), 0) << bad;
}

}  // namespace
