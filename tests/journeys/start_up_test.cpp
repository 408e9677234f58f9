/*
 * Watches the downloads of a starting client: their order, the progress shown, and what becomes of
 * a damaged file. Each test makes its own client over the fixture's sandbox. The damage tests
 * start twice, because a bad copy must neither stop the first start nor be kept for the second.
 */
#include <QDir>
#include <QFile>

#include "support/driver.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr auto SIMHEI = "/swf/mobile/fonts/SimHei.tmod";
/// Later than any file of the sandbox, so that a request with this date always hears "not modified".
constexpr auto FUTURE = "Fri, 01 Jan 2100 00:00:00 GMT";

class StartUp : public testing::Test {
protected:
    /// Lets the downloads end and the fonts load.
    static void finish(support::Driver& client) { client.play("wait \"100%\"\nsleep 500"); }

    // Empty when the client asked without a date, as it does for a file of which it keeps no copy.
    // The path must have been requested before, since the last request is read.
    QString dateSentFor(const QString& path) const {
        return sandbox.requests(path).last().headers.value("if-modified-since");
    }

    static QString text(support::Driver& client, const QString& target) {
        return client.run("text " + target)["text"].toText();
    }

    support::Sandbox sandbox{BUILD_DIR "/www"};
};

TEST_F(StartUp, FetchesTheTenFilesInOrderWithProgressAndHint) {
    // The font is the third of ten files and stops halfway through its 1000 bytes: (2 + 0.5) / 10
    // gives the 25% awaited below.
    sandbox.script(SIMHEI, {.body = QByteArray(1000, 'x'), .holdAfter = 500});
    support::Driver client(sandbox, {.environment = {{"LANGUAGE", "de"}}});
    client.play("wait progressBar/\"25%\"\nwait \"Grafiken werden geladen\"");
    sandbox.release(SIMHEI);
    finish(client);

    QStringList names;
    for (const auto& request : sandbox.requests())
        names.append(request.path.section('/', -1));
    // Eleven names, because the session check comes before the ten files. Later requests are cut
    // off.
    EXPECT_THAT(names.mid(0, 11),
                ElementsAre("2.php", "get-translate-for-categories", "cities.db", "SimHei.tmod",
                            "ArialBlack.tmod", "MyriadPro.tmod", "smiles.tmod", "bottle02_champ.tmod",
                            "selvarin.tmod", "kissroom.tmod", "private.tmod"));
}

TEST_F(StartUp, GoesOnWithoutADamagedFontAndFetchesItAgainNextTime) {
    // If the client kept this date and sent it, the sandbox would answer "not modified" and the
    // damaged copy would stay for good.
    sandbox.script(SIMHEI, {.body = "damaged", .headers = {{"Last-Modified", FUTURE}}});
    support::Driver client(sandbox);
    finish(client);
    EXPECT_THAT(client.log().toStdString(), HasSubstr("\"SimHei\" is damaged"));

    client.restart();
    finish(client);
    EXPECT_EQ(dateSentFor(SIMHEI), "");
    // The counterpart: an intact font is asked for with its date.
    EXPECT_NE(dateSentFor("/swf/mobile/fonts/MyriadPro.tmod"), "");
}

/// A download that the sandbox sends damaged once; what makes the client read it; and a text that only a
/// whole copy shows.
struct Damage {
    const char* path;
    // Play steps that make the client read the file, since a download alone may not show the
    // damage.
    const char* use;
    const char* target;
    const char* whole;
};

TEST_F(StartUp, GoesOnWithADamagedLanguageFileOrCitiesDatabaseAndFetchesItWholeNextTime) {
    const Damage cases[] = {
        {"/translator/get-translate-for-categories", "wait login_btn", "login_btn", "Sign in"},
        {"/swf/mobile/cities.db", "tap register_btn\ntap country", "AndroidDialog", "Russia"},
    };
    for (const auto& [path, use, target, whole] : cases) {
        // Neither valid JSON nor a database, so one body serves both cases.
        sandbox.script(path, {.body = "{damaged", .headers = {{"Last-Modified", FUTURE}}});
        support::Driver client(sandbox);
        finish(client);
        client.play(use);
        EXPECT_THAT(text(client, target).toStdString(), Not(HasSubstr(whole))) << path;

        client.restart();
        finish(client);
        EXPECT_EQ(dateSentFor(path), "") << path;
        client.play(QString(use) + "\nwait " + target + "/\"" + whole + '"');
    }
}

}  // namespace
