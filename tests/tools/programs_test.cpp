// The real tirrasol and tirrasol-drive: flags, settings and exit statuses.

#include <QFileInfo>

#include <sys/stat.h>

#include "support/driver.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace {

using support::Environment;
using testing::HasSubstr;

struct Outcome {
    int status = 0;
    std::string out;
    std::string error;
};

// Returns without waiting. A caller may write input at once, since QProcess holds it until the
// program runs.
void start(QProcess& process, const QString& program, const QStringList& flags, const Environment& settings) {
    process.setProcessEnvironment(support::isolatedEnvironment(settings));
    process.start(BUILD_DIR "/bin/" + program, flags);
}

// The exit code means something only after a normal exit, so a crash is checked for apart from it.
Outcome finish(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return {process.exitCode(), process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

// Closing the channel after the write gives the program an end of input once all the bytes are
// through; a driver would otherwise wait for more commands.
Outcome execute(const QString& program, const QStringList& flags, const Environment& settings = {},
                const QByteArray& input = {}) {
    QProcess process;
    start(process, program, flags, settings);
    process.write(input);
    process.closeWriteChannel();
    return finish(process);
}

// A refusal has status 2, apart from the 1 of a driver whose command failed. It prints nothing to
// standard output and exactly one line to standard error. That line names the flag or setting but
// never repeats its value, for which "s3cret" in the inputs is the marker.
void expectRefusal(const Outcome& outcome, const std::string& naming) {
    EXPECT_EQ(outcome.status, 2) << naming;
    EXPECT_EQ(outcome.out, "");
    EXPECT_THAT(outcome.error, HasSubstr(naming));
    EXPECT_EQ(std::ranges::count(outcome.error, '\n'), 1) << outcome.error;
    EXPECT_THAT(outcome.error, testing::Not(HasSubstr("s3cret")));
}

// The mask drops the file type but keeps the sticky bit, which a mask of 0777 would lose.
mode_t modeOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(stat(qPrintable(path), &status), 0) << path.toStdString();
    return status.st_mode & 07777;
}

TEST(Programs, HelpAndVersionNeedNeitherDisplayNorSettings) {
    // The camera setting is one that a normal start refuses, so the flag has to be answered before
    // the settings are checked.
    const Outcome help = execute("tirrasol", {"--help"}, {{"TIRRASOL_CAMERA", "?"}});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("--size WxH"));
    EXPECT_THAT(execute("tirrasol", {"--version"}).out, testing::MatchesRegex("tirrasol [0-9.]+\n"));
}

TEST(Programs, ABadFlagOrDisplayEndsWithOneLine) {
    // In turn: no height, a width of zero, a height too large for an int, and one number too many.
    for (const char* size : {"800", "0x442", "800x99999999999", "800x442x1"})
        expectRefusal(execute("tirrasol", {"--size", size}), "--size");
    expectRefusal(execute("tirrasol-drive", {"--size"}), "--size");
    expectRefusal(execute("tirrasol", {"--key=s3cret"}), "--key");
    expectRefusal(execute("tirrasol", {}), "no display");
    expectRefusal(execute("tirrasol", {}, {{"DISPLAY", ":64999"}}), "cannot open the display");
}

TEST(Programs, ABadSettingIsNamedButNotQuoted) {
    // Among the cases are a port one past the highest, 65535, an empty host, which is refused and
    // not taken as unset, and a data folder below /dev/null, where no folder can be made.
    const std::pair<const char*, const char*> cases[] = {{"TIRRASOL_WEB_HOST", "https://s3cret"},
                                                         {"TIRRASOL_VIDEO_HOST", "s3cret:65536"},
                                                         {"TIRRASOL_PHOTO_HOST", ""},
                                                         {"TIRRASOL_BILLING_HOST", "me:s3cret@host"},
                                                         {"TIRRASOL_CAMERA", "s3cret"},
                                                         {"TIRRASOL_MODULE_KEY", "s3cretAA"},
                                                         {"TIRRASOL_BILLING_KEY", "s3cret!"},
                                                         {"TIRRASOL_CA_FILE", "/s3cret"},
                                                         {"TIRRASOL_CA_FILE", SOURCE_DIR "/check"},
                                                         {"TIRRASOL_DATA_DIR", "/dev/null/s3cret"},
                                                         {"TIRRASOL_PROBE_URL", "file:///s3cret"},
                                                         {"TIRRASOL_HTTP_IDLE_LIMIT", "0"},
                                                         {"TIRRASOL_HTTP_IDLE_LIMIT", "s3cret"}};
    // The off-screen platform rules out a refusal for want of a display, so the setting is the
    // only thing to complain about.
    for (const auto& [name, value] : cases)
        expectRefusal(execute("tirrasol", {}, {{name, value}, {"QT_QPA_PLATFORM", "offscreen"}}), name);
}

