// The praying animation: the prayer list, whole prayers played through the
// state machine, single steps of it, the delay limits, reading panim.dat,
// the sprite copy into the frame bitmap and the texts of the two boxes.
#include <gtest/gtest.h>

#include <limits.h>
#include <stdint.h>
#include <string.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "prayer_animation.h"

namespace {

// ---------------------------------------------------------------------------
// The prayer list
// ---------------------------------------------------------------------------

TEST(PrayerList, EveryEntryNamesTheRakatsItAnimates) {
    // Witr, the last entry, is labelled with three rakats and animates two.
    EXPECT_EQ(RakatTable[kPrayerCount - 1], 2);
    // The loop stops before the last entry because its label and its table value differ on
    // purpose; the other labels must contain the number the animation uses.
    for (int step = 0; step < kPrayerCount - 1; step++) {
        const std::string text = kPrayerListTexts[step];
        const std::string rakats = std::to_string(RakatTable[step]) + " rakats";
        EXPECT_NE(text.find(rakats), std::string::npos) << step << ": " << text;
    }
    // The last table value is 3 while the last prayer's is 2, so the table is longer than the
    // prayer list and kPrayerCount, not the table size, bounds the prayers.
    EXPECT_EQ(RakatTable[kRakatTableSize - 1], 3);
}

// Whole strings are compared because the search in the test above would accept a label whose runs
// of blanks had changed.
TEST(PrayerList, TextsKeepTheirSpacing) {
    EXPECT_STREQ(kPrayerListTexts[0], "1) Fajr             2 rakats    obligatori            morning");
    EXPECT_STREQ(kPrayerListTexts[7], "4) Maghrib      3 rakats    obligatory          evening");
    EXPECT_STREQ(kPrayerListTexts[11], "5) Isha-Witr     3 rakats    obligatori           night");
}

// ---------------------------------------------------------------------------
// Whole prayers
// ---------------------------------------------------------------------------

const int kMaxTicks = 5000;

// Restarts the given prayer and records the state after the restart and after
// every tick until the machine finishes (or kMaxTicks ticks have passed).
std::vector<PrayerAnimation> Play(int step) {
    // Only Step is chosen here; RestartAnimation has to set up the rest and takes the first step
    // itself, so states[0] is already one step into the prayer. The tick limit ends the loop if
    // the machine hangs, which is why callers check that the last state is finished.
    PrayerAnimation a;
    a.Step = step;
    RestartAnimation(a);
    std::vector<PrayerAnimation> states{a};
    for (int tick = 0; tick < kMaxTicks && a.Phase != kPhaseFinished; tick++) {
        AdvanceAnimation(a);
        states.push_back(a);
    }
    return states;
}

// Runs of the same phase collapse to one entry, but a phase that comes back is listed again: 4, 4,
// 5, 4 gives 4, 5, 4. The result is the path through the machine without its timing.
std::vector<int> Phases(const std::vector<PrayerAnimation>& states) {
    std::vector<int> out;
    for (const PrayerAnimation& s : states)
        if (out.empty() || out.back() != s.Phase) out.push_back(s.Phase);
    return out;
}

typedef std::pair<int, int> Text;  // FirstText, TextCount

// Both halves of the pair are compared, so a change of count alone starts a new entry. The same
// text shown twice in a row appears once, because nothing in the states separates the two
// showings.
std::vector<Text> Texts(const std::vector<PrayerAnimation>& states) {
    std::vector<Text> out;
    for (const PrayerAnimation& s : states) {
        Text t(s.FirstText, s.TextCount);
        if (out.empty() || out.back() != t) out.push_back(t);
    }
    return out;
}

// How many times the main figure arrives at the frame.
int Arrivals(const std::vector<PrayerAnimation>& states, int frame) {
    // Counts changes into the frame, so a pose held for many ticks counts once. The scan starts at
    // the second state because an arrival needs a predecessor; a run that begins on the frame does
    // not count it.
    int n = 0;
    for (size_t i = 1; i < states.size(); i++)
        if (states[i].Frame == frame && states[i - 1].Frame != frame) n++;
    return n;
}

// The sittings for the testimony: RakatsLeft and TextCount when the close-ups
// change to the seated figures seen from behind.
std::vector<std::pair<int, int>> Sittings(const std::vector<PrayerAnimation>& states) {
    // The change of ManFrame to 27 marks a sitting, and the woman's frame and the first text must
    // change in that same tick. These checks do not stop the helper, so a mismatch is reported in
    // the calling test while the remaining sittings are still collected.
    std::vector<std::pair<int, int>> out;
    for (size_t i = 1; i < states.size(); i++) {
        const PrayerAnimation& s = states[i];
        if (s.ManFrame == 27 && states[i - 1].ManFrame != 27) {
            EXPECT_EQ(s.WomanFrame, 33);
            EXPECT_EQ(s.FirstText, 1012);
            out.push_back({s.RakatsLeft, s.TextCount});
        }
    }
    return out;
}

// The texts shown when the figure stands up for a new rakat.
std::vector<Text> RakatOpenings(const std::vector<PrayerAnimation>& states) {
    // The text is read from the very state in which RakatsLeft drops, so the counter and the new
    // recitation must change in one tick. The first rakat has no drop before it, so a prayer of n
    // rakats gives n - 1 entries.
    std::vector<Text> out;
    for (size_t i = 1; i < states.size(); i++)
        if (states[i].RakatsLeft == states[i - 1].RakatsLeft - 1)
            out.push_back({states[i].FirstText, states[i].TextCount});
    return out;
}

// A LoadString stand-in over a table of strings.
struct Strings {
    std::map<unsigned, std::string> table;
    int calls = 0;
    // The returned function keeps a pointer to this object, so the table must outlive the loader
    // and must not be moved while it is in use. The calls counter lets a test tell a string that
    // was skipped from one that was not asked for.
    PrayerStringLoader Loader() {
        return [this](unsigned id, char* buffer, int size) {
            calls++;
            auto it = table.find(id);
            // An unknown id gives length 0 and an empty string, but the terminator is written only
            // if the buffer has room for it.
            if (it == table.end() || size <= 0) {
                if (size > 0) buffer[0] = 0;
                return 0;
            }
            int n = (int)it->second.size();
            // A long string is cut to leave one byte for the terminator: with a buffer of 4096, a
            // string of 5000 bytes comes back as 4095.
            if (n > size - 1) n = size - 1;
            memcpy(buffer, it->second.data(), n);
            buffer[n] = 0;
            return n;
        };
    }
};

// Strings "T<id>" for every transliteration and meaning id.
Strings NamedStrings() {
    // The ids run through 1018 and 2018 although the texts stop at 1017 and 2017. With the last
    // pair filled in, a read past the end would show up in the result instead of looking like a
    // missing string.
    Strings s;
    for (unsigned i = 0; i <= 18; i++) {
        s.table[1000 + i] = "T" + std::to_string(1000 + i);
        s.table[2000 + i] = "M" + std::to_string(2000 + i);
    }
    return s;
}

// Pins one complete two-rakat prayer from three sides: the order of phases, the order of texts,
// and how often key poses are reached. A change to any transition should break at least one of
// these lists.
TEST(PrayerAnimationRun, FajrFromOpeningToTheSeatedEnd) {
    const std::vector<PrayerAnimation> states = Play(0);
    ASSERT_EQ(states.back().Phase, kPhaseFinished) << "did not finish in " << kMaxTicks << " ticks";

    // Phases 4 and 5 come twice per rakat, once for each prostration. Phase 3 leads back to 6 only
    // while rakats remain; after the second rakat the machine goes from 5 straight to 8.
    const std::vector<int> phases{0, 1, 6, 7, 2, 4, 5, 4, 5, 3,   // first rakat, up again
                                  6, 7, 2, 4, 5, 4, 5,            // second rakat
                                  8, 9, 10, 11, kPhaseFinished};  // sitting, greetings, hands
    EXPECT_EQ(Phases(states), phases);

    // Text 1007 stands between neighbouring movements, so the two prostrations read 1000, 1007,
    // 1000, 1007. The final 1007 is replaced by 1012 on sitting, with no 1003 because the figure
    // does not stand up again.
    const std::vector<Text> texts{
        {1015, 3}, {1007, 1}, {1008, 5},                      // calls, takbir, opening
        {1001, 1}, {1002, 1}, {1003, 1}, {1007, 1},           // bow and up, down
        {1000, 1}, {1007, 1}, {1000, 1}, {1007, 1},           // two prostrations
        {1003, 1}, {1009, 3},                                 // standing, recitation
        {1001, 1}, {1002, 1}, {1003, 1}, {1007, 1},
        {1000, 1}, {1007, 1}, {1000, 1}, {1007, 1},
        {1012, 2}, {1004, 1}, {1005, 2}};                     // testimony, greeting, supplication
    EXPECT_EQ(Texts(states), texts);

    EXPECT_EQ(Arrivals(states, 9), 2) << "bows";
    EXPECT_EQ(Arrivals(states, 17), 4) << "prostrations";
    EXPECT_EQ(Arrivals(states, 24), 1) << "hands at the ears";
    EXPECT_EQ(Arrivals(states, 37), 1) << "greeting to the first side";
    EXPECT_EQ(Arrivals(states, 35), 1) << "greeting to the other side";
    EXPECT_EQ(Arrivals(states, 43), 1) << "hands raised for the supplication";
    // RakatsLeft includes the rakat in progress, so the closing sitting happens at 1 and the
    // counter does not reach 0.
    EXPECT_EQ(Sittings(states), (std::vector<std::pair<int, int>>{{1, 2}}));

    const PrayerAnimation& end = states.back();
    EXPECT_EQ(end.Frame, 10) << "seated on the heels";
    EXPECT_EQ(end.ManFrame, 30);
    EXPECT_EQ(end.WomanFrame, 30);
    EXPECT_EQ(end.RakatsLeft, 1);
}

TEST(PrayerAnimationRun, FajrFinalSittingShowsTestimonyAndBlessing) {
    const std::vector<PrayerAnimation> states = Play(0);
    size_t i = 0;
    while (i < states.size() && states[i].Phase != 8) i++;
    // The search may run off the end if phase 8 is not reached, and this stops the test before
    // states[i] is read out of range.
    ASSERT_LT(i, states.size());
    const PrayerAnimation& s = states[i];
    EXPECT_EQ(s.FirstText, 1012);
    EXPECT_EQ(s.TextCount, 2);
    EXPECT_EQ(s.Frame, 10);
    Strings strings = NamedStrings();
    // The first argument picks the language block and the ids are offset by it: 1012 with a count
    // of 2 reads 1012 and 1013 for 0, and 2012 and 2013 for 1.
    EXPECT_EQ(BuildPrayerText(0, s.FirstText, s.TextCount, strings.Loader()), "T1012\r\nT1013\r\n");
    EXPECT_EQ(BuildPrayerText(1, s.FirstText, s.TextCount, strings.Loader()), "M2012\r\nM2013\r\n");
}

TEST(PrayerAnimationRun, FinishedStaysSeated) {
    std::vector<PrayerAnimation> states = Play(0);
    PrayerAnimation a = states.back();
    ASSERT_EQ(a.Phase, kPhaseFinished);
    const PrayerAnimation before = a;
    for (int i = 0; i < 100; i++) AdvanceAnimation(a);
    // The whole object is compared, so a counter still running behind an unmoving figure would
    // fail as well.
    EXPECT_EQ(memcmp(&a, &before, sizeof a), 0);
}

// A prayer of n rakats needs n - 1 openings. A sitting after the second of four rakats is recorded
// with 3 left, because the counter drops only when the figure stands up again; the closing one has
// 1 left.
struct PrayerCase {
    int step;
    std::vector<std::pair<int, int>> sittings;  // RakatsLeft, TextCount
    std::vector<Text> openings;                 // texts of rakats 2, 3, ...
};

class EveryPrayer : public ::testing::TestWithParam<PrayerCase> {};

// The number of poses follows from the rakat table, one bow and two prostrations per rakat, while
// the sittings and recitations come from the case because they differ between prayers of equal
// length.
TEST_P(EveryPrayer, RakatsSittingsAndRecitations) {
    const PrayerCase& c = GetParam();
    const std::vector<PrayerAnimation> states = Play(c.step);
    ASSERT_EQ(states.back().Phase, kPhaseFinished);
    const int rakats = RakatTable[c.step];
    EXPECT_EQ(states.front().RakatsLeft, rakats);
    EXPECT_EQ(Arrivals(states, 9), rakats) << "bows";
    EXPECT_EQ(Arrivals(states, 17), 2 * rakats) << "prostrations";
    EXPECT_EQ(Sittings(states), c.sittings);
    EXPECT_EQ(RakatOpenings(states), c.openings);
    EXPECT_EQ(states.back().Frame, 10);
    // The first text is already set by the restart, and it depends on the kind of prayer alone:
    // three texts from 1015 for the obligatory ones, the single text 1017 for the rest.
    EXPECT_EQ(Texts(states).front(), IsObligatoryPrayer(c.step) ? Text(1015, 3) : Text(1017, 1));
}

// Steps 6 and 10 treat four rakats as two pairs: the middle sitting has both texts and the third
// rakat opens with 1008, as a first rakat does. Step 3 keeps the short sitting but recites the
// full 1009 group throughout. The generated names must be unique, so a step may appear once.
INSTANTIATE_TEST_SUITE_P(
    PrayerAnimationRun, EveryPrayer,
    ::testing::Values(
        PrayerCase{0, {{1, 2}}, {{1009, 3}}},
        PrayerCase{1, {{1, 2}}, {{1009, 3}}},
        // Zuhr: one text in the middle sitting, two at the end; only the
        // opening chapter in the last two rakats
        PrayerCase{2, {{3, 1}, {1, 2}}, {{1009, 3}, {1009, 2}, {1009, 2}}},
        PrayerCase{3, {{3, 1}, {1, 2}}, {{1009, 3}, {1009, 3}, {1009, 3}}},
        PrayerCase{4, {{1, 2}}, {{1009, 3}}},
        PrayerCase{5, {{3, 1}, {1, 2}}, {{1009, 3}, {1009, 2}, {1009, 2}}},
        PrayerCase{6, {{3, 2}, {1, 2}}, {{1009, 3}, {1008, 5}, {1009, 3}}},
        // Maghrib: seated with one text after the second rakat, then up for the third
        PrayerCase{7, {{2, 1}, {1, 2}}, {{1009, 3}, {1009, 2}}},
        PrayerCase{8, {{1, 2}}, {{1009, 3}}},
        PrayerCase{9, {{3, 1}, {1, 2}}, {{1009, 3}, {1009, 2}, {1009, 2}}},
        PrayerCase{10, {{3, 2}, {1, 2}}, {{1009, 3}, {1008, 5}, {1009, 3}}},
        PrayerCase{11, {{1, 2}}, {{1009, 3}}}),
    [](const ::testing::TestParamInfo<PrayerCase>& info) { return "Step" + std::to_string(info.param.step); });

TEST(PrayerAnimationRun, MaghribStandsForTheThirdRakatAfterSitting) {
    const std::vector<PrayerAnimation> states = Play(7);
    size_t i = 0;
    while (i < states.size() && states[i].ManFrame != 27) i++;
    ASSERT_LT(i, states.size());
    EXPECT_EQ(states[i].RakatsLeft, 2);
    // Phase 3 serves both the plain rise after a first rakat and this middle sitting; here it
    // begins seated at frame 10 and counts down before the rise.
    EXPECT_EQ(states[i].Phase, 3);
    EXPECT_EQ(states[i].FirstText, 1012);
    EXPECT_EQ(states[i].TextCount, 1);
    EXPECT_EQ(states[i].Frame, 10) << "seated";
    // the figure stays seated through the countdown, then rises frame by frame
    std::vector<int> frames;
    // The loop carries on from the sitting and leaves i at the first state after phase 3, which
    // the checks below rely on.
    for (; i < states.size() && states[i].Phase == 3; i++)
        if (frames.empty() || frames.back() != states[i].Frame) frames.push_back(states[i].Frame);
    EXPECT_EQ(frames, (std::vector<int>{10, 4, 3, 2, 1, 0}));
    ASSERT_LT(i, states.size());
    EXPECT_EQ(states[i].Phase, 6) << "standing for the third rakat";
    // The rakat is counted at the end of the rise, not at the sitting: 2 while seated, 1 once
    // standing.
    EXPECT_EQ(states[i].RakatsLeft, 1);
}

// ---------------------------------------------------------------------------
// Single steps
// ---------------------------------------------------------------------------

TEST(PrayerAnimationStep, RestartSetsTheStartAndTakesOneStep) {
    // The fields are first filled with values from late in a prayer, so a restart that forgot one
    // would be caught. The figure stays at frame 0 while Ticks is 19, although phase 0 sends frame
    // 0 to 18 once nothing is being counted down: the countdown comes before the range check.
    for (int step = 0; step < kPrayerCount; step++) {
        PrayerAnimation a;
        a.Step = step;
        a.Phase = 9;
        a.Frame = 35;
        a.SecondProstration = 1;
        a.ManFrame = a.WomanFrame = 30;
        RestartAnimation(a);
        EXPECT_EQ(a.RakatsLeft, RakatTable[step]) << step;
        EXPECT_EQ(a.Phase, 0) << step;
        EXPECT_EQ(a.Ticks, 19) << step;
        EXPECT_EQ(a.Frame, 0) << step;
        EXPECT_EQ(a.SecondProstration, 0) << step;
        EXPECT_EQ(a.ManFrame, 25) << step;
        EXPECT_EQ(a.WomanFrame, 31) << step;
        EXPECT_EQ(a.FirstText, IsObligatoryPrayer(step) ? 1015 : 1017) << step;
        EXPECT_EQ(a.TextCount, IsObligatoryPrayer(step) ? 3 : 1) << step;
        EXPECT_TRUE(a.Running) << step;
    }
}

TEST(PrayerAnimationStep, ObligatoryPrayers) {
    std::vector<int> obligatory;
    // Collecting the steps into a list also catches a prayer wrongly added to the set, not just
    // one that dropped out.
    for (int step = 0; step < kPrayerCount; step++)
        if (IsObligatoryPrayer(step)) obligatory.push_back(step);
    EXPECT_EQ(obligatory, (std::vector<int>{0, 2, 5, 7, 9}));
}

// The frame lies outside the range of the phase, and start is the frame the figure must jump to.
// The second field is copied to SecondProstration, which matters in phase 4, where the start is 11
// for the first prostration and 10 for the second.
struct RangeCase {
    int phase;
    int second;
    int frame;
    int start;
};

TEST(PrayerAnimationStep, FigureOutsideThePhaseFramesGoesToTheStart) {
    const RangeCase cases[] = {
        {0, 0, 0, 18}, {1, 0, 0, 24}, {6, 0, 18, 5}, {7, 0, 0, 9},  {2, 0, 9, 0},  {4, 0, 4, 11},
        {4, 1, 4, 10}, {5, 0, 4, 17}, {3, 0, 11, 4}, {8, 0, 10, 36}, {9, 0, 36, 34},
    };
    // A fresh object per case keeps Ticks at its default, so no countdown hides the jump. The jump
    // must not also advance the phase or the figure would skip the first pose of its movement.
    for (const RangeCase& c : cases) {
        PrayerAnimation a;
        a.Phase = c.phase;
        a.SecondProstration = c.second;
        a.Frame = c.frame;
        a.RakatsLeft = 2;
        AdvanceAnimation(a);
        EXPECT_EQ(a.Frame, c.start) << "phase " << c.phase;
        EXPECT_EQ(a.Phase, c.phase) << "the reset takes the whole tick";
        // Phase 4 also sets the takbir text on this jump, so the words appear as the figure starts
        // down.
        if (c.phase == 4) {
            EXPECT_EQ(a.FirstText, 1007);
        }
    }
}

TEST(PrayerAnimationStep, CountdownHoldsTheFigure) {
    // the phases that count down, each with a frame inside its range
    const std::pair<int, int> phases[] = {{0, 20}, {1, 22}, {2, 2}, {3, 2}, {4, 12},
                                          {5, 15}, {6, 7},  {7, 7}, {8, 36}, {10, 40}};
    // One tick takes 25 to 24 and must leave both figure and phase alone. The frames are inside
    // their ranges, so a machine that ignored the countdown would move on and be noticed.
    for (const auto& p : phases) {
        PrayerAnimation a;
        a.Phase = p.first;
        a.Frame = p.second;
        a.Ticks = 25;
        a.RakatsLeft = 2;
        AdvanceAnimation(a);
        EXPECT_EQ(a.Ticks, 24) << "phase " << p.first;
        EXPECT_EQ(a.Frame, p.second) << "phase " << p.first;
        EXPECT_EQ(a.Phase, p.first);
    }
    // the greeting to the other side and lowering the hands do not wait
    const std::pair<int, int> moving[] = {{9, 34}, {11, 42}};
    // Ticks is loaded with 25 here too, to show that these two phases move even when a count is
    // left over from an earlier one.
    for (const auto& p : moving) {
        PrayerAnimation a;
        a.Phase = p.first;
        a.Frame = p.second;
        a.Ticks = 25;
        AdvanceAnimation(a);
        EXPECT_NE(a.Frame, p.second) << "phase " << p.first;
    }
}

TEST(PrayerAnimationStep, CountdownActions) {
    PrayerAnimation a;
    a.Phase = 5;  // prostrated: the takbir comes as the countdown ends
    a.Frame = 17;
    a.Ticks = 2;
    a.FirstText = 1000;
    // The first tick leaves one to go and must not touch the text; the second brings the count to
    // 0 and sets it. The figure is still at frame 17 then, so the takbir is shown before the rise
    // begins.
    AdvanceAnimation(a);
    EXPECT_EQ(a.FirstText, 1000);
    AdvanceAnimation(a);
    EXPECT_EQ(a.FirstText, 1007);
    EXPECT_EQ(a.TextCount, 1);
    EXPECT_EQ(a.Frame, 17);

    // From 22, the first tick gives 21 and changes nothing, and the second gives 20 and moves both
    // close-ups to the shared frame 29. The middle and the closing sitting use different phases
    // but must behave alike here.
    for (int phase : {3, 8}) {  // seated: hands go to the knees at 20 ticks left
        PrayerAnimation b;
        b.Phase = phase;
        b.Frame = 10;
        b.Ticks = 22;
        b.ManFrame = 27;
        b.WomanFrame = 33;
        AdvanceAnimation(b);
        EXPECT_EQ(b.ManFrame, 27) << phase;
        AdvanceAnimation(b);
        EXPECT_EQ(b.ManFrame, 29) << phase;
        EXPECT_EQ(b.WomanFrame, 29) << phase;
    }

    PrayerAnimation c;  // the first greeting ends with the head turning back
    c.Phase = 8;
    c.Frame = 37;
    c.Ticks = 1;
    // One tick ends the count, turns the head and changes the phase. Frame 36 lies outside the
    // range of phase 9, so the following tick sends the figure to 34 to begin the other greeting.
    AdvanceAnimation(c);
    EXPECT_EQ(c.Frame, 36);
    EXPECT_EQ(c.Phase, 9);
}

TEST(PrayerAnimationStep, SupplicationAndHandsDown) {
    PrayerAnimation a;
    a.Phase = 10;
    a.Frame = 35;
    std::vector<int> frames{a.Frame};
    while (a.Phase != kPhaseFinished && frames.size() < 100) {
        AdvanceAnimation(a);
        if (frames.back() != a.Frame) frames.push_back(a.Frame);
    }
    // On the way up 37 is left out, since it is the pose of the first greeting. On the way down
    // the figure drops from 43 to 40, passes 39 and 38, and ends seated at 10.
    EXPECT_EQ(frames, (std::vector<int>{35, 36, 38, 39, 40, 41, 42, 43, 40, 39, 38, 10}));
    EXPECT_EQ(a.FirstText, 1005);
    EXPECT_EQ(a.TextCount, 2);
    EXPECT_EQ(a.ManFrame, 30);
}

// Both limits are themselves allowed. UINT_MAX must come out as 1000; a comparison on signed
// values would see -1 and give 10.
TEST(PrayerAnimationDelay, HeldToTenToThousand) {
    const std::pair<unsigned, unsigned> cases[] = {
        {0, 10}, {5, 10}, {9, 10}, {10, 10}, {100, 100}, {999, 999}, {1000, 1000}, {1001, 1000}, {5000, 1000},
        {UINT_MAX, 1000},
    };
    for (const auto& c : cases) EXPECT_EQ(ClampAnimationDelay(c.first), c.second) << c.first;
    EXPECT_EQ(PrayerAnimation().Delay, 100u);
}

// ---------------------------------------------------------------------------
// panim.dat
// ---------------------------------------------------------------------------

uint8_t PatternPixel(int frame, uint32_t row, uint32_t col) {
    // Values run from 1 to 255, so a pixel cannot be mistaken for the zero padding. Neighbouring
    // columns differ by 3 and rows by 7 before the wrap, which exposes shifted copies; frame 5,
    // row 2, column 10 gives 155 + 14 + 30 + 1 = 200.
    return (uint8_t)(((frame * 31 + row * 7 + col * 3) % 255) + 1);
}

// The lowest byte goes first whatever the host's byte order, so 120 is written as 120, 0, 0, 0.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int k = 0; k < 4; k++) out.push_back((uint8_t)(v >> (8 * k)));
}

