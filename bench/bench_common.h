// What the benchmarks share: timing, the min / median summary, the reference
// work of expanding and reading translation files, and how a goal is printed.
#pragma once
#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "text_file.h"

struct Figure {
    double min, median;
};

inline double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline Figure Summary(std::vector<double> values) {
    if (values.empty()) return {0, 0};
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2]};
}

inline Figure Repeat(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; i++) {
        double start = NowMs();
        work();
        times.push_back(NowMs() - start);
    }
    return Summary(times);
}

// A measurement that cannot be made ends the benchmark with a reason.
[[noreturn]] inline void MeasurementFailed(const char* what) {
    fprintf(stderr, "MEASUREMENT FAILED: %s\n", what);
    fflush(stdout);
    exit(1);
}

// Expands each translation file and reads every character, as the first load
// does (reloads of unchanged files skip the expansion).
inline void ExpandAndRead(const std::vector<const char*>& files) {
    ForgetExpandedTexts();   // expanded afresh, as at start-up
    for (const char* name : files) {
        char language[kLanguageField];
        TextStream* s = TextOpen(name, language);
        if (!s) MeasurementFailed("a translation file cannot be expanded");
        long characters = 0;
        while (TextGet(s) != kEndOfText) characters++;
        TextStreamClose(s);
        if (characters == 0) MeasurementFailed("a translation file is empty");
    }
}

// "(2.4 x; goal at most 3 x: met)", from the medians.
inline void PrintRatioGoal(double value, double reference, double goalRatio) {
    double ratio = reference > 0 ? value / reference : 0;
    printf("    (%.1f x the reference; goal at most %g x: %s)\n", ratio, goalRatio,
           ratio <= goalRatio ? "met" : "NOT MET");
}

// "(+650 ms over the reference; goal at most +300 ms: met)"
inline void PrintExcessGoal(double value, double reference, double goalExcess, const char* unit) {
    double excess = value - reference;
    printf("    (%+.1f %s over the reference; goal at most +%.0f %s: %s)\n", excess, unit, goalExcess, unit,
           excess <= goalExcess ? "met" : "NOT MET");
}
