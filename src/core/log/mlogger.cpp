/*
 * Writes each line to the log and, as long as the on-screen field exists, to that field too; the
 * weak reference does not keep it alive.
 */
#include "core/log/mlogger.h"

#include "platform/base/log.h"
#include "platform/text/text_field.h"

namespace core {

void MLogger::log(const Text& caller, const Text& message) {
    writeLog(QString("%1 - %2:%3").arg(TAG, caller.text, message.text));
    if (const auto console = visualConsole.lock()) {
        console->appendText(QString("v%1:%2 : %3\n").arg(VERSION, caller.text, message.text));
        console->scrollToEnd();
    }
}

}  // namespace core