// A frame is eight bytes of width and height followed by its rows, padded to a multiple of four. A
// width of 121 is stored with three zero bytes after each row, and the header keeps 121, so a
// reader must work out the stride itself.
void PutFrame(std::vector<uint8_t>& out, int index, uint32_t width, uint32_t height) {
    PutU32(out, width);
    PutU32(out, height);
    const uint32_t stride = (width + 3) & ~3u;
    for (uint32_t r = 0; r < height; r++)
        for (uint32_t c = 0; c < stride; c++) out.push_back(c < width ? PatternPixel(index, r, c) : 0);
}

std::vector<uint8_t> GoodFile() {
    std::vector<uint8_t> out;
    for (int i = 0; i < kPrayerFrameCount; i++) PutFrame(out, i, 120, 120);
    return out;
}

// Reads from a heap block of exactly the file's size, so that the sanitizer
// build sees any read past its end.
PrayerFrames Read(const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> exact(bytes);
    exact.shrink_to_fit();
    PrayerFrames frames;
    // An empty file is passed as a null pointer with size 0, so the reader has to check the size
    // before it touches the data.
    ReadPrayerFrames(exact.empty() ? nullptr : exact.data(), exact.size(), &frames);
    return frames;
}

// The size is checked first so that the loops stay inside pixels. Padding is not compared, and a
// frame with no rows and no pixels counts as a match, so callers check the loaded count or flag as
// well.
bool FrameMatches(const PrayerFrame& f, int index) {
    if (f.pixels.size() != f.stride * f.height) return false;
    for (uint32_t r = 0; r < f.height; r++)
        for (uint32_t c = 0; c < f.width; c++)
            if (f.pixels[r * f.stride + c] != PatternPixel(index, r, c)) return false;
    return true;
}

