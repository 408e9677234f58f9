/*
 * Takes its figures from Linux's /proc. A status file is searched line by line for one field, and
 * the driver is found by following the children of this process to the executable each one runs.
 * Both searches throw when nothing matches.
 */
#include "client_process.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace bench {

double statusKiB(qint64 processId, const QByteArray& field) {
    QFile status(QString("/proc/%1/status").arg(processId));
    if (!status.open(QIODevice::ReadOnly))
        throw std::runtime_error("The client's memory cannot be read");
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon keeps a longer field name from matching; "VmRSS:   1234 kB" yields 1234.
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').front().toDouble();
    }
    throw std::runtime_error("No " + field.toStdString() + " for the client");
}

qint64 driverProcess() {
    const auto own = QString::number(QCoreApplication::applicationPid());
    for (const QString& thread :
         QDir("/proc/" + own + "/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children("/proc/" + own + "/task/" + thread + "/children");
        // A thread can end between the listing and this read, so its entry is skipped.
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& child : children.readAll().split(' ')) {
            if (QFile::symLinkTarget("/proc/" + child.trimmed() + "/exe").endsWith("/tirrasol-drive"))
                return child.trimmed().toLongLong();
        }
    }
    throw std::runtime_error("The driver's process is not found");
}

}  // namespace bench
