// The baseline of the start-up: an empty Qt window, with none of the client's code or libraries.

#include <QApplication>
#include <QWidget>

#include "paint_watch.h"

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    const bench::PaintWatch watch([] { return true; });
    QWidget window;
    window.setFixedSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    window.show();
    return QApplication::exec();
}
