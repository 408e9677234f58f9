// Measurements, each held against a baseline from the same run so that it means the same on any machine.
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Result {
    std::string what;
    std::string unit;
    double figure = 0;
    double baseline = 0;
    /// The highest ratio of figure to baseline that will do.
    double target = 1;
};

/// Adds a row to the table, in `group`: the command line may name the groups to run. The row is measured off
/// screen on a frozen clock. Answers true, to initialize a constant.
bool add(const std::string& group, std::function<Result()> measurement);

/// The real time that `work` takes.
template <class Work>
double nanosecondsOf(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

inline double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

}  // namespace bench
