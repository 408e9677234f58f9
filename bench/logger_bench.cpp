// A trace line must cost the same however many lines are already kept.

#include <limits>

#include "bench.h"
#include "core/log/logger.h"
#include "platform/base/log.h"

namespace {

using core::Logger;

constexpr int ROUNDS = 30;
constexpr qsizetype BATCH = 500;

void trace(qsizetype lines) {
    static const QString text = "The media connection has changed its status";
    for (qsizetype i = 0; i < lines; ++i)
        Logger::ttrace(text);
}

double nanosecondsPerLine() {
    return bench::nanosecondsOf([] { trace(BATCH); }) / BATCH;
}

bench::Result measure() {
    platform::setLogSink([](const QString&) {});
    trace(1);
    const qsizetype lineLength = Logger::buffer().indexOf('\n') + 1;
    const auto linesLeft = [&] { return (Logger::BUFFER_LIMIT - Logger::buffer().size()) / lineLength; };

    double full = std::numeric_limits<double>::max();
    double empty = full;
    for (int round = 0; round < ROUNDS; ++round) {
        trace(std::max<qsizetype>(0, linesLeft() - BATCH));
        full = std::min(full, nanosecondsPerLine());
        trace(2);  // One line takes the buffer over its limit and the next one empties it.
        empty = std::min(empty, nanosecondsPerLine());
    }
    platform::setLogSink({});
    return {"Logger::ttrace, full buffer against empty", "ns", full, empty, 1.25};
}

const bool added = bench::add("logger", measure);

}  // namespace
