/*
 * Starts the whole program root on a stage and follows it from the splash to the first screen, or
 * to a logged reason why it stays on the splash. The fixture's start() scripts the reply to the
 * session check, then builds the root, which sends that check. The two callbacks handed over in
 * StartUp count the extension set-ups and note the language file at the moment the first screen is
 * made. Settings are applied in SetUp(), before any root exists.
 */
#include <cmath>

#include "core/config/app_config.h"
#include "core/main/graphics_cache.h"
#include "core/main/tirrasol.h"
#include "core/settings.h"
#include "platform/display/stage.h"
#include "platform/net/http.h"
#include "platform/storage/key_value_store.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace {

using namespace core;
using testing::HasSubstr;

constexpr auto CHECK = "/ajax/auth/2.php";

class StartUpTest : public testing::Test {
protected:
    void SetUp() override {
        // Names under .invalid are reserved and resolve nowhere, so a check that reaches the
        // sandbox did not go to webHost.
        settings().webHost = "web.invalid";
        settings().videoHost = sandbox.setting("TIRRASOL_VIDEO_HOST");
        AppConfig::applySettings();
        Http::trustCertificates(sandbox.caCertificate());
    }

    void start(const support::Script& reply, QSize size = {800, 442}) {
        // The reply has to be in place before the root is added below, since that sends the check.
        sandbox.script(CHECK, reply);
        stage = make<Stage>(size);
        const auto makeFirstScreen = [this](const Ptr<Container>&) {
            languageFile = AppConfig::config_lang_file;
            return make<Container>();
        };
        root = stage->add<tirrasol>("root", StartUp{[this] { ++extensionSetUps; }, makeFirstScreen});
    }

    bool showsSplash() const { return root->childByName("fon") && root->childByName("logo"); }
    int screenCount() const { return root->part("viewContainer")->childCount(); }

    support::Sandbox sandbox;
    support::LogCapture log;
    Ptr<Stage> stage;
    Ptr<tirrasol> root;
    int extensionSetUps = 0;
    /// As the first screen found it.
    QString languageFile;
};

TEST_F(StartUpTest, LaysTheSplashOutInLandscape) {
    struct Case {
        QSize stage, screen;
        double scaleFactor, bottomMargin;
        QPoint logoOffset;
    };
    // The scale is the smaller of width / 800 and height / 442, after a portrait stage is turned:
    // 1280 / 800 = 1.6 against 720 / 442 = 1.63. The margin is 54 * 1.6 = 86.4, and the logo
    // offset 27 * 1.6 = 43.2 is cut to 43.
    const Case cases[] = {{{720, 1280}, {1280, 720}, 1.6, 86.4, {43, 16}},
                          {{1920, 1080}, {1920, 1080}, 2.4, 129.6, {64, 24}},
                          {{800, 442}, {800, 442}, 1, 54, {27, 10}}};
    for (const Case& c : cases) {
        // The static margin holds the scaled value after a start, so each case has to begin from
        // 54 again.
        AppConfig::bottomMargin = 54;
        // The reply is held back, so the check cannot end and take the splash away while it is
        // measured.
        start({.hold = true}, c.stage);
        EXPECT_DOUBLE_EQ(AppConfig::scaleFactor, c.scaleFactor) << c.stage.width();
        EXPECT_DOUBLE_EQ(AppConfig::bottomMargin, c.bottomMargin) << c.stage.width();
        const QImage background = root->part<Bitmap>("fon")->image();
        EXPECT_EQ(background.size(), c.screen);
        EXPECT_FALSE(background.hasAlphaChannel());
        const auto logo = root->part<Bitmap>("logo");
        EXPECT_EQ(logo->position(),
                  QPointF(std::floor((c.screen.width() - logo->image().width()) / 2.0) + c.logoOffset.x(),
                          std::floor((c.screen.height() - logo->image().height()) / 2.0) - c.logoOffset.y()))
            << c.stage.width();
    }
    EXPECT_EQ(extensionSetUps, std::ssize(cases));
    for (const char* key : {"loginform2_mc", "private_bg"})
        EXPECT_FALSE(GraphicsCache::getBitmapData(key).isNull()) << key;
}

TEST_F(StartUpTest, APassedCheckOpensTheFirstScreen) {
    KeyValueStore(AppConfig::APP_ID).set("lang", "cn");
    // Both the boolean and the text form of true pass. The second reply names no outer_lang_file,
    // and the value from the first has to survive it.
    for (const char* reply :
         {R"({"rezult":true,"flashvars":{"outer_lang_file":"/lang"}})", R"({"rezult":"true"})"}) {
        start({.body = reply});
        ASSERT_TRUE(support::eventually([&] { return screenCount() == 1; })) << reply;
        EXPECT_EQ(root->childCount(), 1);
        EXPECT_EQ(AppConfig::outer_lang_file, "/lang");
    }
    EXPECT_EQ(languageFile,
              "https://web.invalid/translator/get-translate-for-categories"
              "?categories=app,weapons,config,application&merge=1&lang=cn&asLoad=1");
    const auto fields = sandbox.requests(CHECK).first().parameters;
    const std::pair<const char*, const char*> expected[] = {
        {"login", ""}, {"site_session_id", ""}, {"affiliat", "android"}, {"lng", "cn"}};
    // The default tells a field that was not sent from one sent empty, as login and
    // site_session_id are.
    for (const auto& [name, value] : expected)
        EXPECT_EQ(fields.value(name, "missing"), value) << name;
}

TEST_F(StartUpTest, AnyOtherOutcomeLeavesTheSplashAndSaysWhy) {
    const std::pair<support::Script, const char*> replies[] = {
        {{.body = R"({"rezult":"false","error_code":4})"}, "rezult false, error_code 4"},
        {{.body = "{}"}, "refused"},
        {{.body = "<html>"}, "unreadable"},
        {{.status = 503}, "503"}};
    for (const auto& [reply, reason] : replies) {
        log.lines.clear();
        start(reply);
        ASSERT_TRUE(support::eventually([&] { return log.lines.filter("Cannot start").size() == 1; }));
        EXPECT_THAT(log.lines.filter("Cannot start").first().toStdString(), HasSubstr(reason));
        // Five minutes on the clock would bring out a delayed retry; the request count at the end
        // shows one check per start.
        Clock::advance(std::chrono::minutes(5));
        EXPECT_TRUE(showsSplash());
        EXPECT_EQ(screenCount(), 0);
    }
    EXPECT_EQ(sandbox.requests(CHECK).size(), std::ssize(replies));
}

TEST_F(StartUpTest, TheStoredLanguageHoldsOverTheSystems) {
    qputenv("LANGUAGE", "de_AT");
    qputenv("LC_ALL", "de_AT.UTF-8");
    // A null in the store lets the system's de through. A stored language that is not supported
    // gives en rather than de, and pt-BR is not shortened to pt.
    const std::pair<Value, const char*> cases[] = {{{}, "de"}, {"ru", "ru"}, {"fr", "en"}, {"pt-BR", "en"}};
    for (const auto& [stored, lang] : cases) {
        KeyValueStore(AppConfig::APP_ID).set("lang", stored);
        start({.hold = true});
        EXPECT_EQ(AppConfig::lang, lang);
    }
}

}  // namespace
