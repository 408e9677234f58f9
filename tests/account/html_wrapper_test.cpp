// The social sign-in's window over a web view that the test drives by hand.

#include "account/social/html_wrapper.h"

#include "platform/symbols/library.h"
#include "support/stage_test.h"

namespace account {
namespace {

// Drives an HTMLWrapper through opening, closing, reopening and destruction, with a recording
// engine installed as the WebEngine so that whatever the window asks of its view can be read back
// from plain fields. A test opens a page, calls complete() on the view to end the load, and then
// compares the view's viewport, the stage's children and the two indicator counters. Loading and
// completion are separate steps, so the state between them can be checked too.
constexpr QRect INSET{80, 80, 640, 282};

/// Loads nothing; it notes what it is asked, and finishes a page when the test says so.
class RecordingView : public WebView {
public:
    void setStage(const Ptr<Stage>& stage) override { this->stage = stage; }
    void setViewport(std::optional<QRect> viewport) override { viewport_ = viewport; }
    std::optional<QRect> viewport() const override { return viewport_; }
    void setZoom(double zoom) override { this->zoom = zoom; }
    void loadURL(const QString& url) override { loads.append(url); }
    // The prefix keeps markup apart from addresses in the one list, so a blanked view shows up as
    // "html:" with nothing after it.
    void loadString(const QString& html) override { loads.append("html:" + html); }
    QString location() const override { return {}; }
    void assignFocus() override { ++focused; }
    void dispose() override { disposed = true; }

    void complete() { dispatch(Event::COMPLETE); }

    Weak<Stage> stage;
    QStringList loads;
    double zoom = 1;
    int focused = 0;
    bool disposed = false;

private:
    std::optional<QRect> viewport_;
};

class RecordingEngine : public WebEngine {
public:
    Ptr<WebView> createView() override {
        ++made;
        // The latest view is kept for the test to drive. With available false the request is still
        // counted, but the window gets null.
        view = available ? make<RecordingView>() : nullptr;
        return view;
    }

    bool available = true;
    int made = 0;
    Ptr<RecordingView> view;
};

class HTMLWrapperTest : public support::StageTest {
protected:
    HTMLWrapperTest() { WebEngine::install(&engine); }
    // The engine is a member and dies after this body has run, so the installed pointer is cleared
    // first.
    ~HTMLWrapperTest() override { WebEngine::install(nullptr); }

    Ptr<HTMLWrapper> window(std::optional<QRect> viewport = INSET, double scale = 1) {
        return make<HTMLWrapper>(stage, viewport, scale,
                                 HTMLWrapper::BusyIndicator{.show = {owner, [this] { ++shows; }},
                                                            .hide = {owner, [this] { ++hides; }}});
    }

    Ptr<Node> closeButton() const { return stage->childByName("close_btn"); }

