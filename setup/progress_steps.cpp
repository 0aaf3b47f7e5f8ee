/*
 * Advances a bar's right edge by whole pixels and adds up the leftover as four decimal digits,
 * whose carries each yield one extra pixel.
 */
#include "progress_steps.h"

ProgressSteps::ProgressSteps(int width, int steps) : width_(width), steps_(steps > 0 ? steps : 1) {
    whole_ = width_ / steps_;
    int rest = width_ % steps_;
    for (int& digit : digits_) {
        rest *= 10;
        digit = rest / steps_;
        rest %= steps_;
    }
}

void ProgressSteps::Step() {
    // Runs from the last digit up, so a carry is in before the next digit is summed; at most 9 + 9
    // + 1 = 19, so one subtraction is enough.
    for (int i = 3; i >= 0; i--) {
        sums_[i] += digits_[i];
        if (sums_[i] > 9) {
            sums_[i] -= 10;
            if (i > 0)
                sums_[i - 1]++;
            else
                pending_++;
        }
    }
    if (whole_ == 0) {
        if (pending_ > 0) {
            edge_++;
            pending_--;
        }
    } else {
        edge_ += pending_;
        pending_ = whole_;
    }
    if (edge_ > width_) edge_ = width_;
    if (counter_ <= steps_) percentage_ = counter_++ * 100 / steps_;
}
