// The whole client against the sandbox, in a process of its own under the driver at 1920x1080: whether a
// screen at rest paints at all, what the lobby costs in memory against a bare window, and whether screens
// that come and go leave nodes or memory behind.
//
// Both the driver and the bare window run off screen here, so that the memory of a display connection is
// in neither of them.

#include <stdexcept>

#include <QProcess>

#include "bench.h"
#include "client_process.h"
#include "support/driver.h"
#include "support/sandbox.h"

namespace {

using bench::driverProcess;
using bench::statusKiB;

constexpr auto SIZE = QSize(1920, 1080);
constexpr int REST_MS = 2000;
constexpr int SCREEN_CHANGES = 200;
constexpr double MEMORY_TARGET = 2.5;
constexpr double GROWTH_ALLOWED_MIB = 2;

/// The screens that are looked at while at rest, each with how to reach it from the one before.
const std::pair<const char*, const char*> RESTING_SCREENS[] = {
    {"sign-in form", "wait login_field\nsleep 1000"},
    {"room types",
     "tap login_field\ntype player\ntap password_field\ntype bottle\ntap login_btn\n"
     "wait kiss_btn\ngone StartView\nsleep 1000"},
    {"room list", "tap kiss_btn\nwait touchListLeft/RoomListItemRenderer\ngone RoomTypeView\nsleep 1000"},
};
/// Two screen changes, from the room types to the room list and back.
constexpr auto THERE_AND_BACK =
    "tap kiss_btn\nwait RoomListView\ngone RoomTypeView\ntap back_btn\n"
    "wait kiss_btn\ngone RoomListView";

int statOf(support::Driver& client, const char* name) {
    const platform::Value reply = client.run("stats");
    return reply[name].toInt();
}

/// The bare window's peak memory, from a probe that reports it once it has painted.
double bareWindowPeakKiB() {
    QProcess probe;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    probe.setProcessEnvironment(environment);
    probe.start(BUILD_DIR "/bench/probes/bare-window-probe", {"--peak-memory"});
    if (!probe.waitForFinished(20'000))
        throw std::runtime_error("The bare window does not paint");
    const QByteArray line = probe.readAllStandardOutput().trimmed();
    if (!line.startsWith("painted "))
        throw std::runtime_error("The bare window gives no peak memory");
    return line.mid(8).toDouble();
}

struct Figures {
    /// Repaints while at rest, over all resting screens.
    int restingPaints = 0;
    double lobbyPeakKiB = 0;
    double barePeakKiB = 0;
    int nodesBefore = 0;
    int nodesAfter = 0;
    double memoryBeforeKiB = 0;
    double memoryAfterKiB = 0;
};

Figures measure() {
    const support::Sandbox sandbox(BUILD_DIR "/www");
    support::Driver client(sandbox, {.size = SIZE});
    Figures found;
    for (const auto& [name, way] : RESTING_SCREENS) {
        client.play(way);
        const int before = statOf(client, "paints");
        client.play(QString("sleep %1").arg(REST_MS));
        const int painted = statOf(client, "paints") - before;
        std::fprintf(stderr, "  %s at rest: %d paints in %d ms; peak memory so far %.1f MiB\n", name, painted,
                     REST_MS, statusKiB(driverProcess(), "VmHWM") / 1024);
        found.restingPaints += painted;
    }

    client.play("tap back_btn\nwait kiss_btn\ngone RoomListView\nsleep 500");
    const qint64 process = driverProcess();
    found.lobbyPeakKiB = statusKiB(process, "VmHWM");
    found.barePeakKiB = bareWindowPeakKiB();

    // One round first, so that whatever is kept for the next visit has been made.
    client.play(THERE_AND_BACK);
    client.play("sleep 500");
    found.nodesBefore = statOf(client, "nodes");
    found.memoryBeforeKiB = statusKiB(process, "VmRSS");
    for (int change = 0; change < SCREEN_CHANGES; change += 2)
        client.play(THERE_AND_BACK);
    client.play("sleep 500");
    found.nodesAfter = statOf(client, "nodes");
    found.memoryAfterKiB = statusKiB(process, "VmRSS");
    std::fprintf(
        stderr, "  %d screen changes: nodes %d before, %d after; VmRSS %.0f KiB before, %.0f KiB after\n",
        SCREEN_CHANGES, found.nodesBefore, found.nodesAfter, found.memoryBeforeKiB, found.memoryAfterKiB);
    return found;
}

const Figures& figures() {
    static const Figures found = measure();
    return found;
}

bench::Result restingPaints() {
    return {"Screens at rest, 2 s each of 3: paints + 1, against 1", "", double(figures().restingPaints + 1),
            1, 1};
}

bench::Result lobbyPeakMemory() {
    return {"Peak memory in the lobby, against a bare window", "MiB", figures().lobbyPeakKiB / 1024,
            figures().barePeakKiB / 1024, MEMORY_TARGET};
}

bench::Result nodesAfterChanges() {
    return {"200 screen changes: live nodes, against before", "", double(figures().nodesAfter),
            double(figures().nodesBefore), 1};
}

bench::Result memoryGrowth() {
    const double growth = (figures().memoryAfterKiB - figures().memoryBeforeKiB) / 1024;
    return {"200 screen changes: memory growth, against allowed", "MiB", growth, GROWTH_ALLOWED_MIB, 1};
}

constexpr auto GROUP = "journey";
const bool added = bench::add(GROUP, restingPaints) && bench::add(GROUP, lobbyPeakMemory) &&
                   bench::add(GROUP, nodesAfterChanges) && bench::add(GROUP, memoryGrowth);

}  // namespace