TEST(PrayerFrameFile, StrideIsTheWidthRoundedUpToFour) {
    // The widest case needs 64 bits: 0xFFFFFFFF + 3 would wrap to 2 in 32 bits and round down to a
    // stride of 0, making a huge frame look empty.
    const std::pair<uint32_t, uint64_t> cases[] = {{0, 0}, {1, 4}, {3, 4}, {4, 4}, {119, 120}, {120, 120},
                                                   {121, 124}, {0xFFFFFFFFu, 0x100000000ull}};
    for (const auto& c : cases) EXPECT_EQ(PrayerFrameStride(c.first), c.second) << c.first;
}

TEST(PrayerFrameFile, ReadsAllFortyFourFrames) {
    const std::vector<uint8_t> bytes = GoodFile();
    // The file has no header of its own: 44 frames of 8 + 120 * 120 = 14408 bytes make 633952.
    ASSERT_EQ(bytes.size(), 633952u);
    const PrayerFrames frames = Read(bytes);
    EXPECT_EQ(frames.loaded, 44);
    EXPECT_EQ(frames.wrongSize, 0);
    for (int i = 0; i < kPrayerFrameCount; i++) {
        const PrayerFrame& f = frames.frame[i];
        EXPECT_EQ(f.width, 120u);
        EXPECT_EQ(f.height, 120u);
        EXPECT_EQ(f.stride, 120u);
        // The pattern depends on the frame index, so frames stored in the wrong slots fail even
        // though their sizes agree.
        EXPECT_TRUE(FrameMatches(f, i)) << i;
    }
}

