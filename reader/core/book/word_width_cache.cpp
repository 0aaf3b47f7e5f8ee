#include "word_width_cache.h"

#include <stdlib.h>
#include <string.h>

#include "book_surface.h"

namespace {
enum {
    kSlots = 1 << 16,            // power of two; a load meets some 45000 distinct words and word starts
    kMaxEntries = kSlots / 4 * 3,
    kArenaBytes = 1 << 19,       // words too long to be kept in their entry
};
const int kInlineKey = WordWidthCache::kInlineKey;
const int kRecentSlots = WordWidthCache::kRecentSlots;

unsigned HashOf(const char* text, int length) {
    unsigned hash = 2166136261u;   // FNV-1a
    for (int i = 0; i < length; i++) hash = (hash ^ (unsigned char)text[i]) * 16777619u;
    // FNV's low bits mix poorly, and the slot is taken from them: fold the
    // high bits down (the finaliser of MurmurHash3).
    hash ^= hash >> 16;
    hash *= 0x85ebca6bu;
    hash ^= hash >> 13;
    return hash;
}

// The cache's memory is taken once and kept for later loads, as the book's
// own tables are: fresh memory for every load would cost more than the cache saves.
void* sharedEntries;
char* sharedArena;
}  // namespace

WordWidthCache::WordWidthCache(BookSurface& surface)
    : surface_(surface),
      entries_((Entry*)(sharedEntries ? sharedEntries
                                      : (sharedEntries = malloc(sizeof(Entry) * (kSlots + kRecentSlots))))),
      recent_(entries_ ? entries_ + kSlots : 0),
      arena_(sharedArena ? sharedArena : (sharedArena = (char*)malloc(kArenaBytes))),
      arenaUsed_(0),
      entryCount_(0),
      surfaceCalls_(0),
      lastBoundary_(0),
      lastBoundaryWidth_(0) {
    for (int i = 0; i < kSpaceRuns; i++) spaceRunWidth_[i] = -1;
    for (int i = 0; i < 256; i++) advance_[i] = -1;
    memset(proved_, 0, sizeof proved_);
    Clear();
}

void WordWidthCache::Clear() {
    if (entries_) memset(entries_, 0, sizeof(Entry) * (kSlots + kRecentSlots));
    arenaUsed_ = 0;
    entryCount_ = 0;
}

int WordWidthCache::Measure(const char* run, int length) {
    surfaceCalls_++;
    return surface_.TextWidth(run, length);
}

int WordWidthCache::RunWidth(const char* run, int length) {
    // Runs of spaces: a few lengths, each measured whole once.
    if (run[0] == ' ' && length < kSpaceRuns) {
        if (spaceRunWidth_[length] < 0) spaceRunWidth_[length] = Measure(run, length);
        return spaceRunWidth_[length];
    }
    if (!entries_ || !arena_ || length > 255) return Measure(run, length);   // no cache: measure directly

    unsigned hash = HashOf(run, length);
    // Words follow Zipf's law: a small table of the words met lately, which
    // stays in the processor's cache, answers most questions.
    Entry& recent = recent_[(hash >> 16) & (kRecentSlots - 1)];
    if (recent.hash == hash && recent.length == length && length <= kInlineKey && memcmp(recent.key, run, length) == 0)
        return recent.width;
    unsigned slot = hash & (kSlots - 1);
    for (;; slot = (slot + 1) & (kSlots - 1)) {
        const Entry& e = entries_[slot];
        if (e.length == 0) break;
        if (e.hash != hash || e.length != length) continue;
        const char* key = e.key;
        if (length > kInlineKey) {
            int offset;
            memcpy(&offset, e.key, sizeof offset);
            key = arena_ + offset;
        }
        if (memcmp(key, run, length) == 0) {
            recent = e;
            return e.width;
        }
    }
    int width = Measure(run, length);
    if (width < 0 || width > 32767) return width;   // not kept in a short
    if (entryCount_ >= kMaxEntries || (length > kInlineKey && arenaUsed_ + length > kArenaBytes)) {
        Clear();   // a full cache starts again; widths stay exact either way
        slot = hash & (kSlots - 1);
    }
    Entry& e = entries_[slot];
    e.hash = hash;
    e.width = (short)width;
    e.length = (unsigned char)length;
    if (length <= kInlineKey) {
        memcpy(e.key, run, length);
    } else {
        memcpy(arena_ + arenaUsed_, run, length);
        memcpy(e.key, &arenaUsed_, sizeof arenaUsed_);
        arenaUsed_ += length;
    }
    entryCount_++;
    if (length <= kInlineKey) recent = e;
    return width;
}

int WordWidthCache::ProveAdding(const unsigned char* pairs) {
    int proved = 0;
    for (int a = 0; a < 256; a++)
        for (int b = 0; b < 256; b++) {
            if (!pairs[a * 256 + b]) continue;
            char text[2] = {(char)a, (char)b};
            if (advance_[a] < 0) advance_[a] = Measure(text, 1);
            if (advance_[b] < 0) advance_[b] = Measure(text + 1, 1);
            if (Measure(text, 2) != advance_[a] + advance_[b]) continue;
            proved_[(a * 256 + b) >> 3] |= (unsigned char)(1 << (b & 7));
            proved++;
        }
    return proved;
}

int WordWidthCache::Width(const char* text, int length) {
    if (length <= 0) return 0;
    // Text whose every neighbouring pair is proved to add up.
    int sum = advance_[(unsigned char)text[0]], added = 1;
    if (sum >= 0) {
        for (; added < length; added++) {
            unsigned a = (unsigned char)text[added - 1], b = (unsigned char)text[added];
            if (!(proved_[(a * 256 + b) >> 3] & (1 << (b & 7)))) break;
            sum += advance_[b];
        }
        if (added == length) return sum;
    }
    bool remember = length <= (int)sizeof lastText_;

    // Start from the last word boundary of the previous line when this line
    // begins with the same text, including the character after the boundary
    // (so that the run ending there ends there again).
    int start = 0, width = 0;
    if (remember && lastBoundary_ > 0 && lastBoundary_ < length && memcmp(text, lastText_, lastBoundary_ + 1) == 0) {
        start = lastBoundary_;
        width = lastBoundaryWidth_;
    }
    int boundary = start, boundaryWidth = width;
    int i = start;
    while (i < length) {
        // A run of spaces or a run of other characters, measured whole.
        int end = EndOfRun(text, i, length);
        width += RunWidth(text + i, end - i);
        i = end;
        // A boundary is the end of a run followed by more text: that run can
        // no longer grow when the line does.
        if (i < length) {
            boundary = i;
            boundaryWidth = width;
        }
    }
    if (remember) {
        // What matched the last line is there already.
        int same = start > 0 ? start + 1 : 0;
        memcpy(lastText_ + same, text + same, length - same);
        lastBoundary_ = boundary;
        lastBoundaryWidth_ = boundaryWidth;
    }
    return width;
}
