// tirrasol-bench [GROUP...]: runs every measurement, or those of the groups named, and prints one table. The
// status is 1 if a target is missed, 2 for an unknown group.

#include <cstdio>
#include <set>
#include <vector>

#include "bench.h"
#include "platform/window/application.h"

namespace bench {
namespace {

struct Measurement {
    std::string group;
    std::function<Result()> measure;
};

// Built on the first call, because add() runs from initializers of constants in other source
// files, whose order against this one is not fixed.
std::vector<Measurement>& measurements() {
    static std::vector<Measurement> all;
    return all;
}

std::set<std::string> groups() {
    std::set<std::string> names;
    for (const auto& measurement : measurements())
        names.insert(measurement.group);
    return names;
}

bool printRow(const Result& result) {
    // A growth of 1 MiB against 2 gives 0.5, which meets a target of 1. A ratio that is not a
    // number fails the comparison and counts as missed.
    const double ratio = result.figure / result.baseline;
    const bool met = ratio <= result.target;
    std::printf("%-52s %10.2f %-3s %10.2f %-3s %7.2f %7.2f  %s\n", result.what.c_str(), result.figure,
                result.unit.c_str(), result.baseline, result.unit.c_str(), ratio, result.target,
                met ? "met" : "NOT MET");
    // Shows a finished row at once even when the output is piped, while later measurements still
    // run.
    std::fflush(stdout);
    return met;
}

int usage(FILE* to, int status) {
    std::fprintf(to, "Usage: tirrasol-bench [GROUP...]\nGroups:");
    for (const auto& group : groups())
        std::fprintf(to, " %s", group.c_str());
    std::fprintf(to, "\n");
    return status;
}

}  // namespace

bool add(const std::string& group, std::function<Result()> measurement) {
    measurements().push_back({group, std::move(measurement)});
    return true;
}

}  // namespace bench

int main(int argc, char** argv) {
    using namespace platform;
    // A group named twice runs once, and rows keep the order in which they were added.
    std::set<std::string> chosen(argv + 1, argv + argc);
    if (chosen.contains("--help"))
        return bench::usage(stdout, 0);
    // All names are checked before anything is measured, so a misspelt one costs no time.
    for (const auto& group : chosen) {
        if (!bench::groups().contains(group))
            return bench::usage(stderr, 2);
    }

    const Application application("tirrasol-bench", {}, Application::Display::Offscreen);
    Clock::freeze();

    std::printf("%-52s %14s %14s %7s %7s\n", "what", "figure", "baseline", "ratio", "target");
    bool allMet = true;
    for (const auto& [group, measure] : bench::measurements()) {
        // The compound assignment still calls the measurement after a miss, so one failure does
        // not cut the table short.
        if (chosen.empty() || chosen.contains(group))
            allMet &= bench::printRow(measure());
    }
    return allMet ? 0 : 1;
}
