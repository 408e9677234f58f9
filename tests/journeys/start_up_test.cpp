#include <QDir>
#include <QFile>

#include "support/driver.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr auto SIMHEI = "/swf/mobile/fonts/SimHei.tmod";

class StartUp : public testing::Test {
protected:
    /// Lets the downloads end and the fonts load.
    static void finish(support::Driver& client) { client.play("wait \"100%\"\nsleep 500"); }

    QString dateSentFor(const QString& path) const {
        return sandbox.requests(path).last().headers.value("if-modified-since");
    }

    support::Sandbox sandbox{BUILD_DIR "/www"};
};

TEST_F(StartUp, FetchesTheTenFilesInOrderWithProgressAndHint) {
    sandbox.script(SIMHEI, {.body = QByteArray(1000, 'x'), .holdAfter = 500});
    support::Driver client(sandbox, {.environment = {{"LANGUAGE", "de"}}});
    client.play("wait progressBar/\"25%\"\nwait \"Grafiken werden geladen\"");
    sandbox.release(SIMHEI);
    finish(client);

    QStringList names;
    for (const auto& request : sandbox.requests())
        names.append(request.path.section('/', -1));
    EXPECT_THAT(names.mid(0, 11),
                ElementsAre("2.php", "get-translate-for-categories", "cities.db", "SimHei.tmod",
                            "ArialBlack.tmod", "MyriadPro.tmod", "smiles.tmod", "bottle02_champ.tmod",
                            "selvarin.tmod", "kissroom.tmod", "private.tmod"));
}

TEST_F(StartUp, GoesOnWithoutADamagedFontAndFetchesItAgainNextTime) {
    sandbox.script(SIMHEI,
                   {.body = "damaged", .headers = {{"Last-Modified", "Fri, 01 Jan 2100 00:00:00 GMT"}}});
    support::Driver client(sandbox);
    finish(client);
    EXPECT_THAT(client.log().toStdString(), HasSubstr("\"SimHei\" is damaged"));

    client.restart();
    finish(client);
    EXPECT_EQ(dateSentFor(SIMHEI), "");
    EXPECT_NE(dateSentFor("/swf/mobile/fonts/MyriadPro.tmod"), "");
}

}  // namespace
