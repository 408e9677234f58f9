#include "core/log/logger.h"

#include <vector>

#include "platform/base/log.h"
#include "platform/base/value.h"
#include "platform/time/clock.h"

namespace core {
namespace {

// Kept oldest first and turned round only when read, so that a new line never moves the old ones.
QString keptText;
std::vector<qsizetype> lineStarts;

void keep(const QString& line) {
    if (keptText.size() > Logger::BUFFER_LIMIT) {
        keptText.resize(0);
        lineStarts.clear();
    }
    lineStarts.push_back(keptText.size());
    keptText.append(line).append(u"\r\n");
}

}  // namespace

void Logger::ttrace(const QString& text) {
    const std::chrono::duration<double> seconds = Clock::now();
    const QString line = Value(seconds.count()).toText() + ": " + text;
    writeLog(line);
    if (enabled)
        keep(line);
}

QString Logger::buffer() {
    QString text;
    text.reserve(keptText.size());
    qsizetype end = keptText.size();
    for (auto start = lineStarts.rbegin(); start != lineStarts.rend(); end = *start++)
        text.append(QStringView(keptText).sliced(*start, end - *start));
    return text;
}

}  // namespace core
