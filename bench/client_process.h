// The client's process under the driver, as the benchmarks that drive it read its memory.
#pragma once

#include <QByteArray>

namespace bench {

/// A field of /proc/PID/status, in kibibytes.
double statusKiB(qint64 processId, const QByteArray& field);

/// The driver's process: the one child of this process that runs it.
qint64 driverProcess();

}  // namespace bench