TEST(PrayerFrameFile, FramesOfTheWrongSizeAreCountedAndReadOn) {
    std::vector<uint8_t> bytes;
    // Frames have no offsets, so each start depends on the sizes before it. Frame 5 takes 8 + 124
    // * 120 = 14888 bytes and frame 30 takes 7688; stepping by the usual 14408 would spoil the
    // frames that follow.
    for (int i = 0; i < kPrayerFrameCount; i++) {
        if (i == 5)
            PutFrame(bytes, i, 121, 120);
        else if (i == 30)
            PutFrame(bytes, i, 120, 64);
        else
            PutFrame(bytes, i, 120, 120);
    }
    const PrayerFrames frames = Read(bytes);
    EXPECT_EQ(frames.wrongSize, 2);
    EXPECT_EQ(frames.loaded, 44);
    EXPECT_EQ(frames.frame[5].stride, 124u);
    EXPECT_EQ(frames.frame[30].height, 64u);
    for (int i = 0; i < kPrayerFrameCount; i++) EXPECT_TRUE(FrameMatches(frames.frame[i], i)) << i;
}

TEST(PrayerFrameFile, ShortFileStopsAtTheFirstIncompleteFrame) {
    const size_t frame = 8 + 14400;
    // The cuts fall around the parts of a frame: inside a header, just after it, and one byte
    // before the end of the pixels. With 44 * 14408 - 1 bytes the last frame is dropped whole,
    // leaving 43.
    const std::pair<size_t, int> cases[] = {
        {0, 0},  {3, 0},  {8, 0},  {frame - 1, 0},  {frame, 1}, {frame + 7, 1}, {frame + 8, 1}, {10 * frame + 100, 10},
        {44 * frame - 1, 43},
    };
    const std::vector<uint8_t> good = GoodFile();
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes(good.begin(), good.begin() + c.first);
        const PrayerFrames frames = Read(bytes);
        EXPECT_EQ(frames.loaded, c.second) << c.first << " bytes";
        EXPECT_EQ(frames.wrongSize, 0) << c.first << " bytes";
        for (int i = 0; i < kPrayerFrameCount; i++) {
            // The flag of each frame must agree with the count: the loaded frames are an unbroken
            // run from 0, and a partly present frame is not marked.
            EXPECT_EQ(frames.frame[i].Loaded(), i < c.second) << i;
            if (i < c.second) {
                EXPECT_TRUE(FrameMatches(frames.frame[i], i)) << i;
            }
        }
    }
}

