// The places the reader left by a jump (go to, a chapter, a page, an
// underline, a search hit, a bookmark), newest last, for "Back". The oldest
// is dropped when the history is full.
#pragma once
#include <vector>

class BackHistory {
public:
    enum { kDepth = 32 };

    // The reader leaves spread `from` for spread `to`; a jump to where it
    // already is leaves nothing to go back to.
    void Left(int from, int to);
    bool CanGoBack() const { return !places_.empty(); }
    // The place to go back to, taken off the history; -1 when there is none.
    int TakeBack();
    // A new book layout: the spreads of the places no longer hold.
    void Clear() { places_.clear(); }
    int Depth() const { return (int)places_.size(); }

private:
    std::vector<int> places_;
};
