// Checks that every load must satisfy, shared by the native and Windows tests.
#pragma once
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include "reading_position.h"
#include "book_text.h"

inline void ExpectPageTableSound() {
    ASSERT_EQ(PageCount % 2, 0);
    ASSERT_GE(PageCount, 4);
    ASSERT_LE(PageCount, kMaxPages);
    EXPECT_EQ(PageStart[0], 1);
    EXPECT_EQ(PageStart[1], 0);
    for (int p = 1; p <= 11999; p++) {
        ASSERT_GE(PageStart[p], 0) << "page " << p;
        ASSERT_LE(PageStart[p], LineCount) << "page " << p;
        if (p > 1) {
            ASSERT_GE(PageStart[p], PageStart[p - 1]) << "page " << p;
        }
    }
    for (int line = 0; line < LineCount; line++) {
        ASSERT_NE(LineStore[line], nullptr) << "line " << line;
        ASSERT_LE(strlen(LineStore[line]), (size_t)kMaxLineChars) << "line " << line;
        int page = LinePage[line];
        ASSERT_TRUE(PageStart[page] <= line && line < PageStart[page + 1])
            << "line " << line << " says page " << page;
    }
}

// Every chapter starts with a title line that names its own page.
inline void ExpectChapterStarts(int chapters = kChapterCount) {
    for (int c = 0; c < chapters; c++) {
        int line = ChapterStartLine[c];
        ASSERT_LT(line, LineCount) << "chapter " << c + 1;
        EXPECT_EQ(LineTag[line], LinePage[line]) << "chapter " << c + 1;
        EXPECT_EQ(LineTag[line + 1], kLineSubtitle) << "chapter " << c + 1;
        EXPECT_EQ(PageStart[LinePage[line]], line) << "chapter " << c + 1 << " title opens its page";
        if (c > 0) {
            EXPECT_GT(line, ChapterStartLine[c - 1]);
        }
    }
}

inline void ExpectSingleModeOpening(int introductionLines) {
    EXPECT_EQ(PageStart[2] - PageStart[1], introductionLines);
    EXPECT_EQ(LineTag[0], 1);
    if (introductionLines >= 2) {
        EXPECT_EQ(LineTag[1], kLineSubtitle);
    }
    EXPECT_EQ(ChapterStartLine[0], PageStart[2]);
}

inline void ExpectDoubleModeOpening(int introductionLines1, int introductionLines2) {
    EXPECT_EQ(PageStart[2], PageStart[1]) << "page 1 is empty";
    EXPECT_EQ(PageStart[3] - PageStart[2], introductionLines1);
    EXPECT_EQ(PageStart[4] - PageStart[3], introductionLines2);
    EXPECT_EQ(ChapterStartLine[0], PageStart[4]);
    EXPECT_LT(LineTag[PageStart[5]], kLineOrdinary) << "slot 2's chapter 1 opens page 5";
    EXPECT_EQ(LineTag[PageStart[5]], 5);
}

inline bool PageShowsLabel(int page, int chapter, int verse) {
    char label[32];
    snprintf(label, sizeof label, "[%d.%d]", chapter, verse);
    for (int line = PageStart[page]; line < PageStart[page + 1]; line++)
        if (strstr(LineStore[line], label)) return true;
    return false;
}

// The reading position of every spread leads back to that spread. In double
// mode the place may be the spread before, when that spread shows the verse
// too: slot 2 may already show it there while slot 1 still finishes a verse
// longer than a page, slot 1 may finish there a verse whose label slot 2
// shows only on the next spread, or an Arabic slot, whose labels close their
// verses, ends there a verse that began on the spread before.
inline void ExpectReadingPositionRoundTrip() {
    int spreadsWithLabels = 0;
    for (int p = 2; p < PageCount; p += 2) {
        CurrentPage = p;
        int position = GetReadingPosition();
        if (position == 0) continue;
        spreadsWithLabels++;
        int chapter = position & 0xFFFF, verse = position >> 16;
        int found = FindReadingPosition(chapter, verse);
        if (found == p) continue;
        bool shownBefore = PageShowsLabel(p - 2, chapter, verse) || PageShowsLabel(p - 1, chapter, verse);
        ASSERT_TRUE(DoubleMode && found == p - 2 && shownBefore)
            << "spread " << p << " chapter " << chapter << " verse " << verse << " found " << found;
    }
    EXPECT_GT(spreadsWithLabels, 0);
}

// The global number (chapter * 1000 + verse) of the first verse label on a
// display line, or -1.
inline int LabelNumberOnLine(const char* line) {
    for (const char* p = strchr(line, '['); p; p = strchr(p + 1, '[')) {
        int chapter, verse;
        if (sscanf(p, "[%d.%d]", &chapter, &verse) == 2) return chapter * 1000 + verse;
    }
    return -1;
}

// Double mode: every spread whose two pages both carry labels shows one
// passage: slot 2's labels fall among slot 1's verses (a label of an Arabic
// slot, which ends its verse, may close the verse slot 1 began on the spread
// before).
inline void ExpectSpreadsShowTheSamePassage() {
    int compared = 0;
    for (int p = 4; p + 1 < PageCount; p += 2) {
        int first[2] = {-1, -1}, last[2] = {-1, -1};
        for (int side = 0; side < 2; side++)
            for (int line = PageStart[p + side]; line < PageStart[p + side + 1]; line++) {
                int number = LabelNumberOnLine(LineStore[line]);
                if (number < 0) continue;
                if (first[side] < 0) first[side] = number;
                last[side] = number;
            }
        if (first[0] < 0 || first[1] < 0) continue;
        compared++;
        ASSERT_TRUE(last[1] >= first[0] - 1 && first[1] <= last[0] + 1)
            << "spread " << p << ": slot 1 shows " << first[0] << ".." << last[0] << ", slot 2 " << first[1]
            << ".." << last[1];
    }
    EXPECT_GT(compared, 0);
}
