#include "back_history.h"

void BackHistory::Left(int from, int to) {
    if (from == to || from < 0) return;
    if (!places_.empty() && places_.back() == from) return;  // twice from the same place: once back
    if ((int)places_.size() == kDepth) places_.erase(places_.begin());
    places_.push_back(from);
}

int BackHistory::TakeBack() {
    if (places_.empty()) return -1;
    int place = places_.back();
    places_.pop_back();
    return place;
}
