#pragma once

#include <cstdio>

// The line that tools/bench.sh collects from a benchmark's output: a figure's key, its value and its
// target, lower being better for every figure. Printed last, after the benchmark's own rows.
namespace bench {

inline bool printFigure(const char* key, double value, double target, const char* unit = "") {
    const bool met = value <= target;
    std::printf("figure %s: %.2f%s (target at most %.2f%s): %s\n", key, value, unit, target, unit,
                met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

} // namespace bench
