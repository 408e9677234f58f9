// The baseline of the start-up: an empty Qt window, with none of the client's code or libraries. With the
// argument --peak-memory it adds to its line the most memory that it has held, in kibibytes.

#include <QApplication>
#include <QFile>
#include <QWidget>

#include "paint_watch.h"

namespace {

std::string peakMemoryKiB() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return "unknown";
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toStdString();
    }
    return "unknown";
}

}  // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    const bool peakMemory = argc > 1 && QByteArray(argv[1]) == "--peak-memory";
    const bench::PaintWatch watch([] { return true; },
                                  peakMemory ? peakMemoryKiB : std::function<std::string()>());
    QWidget window;
    window.setFixedSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    window.show();
    return QApplication::exec();
}
