/*
 * Tests the panel at the top of a screen: which parts it shows, how it is laid out, where its
 * buttons lead and how it takes the balance from the server. showPanel puts a fresh PanelScreen
 * into the container, and a signed-in panel with a balance asks for it by itself. Session and
 * server script therefore have to be set before showPanel, and the tests then wait for the success
 * event or a log line.
 */
#include "screens/base/panel_view.h"

#include "screen_test.h"
#include "screens/base/base_view.h"

namespace screens {
namespace {

using testing::ElementsAre;

constexpr auto BALANCE_PATH = "/mobile-api/balance";

struct PanelScreen : BaseView {
    static constexpr auto VIEW_NAME = "PanelScreen";

    using BaseView::addPanelView;
    using BaseView::BaseView;
};

class Panel : public ScreenTest {
protected:
    Ptr<PanelView> showPanel(const QString& view, const QString& title = "Title") {
        // The former screen goes first, so one test can show several panels in turn.
        viewContainer->removeChildren();
        const auto screen = show<PanelScreen>();
        screen->addPanelView(title, view);
        return screen->panelView;
    }

    // A session id is what makes the panel treat the user as signed in, and the same 42 comes back
    // as the userid of the balance request.
    static void signIn() { AppConfig::site_session_id = "42"; }
    static QString textOf(const Ptr<PanelView>& panel, const QString& path) {
        return panel->part<TextField>(path)->text();
    }
};

TEST_F(Panel, ShowsWhatSuitsItsScreen) {
    startUp();
    auto panel = showPanel(views::ROOM_TYPE);
    EXPECT_EQ(textOf(panel, "back_btn.label"), "Title");
    EXPECT_FALSE(panel->childByName("buttonGroup")) << "nobody is signed in";
    panel->getBalance();

    signIn();
    panel = showPanel(views::REGISTER);
    EXPECT_EQ(panel->childCount(), 2);
    EXPECT_NEAR(centerOf(panel->part<Node>("title")).x(), 400, 1);

    sandbox.script(BALANCE_PATH, {.body = R"({"error":{"code":0},"balance":5})"});
    panel = showPanel(views::GAME);
    panel->setTitle("Room 7");
    // On the game screen neither the title passed in nor the one set later reaches the back
    // button.
    EXPECT_EQ(textOf(panel, "back_btn.label"), "Back");
    EXPECT_EQ(textOf(panel, "buttonGroup.charge_btn.label"), "top up");
    EXPECT_EQ(textOf(panel, "buttonGroup.vip_btn.label"), "VIP");
    waitFor(panel, PanelView::RESULT_GETBALANCE);
    const auto requests = sandbox.requests(BALANCE_PATH);
    // The list covers the whole test, so a single request also proves that getBalance sent nothing
    // without a user and that the REGISTER panel did not ask.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].parameters["userid"], "42");
}

TEST_F(Panel, GrowsInStepsWithTheScreen) {
    startUp();
    const double height = showPanel(views::SHOP)->height();
    // The widths lie on both sides of each step: the factor 1.28 holds from 1280 to 1599, and 2
    // begins at 1600. The factors relate to the height at the width the test started with.
    for (const auto& [width, step] : {std::pair{1279, 1.0}, {1280, 1.28}, {1599, 1.28}, {1600, 2.0}}) {
        AppConfig::appWidth = width;
        EXPECT_NEAR(showPanel(views::SHOP)->height(), height * step, 0.01) << width;
    }
}

TEST_F(Panel, NamesTheTargetOfEachTap) {
    startUp();
    signIn();
    const auto panel = showPanel(views::ROOM_LIST);
    QStringList targets;
    panel->on(PanelButtonEvent::BUTTON_CLICKED, owner,
              [&](Event& event) { targets.append(dynamic_cast<PanelButtonEvent&>(event).view); });
    for (const char* path :
         {"back_btn", "balanceBlock.balance", "buttonGroup.charge_btn", "buttonGroup.vip_btn",
          "buttonGroup.profile_btn", "buttonGroup.spy_btn", "buttonGroup.whowhere_btn"})
        tap(panel->part<Node>(path));
    // The balance and the charge button lead to the same view, so seven taps name ChargeView
    // twice.
    EXPECT_THAT(targets, ElementsAre("Back", "ChargeView", "ChargeView", "VipView", "UserProfileView",
                                     "SpyView", "WhoWhereView"));
}

TEST_F(Panel, TakesTheWholeBalanceFromASuccessfulReply) {
    startUp();
    signIn();
    // The balance may come as a string or a number and loses its fraction: "120.75" becomes 120,
    // not 121. An error object without a code counts as success, and a missing balance as 0.
    const std::pair<const char*, int> cases[] = {{R"({"error":{"code":0},"balance":"120.75"})", 120},
                                                 {R"({"error":{},"balance":7})", 7},
                                                 {R"({"error":{"code":0}})", 0}};
    for (const auto& [reply, balance] : cases) {
        sandbox.script(BALANCE_PATH, {.body = reply});
        const auto panel = showPanel(views::VIP);
        waitFor(panel, PanelView::RESULT_GETBALANCE);
        EXPECT_EQ(panel->showBalance(), QString::number(balance)) << reply;
        EXPECT_EQ(AppConfig::balance, balance) << reply;
    }
}

TEST_F(Panel, KeepsTheBalanceWhenTheRequestFails) {
    startUp();
    signIn();
    // These are a body that is not JSON, a reply without an error object, an error that is not an
    // object, a code other than 0 and an HTTP failure. A missing error is a failure here, while an
    // empty one is a success above.
    const support::Script failures[] = {{.body = "<html>"},
                                        {.body = R"({"balance":1})"},
                                        {.body = R"({"error":"down"})"},
                                        {.body = R"({"error":{"code":7},"balance":1})"},
                                        {.status = 500}};
    for (const auto& failure : failures) {
        // A new capture for each failure keeps the log line of the one before from ending the wait
        // too early.
        const support::LogCapture log;
        sandbox.script(BALANCE_PATH, failure);
        const auto panel = showPanel(views::VIP);
        // Unlike a reply, setBalance keeps the fraction, and it writes both the label and
        // AppConfig::balance.
        panel->setBalance("12.50");
        panel->on(PanelView::RESULT_GETBALANCE, owner, [] { ADD_FAILURE() << "reported as a success"; });
        // A failure sends no success event, so its log line is the sign that the reply has been
        // dealt with. Without the wait the checks could pass before it came.
        ASSERT_TRUE(support::eventually([&] { return !log.lines.filter("PanelView").isEmpty(); }));
        EXPECT_EQ(panel->showBalance(), "12.50");
        EXPECT_EQ(AppConfig::balance, 12.5);
    }
}

class PanelOfWidth : public Panel, public testing::WithParamInterface<int> {};

TEST_P(PanelOfWidth, FitsInEveryLanguage) {
    // The parameter is the width of a 16:9 stage, so 800 gives 800 by 450 and 1920 gives 1920 by
    // 1080.
    startUp({GetParam(), GetParam() * 9 / 16});
    signIn();
    for (const QString& lang : AppConfig::supportedLangs) {
        useLanguage(lang);
        for (const char* view : {views::ROOM_TYPE, views::ROOM_LIST}) {
            SCOPED_TRACE(lang.toStdString() + " " + view);
            const auto panel = showPanel(view, trans(LangObjNew::and_panel_exitbtn));
            // A long balance is set before measuring, since the block's width goes into both gaps.
            panel->setBalance("888888");
            const auto boundsOf = [&](const char* name) { return panel->part<Node>(name)->stageBounds(); };
            const double leftGap = boundsOf("balanceBlock").left() - boundsOf("back_btn").right();
            EXPECT_GE(leftGap, 0);
            // The balance sits halfway between its neighbours: if it starts 50 pixels after the
            // back button, the button group must start 50 after the balance, give or take one.
            EXPECT_NEAR(boundsOf("buttonGroup").left() - boundsOf("balanceBlock").right(), leftGap, 1);
            EXPECT_NEAR(boundsOf("buttonGroup").right(), GetParam() - 10, 1);
            // A room starts at the panel's height, so anything that stuck out would leave a gap.
            EXPECT_EQ(panel->stageBounds(), boundsOf("background"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelOfWidth, testing::Values(800, 1280, 1600, 1920));

}  // namespace
}  // namespace screens
