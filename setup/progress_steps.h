// The installer's progress bar: a width split into equal steps, the
// fraction of a pixel per step kept to four decimal digits so that the bar
// reaches its right edge with the last step, and the percentage shown.
#pragma once

class ProgressSteps {
public:
    // `width` pixels for `steps` steps (steps + 1 calls of Step() in all:
    // one to start, one per step).
    ProgressSteps(int width, int steps);
    void Step();
    int Edge() const { return edge_; }              // right end of the filled part
    int Percentage() const { return percentage_; }  // the text shown, 0 before the first step

private:
    int width_, steps_;
    int whole_;          // whole pixels per step
    int digits_[4];      // the fraction's decimal digits
    int sums_[4] = {};   // running sums of the digits
    int pending_ = 0;    // pixels owed to the next step
    int edge_ = 0;
    int counter_ = 1;
    int percentage_ = 0;
};