TEST(PrayerFrameFile, HugeSizesStopReading) {
    std::vector<uint8_t> bytes;
    PutFrame(bytes, 0, 120, 120);
    PutU32(bytes, 0xFFFFFFFFu);
    PutU32(bytes, 0xFFFFFFFFu);
    // The filler puts data after the header, so the reader has to compare sizes instead of simply
    // meeting the end. The claimed frame needs 0x100000000 * 0xFFFFFFFF bytes, which just fits in
    // 64 bits but would wrap in 32.
    bytes.resize(bytes.size() + 1000, 7);
    const PrayerFrames frames = Read(bytes);
    EXPECT_EQ(frames.loaded, 1);
    // The odd size is counted from the header even though the frame cannot be loaded, while a
    // cut-off frame of the normal size leaves this count at 0.
    EXPECT_EQ(frames.wrongSize, 1);
    EXPECT_FALSE(frames.frame[1].Loaded());
}

// ---------------------------------------------------------------------------
// The sprite copy
// ---------------------------------------------------------------------------

const uint8_t kUntouched = 0xEE;

// The list names only the slots that differ, as slot, width and height; the others become 120 by
// 120. The frames pass through the file reader, so these tests rely on it for the stride and
// pixels.
PrayerFrames FramesWith(const std::vector<std::pair<int, std::pair<uint32_t, uint32_t>>>& sizes) {
    std::vector<uint8_t> bytes;
    std::map<int, std::pair<uint32_t, uint32_t>> bySlot(sizes.begin(), sizes.end());
    for (int i = 0; i < kPrayerFrameCount; i++) {
        auto it = bySlot.find(i);
        PutFrame(bytes, i, it == bySlot.end() ? 120 : it->second.first, it == bySlot.end() ? 120 : it->second.second);
    }
    return Read(bytes);
}

