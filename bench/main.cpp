// tirrasol-bench: runs every measurement and prints one table. The status is 1 if a target is missed.

#include <cstdio>
#include <vector>

#include "bench.h"
#include "platform/window/application.h"

namespace bench {
namespace {

std::vector<std::function<Result()>>& measurements() {
    static std::vector<std::function<Result()>> all;
    return all;
}

bool printRow(const Result& result) {
    const double ratio = result.figure / result.baseline;
    const bool met = ratio <= result.target;
    std::printf("%-52s %10.2f %-3s %10.2f %-3s %7.2f %7.2f  %s\n", result.what.c_str(), result.figure,
                result.unit.c_str(), result.baseline, result.unit.c_str(), ratio, result.target,
                met ? "met" : "NOT MET");
    std::fflush(stdout);
    return met;
}

}  // namespace

bool add(std::function<Result()> measurement) {
    measurements().push_back(std::move(measurement));
    return true;
}

}  // namespace bench

int main() {
    using namespace platform;
    const Application application("tirrasol-bench", {}, Application::Display::Offscreen);
    Clock::freeze();

    std::printf("%-52s %14s %14s %7s %7s\n", "what", "figure", "baseline", "ratio", "target");
    bool allMet = true;
    for (const auto& measure : bench::measurements())
        allMet &= bench::printRow(measure());
    return allMet ? 0 : 1;
}
