/*
 * Runs the message generator as a separate process over a temporary folder and judges it by its
 * complaint, its exit code and the files it leaves. The fixture lays down one message list and
 * four equal language files; the tests then change inputs and run a command again.
 */
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/storage/files.h"
#include "support/testing.h"

namespace platform {
namespace {

using testing::HasSubstr;

struct MessageGenerator : testing::Test {
    void SetUp() override {
        // The tests build on two things here: yes and yes_too share one wording, and no is
        // translated in none of the files below.
        put("messages.json", R"({"messages": {"yes": "Да", "yes_too": "Да", "no": "Нет"},
                                 "older": {"without": [], "texts": {}}})");
        for (const QString code : {"en", "cn", "pt", "de"})
            put(code + ".json", R"({"yes": "Yes"})");
    }

    void put(const QString& name, const QByteArray& content) { Files::write(folder.filePath(name), content); }

    /// What the tool complains about.
    std::string run(const QString& command) {
        QProcess tool;
        tool.start(BUILD_DIR "/tools/tirrasol-messages", {command, folder.path(), folder.filePath("out")});
        EXPECT_TRUE(tool.waitForFinished());
        const std::string complaint = tool.readAllStandardError().toStdString();
        // A complaint and exit code 1 must come together, so a silent failure or a noisy success
        // fails the test.
        EXPECT_EQ(tool.exitCode(), complaint.empty() ? 0 : 1);
        return complaint;
    }

    QTemporaryDir folder;
};

TEST_F(MessageGenerator, RefusesTranslationsThatDoNotFitTogether) {
    EXPECT_EQ(run("languages"), "");
    // The output is keyed by wording, so both names for Да become one entry, and the untranslated
    // Нет is left out.
    EXPECT_EQ(Files::read(folder.filePath("out/de.json")), R"({"msgs":{"Да":"Yes"}})");

    // Only the German file changes. Translating no there puts English at fault, since a message is
    // translated in all languages or in none.
    const std::pair<const char*, const char*> cases[] = {
        {R"({})", "de.json: yes is missing"},
        {R"({"yes": "Ja", "no": "Nein"})", "en.json: no is missing"},
        {R"({"yes": "Ja", "maybe": "Vielleicht"})", "de.json: there is no message maybe"},
        {R"({"yes": ""})", "de.json: the translation of yes is empty"},
        {R"({"yes": "Ja", "yes_too": "Doch"})", "de.json: yes and yes_too share"},
        {R"({"yes": )", "de.json"},
    };
    for (const auto& [german, complaint] : cases) {
        put("de.json", german);
        EXPECT_THAT(run("languages"), HasSubstr(complaint));
    }
}

TEST_F(MessageGenerator, RefusesCodeThatReadsAnUntranslatedMessage) {
    // yes_too passes because its wording is translated under yes, and the longer name nothing must
    // not be taken for no.
    put("out/a.cpp", "LangObjNew::trans(LangObjNew::yes_too); LangObjNew::nothing");
    EXPECT_EQ(run("check"), "");
    put("out/deep/b.h", "trans(LangObjNew::yes) + trans(LangObjNew::no)");
    EXPECT_THAT(run("check"), HasSubstr("b.h: no lacks a translation"));
    put("out/deep/b.h", "using Text = LangObjNew; trans(Text::no)");
    EXPECT_THAT(run("check"), HasSubstr("b.h: gives LangObjNew another name"));
}

TEST_F(MessageGenerator, ANewWordingLeavesTheHeaderAlone) {
    ASSERT_EQ(run("code"), "");
    const auto changed = [&](const char* name) { return QFileInfo(folder.filePath(name)).lastModified(); };
    const QDateTime before = changed("out/messages.h");
    put("messages.json", Files::read(folder.filePath("messages.json"))->replace("Нет", "Никак"));
    ASSERT_EQ(run("code"), "");
    // The names are unchanged, so the header must not even be rewritten: a new file time would
    // rebuild whatever includes it.
    EXPECT_EQ(changed("out/messages.h"), before);
    EXPECT_TRUE(Files::read(folder.filePath("out/messages.cpp"))->contains("Никак"));
}

}  // namespace
}  // namespace platform
