#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// Timing helpers shared by the benchmarks that time their calls in turn and compare medians.
namespace bench {

using Clock = std::chrono::steady_clock;

inline double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

inline double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The median time of `rounds` calls of work, in milliseconds.
template <class Work> double medianMilliseconds(int rounds, Work work) {
    std::vector<double> samples;
    samples.reserve(size_t(rounds));
    for (int round = 0; round < rounds; ++round) {
        const Clock::time_point start = Clock::now();
        work();
        samples.push_back(millisecondsSince(start));
    }
    return median(std::move(samples));
}

} // namespace bench
