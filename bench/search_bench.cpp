// The peeping screen against a search reply of many thousand players, in the whole client under the driver
// at 1920x1080: its peak memory, how long the client is busy with the reply, and whether the next tap is
// answered at once.

#include <map>
#include <stdexcept>

#include <QElapsedTimer>
#include <QThread>

#include "bench.h"
#include "client_process.h"
#include "support/driver.h"
#include "support/sandbox.h"

namespace {

constexpr auto SIZE = QSize(1920, 1080);
constexpr auto SEARCH = "/ajax/common/";
constexpr int MANY = 20'000;
constexpr int MOST = 100'000;
constexpr double PEAK_TARGET_MIB = 200;
/// How long the client may be busy with the reply before it answers again.
constexpr double BUSY_MS = 1000;
/// At once: within a frame.
constexpr double FRAME_MS = 1000.0 / 60;
constexpr int GIVE_UP_MS = 300'000;

/// Players without a field, as a hostile server might send them: about ten bytes each.
QByteArray emptyPlayers(int count) {
    QByteArray users;
    users.reserve(qsizetype(count) * 12);
    for (int i = 0; i < count; ++i)
        users += (i ? ",\"" : "\"") + QByteArray::number(100'000 + i) + "\":{}";
    return R"({"result":true,"users":{)" + users + "}}";
}

struct Figures {
    double peakMiB = 0;
    double readMs = 0;
    double answerMs = 0;
};

/// Signs in, opens the peeping screen on a reply of `players`, and taps once the screen has read it.
Figures measure(int players) {
    const support::Sandbox sandbox(BUILD_DIR "/www");
    support::Driver client(sandbox, {.size = SIZE});
    client.play(
        "wait login_field\ntap login_field\ntype vip\ntap password_field\ntype bottle\ntap login_btn\n"
        "wait kiss_btn\nsleep 500");
    sandbox.script(SEARCH, {.body = emptyPlayers(players)});

    Figures found;
    QElapsedTimer clock;
    clock.start();
    client.play("tap spy_btn");
    // The screen logs the reply before it shows it, or refuses it as too much to read; the next command is
    // answered once it is done.
    while (!client.log().contains("Player search reply")) {
        if (clock.elapsed() > GIVE_UP_MS)
            throw std::runtime_error("The reply is not read");
        QThread::msleep(10);
    }
    client.run("stats");
    found.readMs = double(clock.nsecsElapsed()) / 1e6;
    // Once the screen has slid in, for which a tap waits.
    client.play("sleep 1000");
    found.answerMs = bench::nanosecondsOf([&] { client.play("tap inputSearchByNick"); }) / 1e6;
    found.peakMiB = bench::statusKiB(bench::driverProcess(), "VmHWM") / 1024;
    std::fprintf(stderr,
                 "  %d players: read in %.0f ms, the next tap answered in %.1f ms, peak %.1f MiB, %d nodes\n",
                 players, found.readMs, found.answerMs, found.peakMiB, client.run("stats")["nodes"].toInt());
    return found;
}

const Figures& figuresFor(int players) {
    static std::map<int, Figures> found;
    if (!found.contains(players))
        found[players] = measure(players);
    return found[players];
}

bench::Result peakMemory(int players) {
    return {"Peak memory with " + std::to_string(players) + " players, against the most allowed", "MiB",
            figuresFor(players).peakMiB, PEAK_TARGET_MIB, 1};
}

bench::Result readTime(int players) {
    return {std::to_string(players) + " players: reply read and shown, against a second", "ms",
            figuresFor(players).readMs, BUSY_MS, 1};
}

bench::Result answerTime(int players) {
    return {std::to_string(players) + " players: the next tap answered, against a frame", "ms",
            figuresFor(players).answerMs, FRAME_MS, 1};
}

constexpr auto GROUP = "search";
const bool added =
    bench::add(GROUP, [] { return peakMemory(MANY); }) && bench::add(GROUP, [] { return readTime(MANY); }) &&
    bench::add(GROUP, [] { return answerTime(MANY); }) &&
    bench::add(GROUP, [] { return peakMemory(MOST); }) && bench::add(GROUP, [] { return readTime(MOST); }) &&
    bench::add(GROUP, [] { return answerTime(MOST); });

}  // namespace
