/*
 * Checks the download screen from the splash that precedes it to the start screen that follows it.
 * Three of the four tests begin with startUp and call runDownloads, which polls until the fonts
 * are in; the first one builds its own stage, to look at the moment before the screen exists. What
 * a run leaves is read from static state, namely FontDecorator, AppConfig and the key-value store,
 * so the order of runs within a test matters.
 */
#include "screens/start/preloader_view.h"

#include "platform/storage/key_value_store.h"
#include "screen_test.h"
#include "screens/start/start_view.h"

namespace screens {
namespace {

using support::eventually;

constexpr auto SESSION = "/ajax/auth/2.php";

class Preloader : public ScreenTest {
protected:
    /// Runs a new download screen until its last font has loaded, and tells whether the first-download hint
    /// was visible at any moment in between.
    bool runDownloads() {
        viewContainer->removeChildren();
        preloader = viewContainer->add<PreloaderView>("PreloaderView", viewContainer);
        const auto hint = preloader->part<TextField>("progressBar.descr");
        // The font list is static and grows with each run, so the wait is for three more than now:
        // if it holds 3 fonts from a first run, the second one ends at 6.
        const auto fontsBefore = FontDecorator::fonts.size();
        bool hintShown = false;
        const bool done = eventually([&] {
            hintShown |= hint->visible();
            return FontDecorator::fonts.size() == fontsBefore + 3;
        });
        EXPECT_TRUE(done) << "The fonts did not load";
        return hintShown;
    }

    Ptr<StartView> startScreen() const {
        for (const auto& child : viewContainer->children()) {
            if (const auto screen = as<StartView>(child))
                return screen;
        }
        return nullptr;
    }

    Ptr<PreloaderView> preloader;
};

TEST_F(Preloader, TheLogoStaysWhereTheSplashPutIt) {
    // Holding the session reply keeps the splash up, so that its logo can be measured before the
    // download screen takes its place.
    sandbox.script(SESSION, {.hold = true});
    stage = make<Stage>(QSize(1280, 720));
    const auto root =
        stage->add<tirrasol>("root", StartUp{.makeFirstScreen = [this](const Ptr<Container>& c) {
                                 viewContainer = c;
                                 return make<PreloaderView>(c);
                             }});
    ASSERT_TRUE(eventually([this] { return !sandbox.requests(SESSION).isEmpty(); }));
    const QRectF splash = root->childByName("logo")->stageBounds();
    sandbox.release(SESSION);
    ASSERT_TRUE(eventually([this] { return viewContainer && !viewContainer->children().empty(); }));

    const auto screen = as<PreloaderView>(viewContainer->children().front());
    ASSERT_TRUE(screen);
    EXPECT_FALSE(root->childByName("logo"));
    EXPECT_EQ(screen->position(), QPointF());
    EXPECT_EQ(screen->childByName("logo")->stageBounds(), splash);
}

TEST_F(Preloader, AWarmCacheShowsNoHintAndAMissingFolderForgetsTheLanguage) {
    startUp();
    // Each run gets a fresh probe: the first, with no download folder, drops the language, the
    // second finds the folder and keeps it.
    KeyValueStore(AppConfig::APP_ID).set("lang", "de");
    EXPECT_TRUE(runDownloads()) << "first start";
    EXPECT_TRUE(KeyValueStore(AppConfig::APP_ID).get("lang").isAbsent());

    KeyValueStore(AppConfig::APP_ID).set("lang", "de");
    EXPECT_FALSE(runDownloads()) << "second start";
    EXPECT_EQ(KeyValueStore(AppConfig::APP_ID).get("lang"), Value("de"));
    EXPECT_EQ(preloader->part<TextField>("progressBar.label")->text(), "100%");
}

TEST_F(Preloader, AFontThatFailsGivesItsIndexToTheDeviceFont) {
    startUp();
    sandbox.script("/swf/mobile/fonts/SimHei.tmod", {.body = "no module"});
    FontDecorator::fonts.clear();
    runDownloads();
    // The device font fills the place of the failed SimHei. Without it Arial Black would move from
    // index 2 to 1, and getFont(2) would no longer find it.
    EXPECT_EQ(FontDecorator::fonts, QStringList({"Myriad Pro", DEVICE_FONT, "Arial Black"}));
    EXPECT_EQ(FontDecorator::getFont(2), "Arial Black");
    EXPECT_EQ(AppConfig::listFonts, QStringList({"Myriad Pro", "SimHei", "Arial Black"}));
}

TEST_F(Preloader, TheStartScreenFollowsTheFontsATenthOfASecondLaterWithoutASlide) {
    startUp();
    runDownloads();
    EXPECT_EQ(AppConfig::listFonts, QStringList({"Myriad Pro", "SimHei", "Arial Black"}));
    // 99 ms and then 1 ms more pin the delay to exactly 100 ms.
    Clock::advance(99ms);
    EXPECT_FALSE(startScreen());

    Clock::advance(1ms);
    const auto start = startScreen();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->position(), QPointF());
    frames();
    EXPECT_EQ(start->position(), QPointF());
    EXPECT_EQ(AppConfig::smiles_url, ListFileCache::cachedURL.value("smiles"));
    EXPECT_TRUE(preloader->parent());

    Clock::advance(500ms);
    frames();
    EXPECT_FALSE(preloader->parent());
    EXPECT_EQ(viewContainer->children(), std::vector<Ptr<Node>>{start});
}

}  // namespace
}  // namespace screens