std::vector<uint8_t> Bitmap() { return std::vector<uint8_t>(kFrameBitmapBytes, kUntouched); }

// Row 0 is the bottom of the picture and comes first in memory. Rows follow one another at
// kFrameBitmapWidth bytes with no extra padding.
uint8_t At(const std::vector<uint8_t>& bitmap, int x, int rowFromBottom) {
    return bitmap[(size_t)rowFromBottom * kFrameBitmapWidth + x];
}

TEST(PrayerSprites, ThreeSpritesAtTheirColumnsRowsBottomUp) {
    const PrayerFrames frames = FramesWith({});
    ASSERT_EQ(frames.loaded, 44);
    PrayerAnimation a;
    a.Frame = 3;
    a.ManFrame = 26;
    a.WomanFrame = 32;
    std::vector<uint8_t> bitmap = Bitmap();
    CopyPrayerSprites(frames, a, bitmap.data());
    const std::pair<int, int> sprites[] = {{kMainSpriteX, 3}, {kManSpriteX, 26}, {kWomanSpriteX, 32}};
    EXPECT_EQ(kMainSpriteX, 10);
    EXPECT_EQ(kManSpriteX, 260);
    EXPECT_EQ(kWomanSpriteX, 410);
    int mismatches = 0;
    // Sprite row r must land on bitmap row r, so the rows are copied without turning them over.
    // Mismatches are summed first, since a check per pixel could print up to 43200 failures.
    for (const auto& s : sprites)
        for (int r = 0; r < 120; r++)
            for (int c = 0; c < 120; c++)
                if (At(bitmap, s.first + c, r) != PatternPixel(s.second, r, c)) mismatches++;
    EXPECT_EQ(mismatches, 0);
    // the gaps between the sprites stay as they were
    for (int r = 0; r < 120; r++)
        for (int x : {0, 9, 130, 259, 380, 409, 530, 599}) EXPECT_EQ(At(bitmap, x, r), kUntouched) << x << "," << r;
}

