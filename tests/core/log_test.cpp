/*
 * Compares, character for character, what the two loggers and cutForLog() produce. LogCapture
 * collects the lines written, while the console of MLogger and the buffer and enabled flag of
 * Logger are static state that the tests set or read directly. The clock is moved by hand, which
 * makes the time stamps predictable.
 */
#include "core/log/cut_for_log.h"
#include "core/log/logger.h"
#include "core/log/mlogger.h"
#include "platform/text/text_field.h"
#include "support/testing.h"

namespace core {
namespace {

using testing::ElementsAre;

TEST(MLogger, WritesAnyCallerAndMessageInTextFormAndFeedsTheConsoleOnlyWhileThereIsOne) {
    const support::LogCapture log;
    const auto console = make<TextField>();
    MLogger::log({}, "100%2");
    MLogger::visualConsole = console;
    MLogger::log(console, 7);
    MLogger::log("shop", Value());

    EXPECT_THAT(log.lines,
                ElementsAre("Tirrasol - null:100%2", "Tirrasol - TextField:7", "Tirrasol - shop:null"));
    EXPECT_EQ(console->text(), "v1.0:TextField : 7\nv1.0:shop : null\n");
}

TEST(Logger, StampsLinesAndKeepsThemNewestFirstWhileEnabled) {
    const support::LogCapture log;
    // The difference brings the clock to 120 s from wherever it stands.
    Clock::advance(120s - Clock::now());
    Logger::ttrace("a");
    Clock::advance(300ms);
    Logger::ttrace("b\r\nc");
    // Disabling stops the buffer alone: "d" still reaches the log.
    Logger::enabled = false;
    Logger::ttrace("d");

    EXPECT_THAT(log.lines, ElementsAre("120: a", "120.3: b\r\nc", "120.3: d"));
    EXPECT_EQ(Logger::buffer(), "120.3: b\r\nc\r\n120: a\r\n");
}

TEST(Logger, EmptiesTheBufferOnlyOnceItIsOverTheLimit) {
    const support::LogCapture log;
    Clock::advance(120s - Clock::now());
    // The stamp and line end take 7 characters, so this line fills the buffer to exactly
    // 1,024,000. That is not over the limit, so "a" adds its 8, and "b" then starts afresh.
    Logger::ttrace(QString(1'024'000 - QString("120: \r\n").size(), 'x'));
    Logger::ttrace("a");
    EXPECT_EQ(Logger::buffer().size(), 1'024'008);
    Logger::ttrace("b");
    EXPECT_EQ(Logger::buffer(), "120: b\r\n");
}

TEST(CutForLog, KeepsWhatFitsAndCutsTheRestNamingItsLength) {
    const QString fits(LOGGED_CHARACTERS, 'x');
    const QString shorter = fits.chopped(1);
    // This character takes two UTF-16 units, so a cut after 1,000 would split it; it is left out
    // whole.
    const QString pair = QString::fromUcs4(U"\U0001F600");
    const struct {
        QString text;
        QString logged;
    } cases[] = {
        {"", ""},
        {fits, fits},
        {fits + 'y', fits + "... (1001 characters)"},
        {shorter + pair, shorter + "... (1001 characters)"},
    };
    for (const auto& [text, logged] : cases)
        EXPECT_EQ(cutForLog(text), logged) << text.right(10);
}

}  // namespace
}  // namespace core
