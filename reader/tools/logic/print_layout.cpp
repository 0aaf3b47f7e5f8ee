#include "print_layout.h"

#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// A grid far larger than any paper holds: a guard against degenerate
// rectangles walking forever.
const int kMaxSlots = 1024;

PrintRect Intersect(PrintRect r, int width, int height) {
    int left = r.x > 0 ? r.x : 0, top = r.y > 0 ? r.y : 0;
    int right = r.x + r.w < width ? r.x + r.w : width, bottom = r.y + r.h < height ? r.y + r.h : height;
    if (right <= left || bottom <= top) return {0, 0, 0, 0};
    return {left, top, right - left, bottom - top};
}

}  // namespace

int MulDivRound(int a, int b, int c) {
    if (c == 0) return -1;
    long long product = (long long)a * b;
    bool negative = (product < 0) != (c < 0);
    long long magnitude = llabs(product), divisor = llabs((long long)c);
    long long result = (magnitude + divisor / 2) / divisor;
    if (negative) result = -result;
    if (result > INT_MAX || result < INT_MIN) return -1;
    return (int)result;
}

PrintRect PictureRectangle(const PictureSetup& s, const PaperMetrics& paper, int wb, int hb) {
    const int W = paper.width, H = paper.height, dx = paper.dpiX, dy = paper.dpiY;
    if (W <= 0 || H <= 0 || dx <= 0 || dy <= 0 || wb <= 0 || hb <= 0) return {0, 0, 0, 0};
    PrintRect r = {0, 0, W, H};
    if (s.style == kStyleCompute) {
        if (s.portrait) {
            r.h = (int)((long long)dy * W * hb / ((long long)wb * dx));
            r.y = s.centre ? (H - r.h) / 2 : 0;
        } else {
            r.w = (int)((long long)dx * H * wb / ((long long)hb * dy));
            r.x = s.centre ? (W - r.w) / 2 : 0;
        }
    } else if (s.style == kStyleCustom) {
        r.x = MulDivRound((int)(s.margins[0] * wb / 100), 1440, dx);
        r.y = MulDivRound((int)(s.margins[1] * hb / 100), 1440, dy);
        r.w = MulDivRound((int)(s.margins[2] * wb / 100), 1440, dx);
        r.h = MulDivRound((int)(s.margins[3] * hb / 100), 1440, dy);
    }
    return Intersect(r, W, H);
}

SlotGrid LayOutSlots(const PrintRect& p, int paperWidth, int paperHeight, bool severalPerSide) {
    SlotGrid grid = {{}, 0, 0};
    if (p.w <= 0 || p.h <= 0) return grid;
    grid.slots.push_back(p);
    grid.columns = grid.rows = 1;
    if (!severalPerSide) return grid;
    // Further pictures keep the first one's distance from the paper's edge
    // as their gap.
    int columns = 1;
    while (columns < kMaxSlots && p.x + columns * (p.w + p.x) < paperWidth + p.x - p.w) columns++;
    int rows = 1;
    while (rows * columns < kMaxSlots && p.y + rows * (p.h + p.y) < paperHeight + p.y - p.h) rows++;
    grid.slots.clear();
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++) grid.slots.push_back({p.x + c * (p.w + p.x), p.y + r * (p.h + p.y), p.w, p.h});
    grid.columns = columns;
    grid.rows = rows;
    return grid;
}

PageRange PrintPageRange(int range, int currentPage, int pageCount, const int* chapterPages, int chapters) {
    PageRange r = {0, 1, 0, false, 0};
    switch (range) {
        case kRangeRight: r.single = true; r.page = currentPage; return r;
        case kRangeLeft: r.single = true; r.page = currentPage + 1; return r;
        case kRangeBook: r.single = true; r.page = kBookPageSlot; return r;
        case kRangeChapter: {
            int k = 0;
            while (k + 1 < chapters && chapterPages[k + 1] <= currentPage + 1) k++;
            r.chapter = k;
            r.from = chapterPages[k];
            r.end = k + 1 < chapters ? chapterPages[k + 1] : pageCount;
            break;
        }
        default: r.from = 2; r.end = pageCount; break;
    }
    if (r.from < 2) r.from = 2;
    if (r.end < 1) r.end = 1;
    return r;
}

bool OrdersBacks(bool severalPerSide, bool doubleSide, const SlotGrid& grid) {
    return severalPerSide && doubleSide && grid.slots.size() > 1;
}