TEST(PrayerSprites, PixelsOutsideTheBitmapAreSkipped) {
    // frame 2 wider and taller than the room left at x = 410
    const PrayerFrames frames = FramesWith({{2, {250, 150}}});
    std::vector<uint8_t> bitmap = Bitmap();
    // The sprite is 250 wide but its stride is 252, so stepping through the source by width would
    // shift each further row by two more bytes. Sprite column 189 lands on 410 + 189 = 599.
    CopyPrayerSprite(frames, 2, kWomanSpriteX, bitmap.data());
    for (int r = 0; r < 120; r++) {
        EXPECT_EQ(At(bitmap, 409, r), kUntouched);
        EXPECT_EQ(At(bitmap, 410, r), PatternPixel(2, r, 0));
        EXPECT_EQ(At(bitmap, 599, r), PatternPixel(2, r, 189));
    }
    // starting left of the bitmap: the sprite's column 5 lands on column 0
    std::vector<uint8_t> left = Bitmap();
    // Five columns are cut on the left, so the other 115 fill columns 0 to 114. The source has to
    // skip the same five, or the sprite would be moved instead of cut.
    CopyPrayerSprite(frames, 4, -5, left.data());
    for (int r = 0; r < 120; r++) {
        EXPECT_EQ(At(left, 0, r), PatternPixel(4, r, 5));
        EXPECT_EQ(At(left, 114, r), PatternPixel(4, r, 119));
        EXPECT_EQ(At(left, 115, r), kUntouched);
    }
    // a short frame fills only its rows
    const PrayerFrames shortFrames = FramesWith({{6, {120, 30}}});
    std::vector<uint8_t> low = Bitmap();
    // Thirty rows fill bitmap rows 0 to 29, so a short sprite rests on the bottom edge.
    CopyPrayerSprite(shortFrames, 6, kMainSpriteX, low.data());
    EXPECT_EQ(At(low, 10, 29), PatternPixel(6, 29, 0));
    EXPECT_EQ(At(low, 10, 30), kUntouched);
    // entirely to the right: nothing
    std::vector<uint8_t> right = Bitmap();
    CopyPrayerSprite(frames, 4, kFrameBitmapWidth, right.data());
    EXPECT_EQ(right, Bitmap());
}