TEST(Programs, ASignalEndsThemCleanly) {
    for (const char* program : {"tirrasol", "tirrasol-drive"}) {
        const QTemporaryDir folder;
        const QString data = folder.filePath("data");
        QProcess process;
        start(process, program, {}, {{"QT_QPA_PLATFORM", "offscreen"}, {"TIRRASOL_DATA_DIR", data}});
        // The data folder is the sign that the start is well under way. A signal that came before
        // the program handles it would end the process abnormally, and `finish` would reject that.
        ASSERT_TRUE(support::eventually([&] { return QFileInfo::exists(data); }));
        process.terminate();
        const Outcome outcome = finish(process);
        EXPECT_EQ(outcome.status, 0) << program << outcome.error;
    }
}

TEST(Programs, KeepTheDataFolderPrivateAndRefuseOneThatOthersCanWrite) {
    const QTemporaryDir home;
    // The folder named by the setting, and the standard one.
    const std::pair<Environment, QString> folders[] = {
        {{{"TIRRASOL_DATA_DIR", home.filePath("data")}}, home.filePath("data")},
        {{{"XDG_DATA_HOME", home.filePath("share")}}, home.filePath("share/tirrasol")},
    };
    // Takes a copy of each entry, because the list is const and the platform is added to the
    // settings.
    for (auto [settings, data] : folders) {
        settings.insert("QT_QPA_PLATFORM", "offscreen");
        // The first run creates the folder, and it must do so with access for the owner alone.
        EXPECT_EQ(execute("tirrasol-drive", {}, settings, "sleep 0").status, 0);
        EXPECT_EQ(modeOf(data), 0700u) << data.toStdString();
        // Others may read it, which is the user's choice: it is used and left so.
        chmod(qPrintable(data), 0755);
        EXPECT_EQ(execute("tirrasol-drive", {}, settings, "sleep 0").status, 0);
        EXPECT_EQ(modeOf(data), 0755u);

        // Write access for the group, for others, and for all with the sticky bit: each alone is
        // reason enough to refuse, and the sticky bit excuses nothing.
        for (const mode_t mode : {0775, 0757, 01777}) {
            for (const char* program : {"tirrasol", "tirrasol-drive"}) {
                chmod(qPrintable(data), mode);
                expectRefusal(execute(program, {}, settings), "other users");
                // The refusal must not mend the folder either: its mode stays as it was found.
                EXPECT_EQ(modeOf(data), mode) << program;
            }
        }
    }
}

TEST(Programs, TheDriverAnswersEachCommandAndGoesOnAfterAFailure) {
    // Four lines give two replies, as the comment and the blank line get none. The last line runs
    // without a line break at its end, and its success doesn't clear the failure before it, so the
    // status is 1.
    const Outcome outcome = execute("tirrasol-drive", {}, {}, "# comment\n\njump\nsleep 0");
    EXPECT_EQ(outcome.out, "{\"ok\":false,\"error\":\"unknown command: jump\"}\n{\"ok\":true}\n");
    EXPECT_EQ(outcome.status, 1);
}

TEST(Programs, NoHeavyLibraryIsLoadedAtStartUp) {
    const support::Sandbox sandbox(BUILD_DIR "/www");
    // The dynamic linker then names each library that it loads, also those loaded on demand.
    support::Driver driver(sandbox, {.environment = {{"LD_DEBUG", "files"}}});
    // The login field shows that the client has finished its start, so the log covers all that was
    // loaded on the way.
    driver.play("wait login_field");
    driver.stop();

    const QString log = driver.log();
    // Proves that the linker's lines did reach the log; with an empty log the checks below would
    // pass for nothing.
    EXPECT_TRUE(log.contains("file=libQt6Gui"));
    for (const QString library : {"Qt6WebEngine", "Qt6Multimedia", "avcodec", "jxrglue"})
        EXPECT_FALSE(log.contains("lib" + library)) << library;
}

TEST(Programs, TheDriverShowsARealWindowThatRestsWhileNothingChanges) {
    const support::Sandbox sandbox;
    sandbox.script("/ajax/auth/2.php", {.status = 503});  // Keeps the client on its splash.
    support::Driver driver(sandbox, {.size = {640, 360}});
    const QString shot = driver.dataFolder() + "/shot.png";
    driver.play("wait logo\nshot " + shot);
    EXPECT_EQ(QImage(shot).size(), QSize(640, 360));

    // A count above zero shows that painting is counted at all. Five seconds of the client's time
    // must then add nothing to it.
    const int paints = driver.run("stats")["paints"].toInt();
    EXPECT_GT(paints, 0);
    driver.play("advance 5000");
    EXPECT_EQ(driver.run("stats")["paints"].toInt(), paints);
    EXPECT_EQ(driver.stop(), 0) << driver.log();

    // The same driver now ends with 1: a failed command both throws in the test and marks the exit
    // status of the client.
    driver.restart();
    EXPECT_THROW(driver.play("jump"), std::runtime_error);
    EXPECT_EQ(driver.stop(), 1);
}

}  // namespace
