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

constexpr auto CHECK = "/ajax/auth/2.php";

class StartUpTest : public testing::Test {
protected:
    void SetUp() override {
        settings().webHost = "web.invalid";
        settings().videoHost = sandbox.setting("TIRRASOL_VIDEO_HOST");
        AppConfig::applySettings();
        Http::trustCertificates(sandbox.caCertificate());
    }

    void start(const support::Script& reply, QSize size = {800, 442}) {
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
    start({.hold = true}, {720, 1280});

    EXPECT_EQ(extensionSetUps, 1);
    EXPECT_DOUBLE_EQ(AppConfig::scaleFactor, 1.6);
    EXPECT_DOUBLE_EQ(AppConfig::bottomMargin, 86.4);
    const QImage background = root->part<Bitmap>("fon")->image();
    EXPECT_EQ(background.size(), QSize(1280, 720));
    EXPECT_FALSE(background.hasAlphaChannel());
    const auto logo = root->part<Bitmap>("logo");
    EXPECT_EQ(logo->position(),
              QPointF((1280 - logo->image().width()) / 2 + 43, (720 - logo->image().height()) / 2 - 16));
    for (const char* key : {"loginform2_mc", "private_bg"})
        EXPECT_FALSE(GraphicsCache::getBitmapData(key).isNull()) << key;
}

TEST_F(StartUpTest, APassedCheckOpensTheFirstScreen) {
    KeyValueStore(AppConfig::APP_ID).set("lang", "cn");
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
    for (const auto& [name, value] : expected)
        EXPECT_EQ(fields.value(name, "missing"), value) << name;
}

TEST_F(StartUpTest, AnyOtherOutcomeLeavesTheSplashAndSaysWhy) {
    const support::Script replies[] = {
        {.body = R"({"rezult":"false"})"}, {.body = "{}"}, {.body = "<html>"}, {.status = 503}};
    for (const auto& reply : replies) {
        log.lines.clear();
        start(reply);
        ASSERT_TRUE(support::eventually([&] { return log.lines.filter("Cannot start").size() == 1; }));
        Clock::advance(std::chrono::minutes(5));
        EXPECT_TRUE(showsSplash());
        EXPECT_EQ(screenCount(), 0);
    }
    EXPECT_EQ(sandbox.requests(CHECK).size(), std::ssize(replies));
}

TEST_F(StartUpTest, TheStoredLanguageHoldsOverTheSystems) {
    qputenv("LANGUAGE", "de_AT");
    qputenv("LC_ALL", "de_AT.UTF-8");
    const std::pair<Value, const char*> cases[] = {{{}, "de"}, {"ru", "ru"}, {"fr", "en"}, {"pt-BR", "en"}};
    for (const auto& [stored, lang] : cases) {
        KeyValueStore(AppConfig::APP_ID).set("lang", stored);
        start({.hold = true});
        EXPECT_EQ(AppConfig::lang, lang);
    }
}

}  // namespace