    RecordingEngine engine;
    int shows = 0, hides = 0;
};

TEST_F(HTMLWrapperTest, ShowsThePageOnceLoadedWithTheCloseButtonOnItsTopRightCorner) {
    const double side = Library::create("close_mc")->height();
    // The button's left edge is the viewport's right edge, 80 + 640 = 720, and its bottom edge is
    // the viewport's top, so its y is 80 less its height. Scale 2 doubles the button and therefore
    // that offset, but leaves the viewport as given.
    const std::tuple<std::optional<QRect>, double, QRect, QRectF> cases[] = {
        {INSET, 1, INSET, {720, 80 - side, side, side}},
        {INSET, 2, INSET, {720, 80 - 2 * side, 2 * side, 2 * side}},
        // Over the whole stage the button stands above it, out of sight.
        {std::nullopt, 1, {0, 0, 800, 442}, {800, -side, side, side}},
    };
    for (const auto& [viewport, scale, shown, button] : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << scale << (viewport ? " inset" : " whole stage"));
        shows = hides = 0;
        const auto html = window(viewport, scale);
        html->open("https://network.invalid/authorize");
        const Ptr<RecordingView> view = engine.view;
        EXPECT_EQ(view->stage.lock(), stage);
        EXPECT_EQ(view->zoom, scale) << "the page is enlarged with the game";
        EXPECT_EQ(view->loads, QStringList{"https://network.invalid/authorize"});
        EXPECT_EQ(shows, 1);
        // An empty viewport has two meanings: given to the window it asks for the whole stage,
        // here 800 by 442, while on the view it means hidden.
        EXPECT_FALSE(view->viewport()) << "hidden until the page has loaded";
        EXPECT_FALSE(closeButton());

        view->complete();
        EXPECT_EQ(view->viewport(), shown);
        const Ptr<Node> made = closeButton();
        ASSERT_TRUE(made);
        EXPECT_EQ(made->stageBounds(), button);
        EXPECT_EQ(stage->children().back(), made);
        EXPECT_EQ(hides, 1);

        // A page reached inside the view hides the indicator again, and brings the same button to the top.
        stage->add<Container>("cover");
        view->complete();
        EXPECT_EQ(closeButton(), made);
        EXPECT_EQ(stage->children().back(), made);
        EXPECT_EQ(hides, 2);
        // The cases share one stage, so each leaves it empty; a button left over would fail the
        // next case's check that none exists before completion.
        html->close();
        stage->removeChildren();
    }
}

TEST_F(HTMLWrapperTest, AClosedWindowStaysHiddenAndBlankUntilAProviderOpensItAgain) {
    const auto html = window();
    html->open("https://network.invalid/authorize");
    const Ptr<RecordingView> view = engine.view;
    view->complete();

    html->close();
    EXPECT_FALSE(view->viewport());
    EXPECT_EQ(view->loads.last(), "html:");
    EXPECT_FALSE(closeButton());
    const auto onStage = stage->children();
    html->close();
    EXPECT_EQ(view->loads.mid(1), (QStringList{"html:", "html:"}));
    EXPECT_EQ(stage->children(), onStage);

    // The completion of the blank page, or of a page opened while closed, shows nothing.
    view->complete();
    html->open("https://network.invalid/again");
    view->complete();
    EXPECT_FALSE(view->viewport());
    EXPECT_FALSE(closeButton());
    // Each open() shows the indicator, even on a closed window, which makes 2. Neither close() nor
    // a completion while closed hides it, so hides keeps the 1 from the first page.
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(hides, 1);

    html->setIsClosed(false);
    view->complete();
    EXPECT_EQ(view->viewport(), INSET);
    EXPECT_TRUE(closeButton());
    EXPECT_EQ(hides, 2);
}

TEST_F(HTMLWrapperTest, TheCloseButtonSendsClosingAndThenCloses) {
    const auto html = window();
    html->open("https://network.invalid/authorize");
    engine.view->complete();
    std::optional<QRect> shownWhenClosing;
    int closings = 0;
    html->htmlwrapper()->on(IHTMLWrapper::CLOSING, owner, [&] {
        ++closings;
        // Read inside the handler, because the viewport is gone once the tap returns. INSET here
        // shows that CLOSING is sent while the page is still visible.
        shownWhenClosing = engine.view->viewport();
    });

    tap(closeButton());
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(shownWhenClosing, INSET);
    EXPECT_FALSE(engine.view->viewport());
    EXPECT_EQ(engine.view->loads.last(), "html:");
    EXPECT_FALSE(closeButton());
}

TEST_F(HTMLWrapperTest, LoadsTheWebEngineOnlyWhenAPageIsWanted) {
    // The start screen shows its busy indicator through a window at every password sign-in.
    const auto html = window();
    html->showPreloader();
    html->hidePreloader();
    html->close();
    html->setFocus();
    EXPECT_EQ(std::pair(shows, hides), std::pair(1, 1));
    EXPECT_EQ(engine.made, 0);

    const Ptr<WebView> view = html->webView();
    EXPECT_EQ(html->webView(), view);
    EXPECT_EQ(engine.made, 1);
    html->setFocus();
    EXPECT_EQ(engine.view->focused, 1);

    // The window hears each completion before a provider does.
    std::optional<QRect> shownToProvider;
    view->on(Event::COMPLETE, owner, [&] { shownToProvider = view->viewport(); });
    engine.view->complete();
    EXPECT_EQ(shownToProvider, INSET);

    const auto bare = make<HTMLWrapper>(stage);
    bare->showPreloader();
    bare->hidePreloader();
    // These are still the first window's counts, one hide from hidePreloader() and one from the
    // completed page. The bare window was given no callbacks, so its calls add nothing.
    EXPECT_EQ(std::pair(shows, hides), std::pair(1, 2));
}

TEST_F(HTMLWrapperTest, WithoutAWebViewNothingOpensAndNoIndicatorIsLeftBehind) {
    engine.available = false;
    const auto html = window();
    html->open("https://network.invalid/authorize");
    html->close();
    EXPECT_FALSE(html->webView());
    // Both open() and webView() want a view, yet the engine is asked once: a refusal is
    // remembered.
    EXPECT_EQ(engine.made, 1);
    EXPECT_EQ(shows, 0);
}

TEST_F(HTMLWrapperTest, DestroyLetsGoOfTheViewTheButtonAndTheCallbacks) {
    const auto html = window();
    html->open("https://network.invalid/authorize");
    const Ptr<RecordingView> view = engine.view;
    view->complete();

    html->destroy();
    EXPECT_TRUE(view->disposed);
    // The fixture still holds the stage, so an empty reference means that the window took the view
    // off it, not that the stage died.
    EXPECT_FALSE(view->stage.lock());
    EXPECT_FALSE(view->viewport());
    EXPECT_FALSE(closeButton());
    view->complete();
    html->showPreloader();
    EXPECT_EQ(std::pair(shows, hides), std::pair(1, 1));
    EXPECT_FALSE(view->viewport());
}

}  // namespace
}  // namespace account