std::vector<SheetSide> LayOutSides(const PageRange& range, const SlotGrid& grid, bool orderBacks) {
    std::vector<SheetSide> sides;
    int slots = (int)grid.slots.size();
    if (slots == 0) return sides;
    if (range.single) {
        SheetSide side = {std::vector<int>(slots, kEmptySlot), 1, false};
        side.pages[0] = range.page;
        sides.push_back(side);
        return sides;
    }
    int sheet = 1;
    for (int first = range.from; first < range.end; sheet++) {
        SheetSide front = {std::vector<int>(slots, kEmptySlot), sheet, false};
        int step = orderBacks ? 2 : 1;
        for (int i = 0; i < slots; i++) {
            int page = first + step * i;
            if (page < range.end) front.pages[i] = page;
        }
        sides.push_back(front);
        if (orderBacks) {
            // Turned over about the vertical axis, a row's slots swap ends.
            SheetSide back = {std::vector<int>(slots, kEmptySlot), sheet, true};
            for (int i = 0; i < slots; i++) {
                int page = front.pages[i];
                if (page == kEmptySlot || page + 1 >= range.end) continue;
                int row = i / grid.columns, column = i % grid.columns;
                back.pages[row * grid.columns + grid.columns - 1 - column] = page + 1;
            }
            sides.push_back(back);
        }
        first += step * slots;
    }
    return sides;
}

std::vector<SheetSide> WithCopies(const std::vector<SheetSide>& job, int copies, bool collate, bool doubleSide) {
    if (copies < 1) copies = 1;
    std::vector<SheetSide> sides = job;
    // An empty back ends the last sheet, so that the next copy starts on a
    // front of its own.
    if (copies > 1 && doubleSide && sides.size() % 2 != 0) {
        SheetSide back = sides.back();
        back.pages.assign(back.pages.size(), kEmptySlot);
        back.back = true;
        sides.push_back(back);
    }
    std::vector<SheetSide> out;
    if (collate) {
        for (int c = 0; c < copies; c++) out.insert(out.end(), sides.begin(), sides.end());
        return out;
    }
    size_t perSheet = doubleSide ? 2 : 1;
    for (size_t i = 0; i < sides.size(); i += perSheet) {
        size_t end = i + perSheet < sides.size() ? i + perSheet : sides.size();
        for (int c = 0; c < copies; c++) out.insert(out.end(), sides.begin() + (long)i, sides.begin() + (long)end);
    }
    return out;
}

CopyRequest RequestedCopies(int dialogCopies, bool dialogCollate, bool modeHasCopies, int modeCopies,
                            bool modeHasCollate, bool modeCollate) {
    CopyRequest r = {dialogCopies > 0 ? dialogCopies : 1, dialogCollate};
    if (modeHasCopies && modeCopies > 1) {
        if (modeCopies > r.copies) r.copies = modeCopies;
        r.collate = modeHasCollate && modeCollate;
    }
    return r;
}

int ZoomDivisor(int level) {
    if (level < 0) level = 0;
    if (level >= kZoomLevels) level = kZoomLevels - 1;
    return kZoomLevels - level;
}

std::string ZoomText(int level) {
    char text[32];
    int divisor = ZoomDivisor(level);
    if (divisor == 1)
        snprintf(text, sizeof text, "Zoom: %d x 1", 1);
    else
        snprintf(text, sizeof text, "Zoom: 1 x %d", divisor);
    return text;
}

std::string RequiredDiskSpaceText(int style, int bits, const unsigned margins[4], int wb, int hb, int pages) {
    long long w = wb, h = hb;
    if (style == kStyleCustom) {
        w = (long long)wb * margins[2] / 100;
        h = (long long)hb * margins[3] / 100;
    }
    long long row = (w * bits + 31) / 32 * 32 / 8;
    double megabytes = (double)(row * h * pages) / 1000000.0;
    char text[64];
    snprintf(text, sizeof text, "%f", megabytes);
    char* point = strchr(text, '.');
    if (point && strlen(point) > 3) point[3] = 0;
    return std::string(text) + " MB";
}

int NeededPapers(const PageRange& range, int picturesOnFirstSide, bool orderBacks) {
    if (range.single) return 1;
    int pages = range.end - range.from, s = orderBacks ? 2 : 1;
    if (pages <= s) return 1;
    int perSheet = s * (picturesOnFirstSide > 0 ? picturesOnFirstSide : 1);
    int papers = (pages + perSheet - 1) / perSheet;
    return papers < 1 ? 1 : papers;
}

MarginEdit ReadMarginField(const char* text, unsigned* value) {
    if (!text[0]) return kMarginKeep;
    char field[10];
    snprintf(field, sizeof field, "%s", text);
    char* end = 0;
    unsigned long number = strtoul(field, &end, 10);
    if (end != field && !*end && field[0] != '-' && number <= kMarginLimit) {
        *value = (unsigned)number;
        return kMarginTake;
    }
    *value = 0;
    return kMarginReset;
}