TEST(PrayerSprites, MissingFramesCopyNothing) {
    PrayerFrames none;  // panim.dat missing
    std::vector<uint8_t> bitmap = Bitmap();
    PrayerAnimation a;
    a.Frame = 0;
    a.ManFrame = 25;
    a.WomanFrame = 31;
    CopyPrayerSprites(none, a, bitmap.data());
    EXPECT_EQ(bitmap, Bitmap());

    const PrayerFrames frames = FramesWith({});
    // The indexes just outside both ends matter most, as either would read beside the frame array.
    // The bitmap from above is reused because it must still be untouched.
    for (int index : {-1, (int)kPrayerFrameCount, 1000}) {
        CopyPrayerSprite(frames, index, kMainSpriteX, bitmap.data());
        EXPECT_EQ(bitmap, Bitmap()) << index;
    }
}

// ---------------------------------------------------------------------------
// The texts of the boxes
// ---------------------------------------------------------------------------

TEST(PrayerTexts, JoinedWithCarriageReturnLineFeed) {
    Strings s = NamedStrings();
    // The line break follows every string, the last one included, and a count of 0 gives an empty
    // text without one.
    EXPECT_EQ(BuildPrayerText(0, 1009, 3, s.Loader()), "T1009\r\nT1010\r\nT1011\r\n");
    EXPECT_EQ(BuildPrayerText(1, 1009, 3, s.Loader()), "M2009\r\nM2010\r\nM2011\r\n");
    EXPECT_EQ(BuildPrayerText(0, 1007, 1, s.Loader()), "T1007\r\n");
    EXPECT_EQ(BuildPrayerText(0, 1007, 0, s.Loader()), "");
}

TEST(PrayerTexts, StopsAfterTheLastShownId) {
    Strings s = NamedStrings();
    // A count of 5 from 1016 would reach 1020, but the texts end at 1017; the second block ends at
    // 2017 in the same way.
    EXPECT_EQ(BuildPrayerText(0, 1016, 5, s.Loader()), "T1016\r\nT1017\r\n");
    EXPECT_EQ(BuildPrayerText(1, 1015, 4, s.Loader()), "M2015\r\nM2016\r\nM2017\r\n");
    // The counter is cleared because the calls above have used the loader. The table does hold
    // 1018, so a count of 0 shows that the limit is tested before the load and not on the result.
    s.calls = 0;
    EXPECT_EQ(BuildPrayerText(0, 1018, 1, s.Loader()), "");
    EXPECT_EQ(s.calls, 0) << "the pair 1018 is never read";
}

TEST(PrayerTexts, MissingAndEmptyStringsAreSkipped) {
    Strings s;
    s.table[1001] = "";
    s.table[1003] = "three";
    // The explicit length of 11 keeps the zero byte and what follows it. The loader then reports
    // 11, but the text must end at the zero, so its length cannot be taken from the return value.
    s.table[1004] = std::string("four\0hidden", 11);
    EXPECT_EQ(BuildPrayerText(0, 1000, 5, s.Loader()), "three\r\nfour\r\n");
    EXPECT_EQ(BuildPrayerText(1, 1000, 5, s.Loader()), "");
}

TEST(PrayerTexts, NeverPastTheLimit) {
    struct Case {
        std::vector<int> lengths;  // of the strings 1000, 1001, ...
        std::string expect;        // lengths of the parts taken, as "a+b"
    };
    const Case cases[] = {
        {{2000, 2091}, "2000+2091"},       // 2002 + 2093 + 1 = 4096: fits exactly
        {{2000, 2092}, "2000"},            // one byte too many: stops
        {{2000, 2092, 10}, "2000"},        // and does not go on to a shorter one
        {{4093}, "4093"},                  // 4093 + 2 + 1 = 4096
        {{4094}, ""},                      // too long on its own
        {{5000, 10}, ""},                  // read as 4095 bytes, still too long
        {{100, 0, 200}, "100+200"},
    };
    for (const Case& c : cases) {
        Strings s;
        std::string taken;
        for (size_t k = 0; k < c.lengths.size(); k++) {
            // A length of 0 leaves the id out of the table, which stands for a missing string.
            // Each string repeats one letter, so a line break found later can only be a separator.
            if (c.lengths[k] > 0) s.table[1000 + k] = std::string(c.lengths[k], (char)('a' + k));
        }
        const std::string text = BuildPrayerText(0, 1000, (int)c.lengths.size(), s.Loader());
        // The limit includes the terminating zero, which size() does not count.
        EXPECT_LE(text.size() + 1, (size_t)kPrayerTextLimit);
        // describe the result as the lengths of its parts
        size_t at = 0;
        // For 100 and 200 the breaks are found at 100 and 302, which gives "100+200". The
        // assertion must come before the step, because npos + 2 wraps to 1 and the loop would go
        // round again.
        while (at < text.size()) {
            size_t end = text.find("\r\n", at);
            ASSERT_NE(end, std::string::npos);
            if (!taken.empty()) taken += "+";
            taken += std::to_string(end - at);
            at = end + 2;
        }
        EXPECT_EQ(taken, c.expect);
    }
}

}  // namespace
