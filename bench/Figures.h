// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the benchmarks print a figure beside its baseline: one line each, with the ratio or the
// limit it is held to and "ok" or "MISSED".

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

// The middle one of the runs' figures, so that one run disturbed by the machine does not count.
inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// A figure whose target is a ratio to the same work done plainly in the same run.
inline void report(const char* what, double figure, double baseline, const char* unit,
                   double target) {
    const double ratio = baseline > 0 ? figure / baseline : 0.0;
    std::printf("%-58s %10.3f %-3s baseline %10.3f %-3s ratio %6.2f (target <= %.2f) %s\n", what,
                figure, unit, baseline, unit, ratio, target, ratio <= target ? "ok" : "MISSED");
}

// A figure whose target is a limit of its own, printed beside the same work done plainly.
inline void reportWithin(const char* what, double figure, double baseline, const char* unit,
                         double limit) {
    std::printf("%-58s %10.3f %-3s baseline %10.3f %-3s             (target <= %.0f %s) %s\n", what,
                figure, unit, baseline, unit, limit, unit, figure <= limit ? "ok" : "MISSED");
}

}  // namespace bench
