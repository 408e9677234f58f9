// The start screen's social buttons: each opens its network's sign-in in a window inset from the stage's
// edges, through the real web view, and a consent signs the user in as a password does.

#include "account/social_window.h"
#include "platform/device/web_view.h"
#include "platform/window/window.h"
#include "screen_test.h"
#include "screens/base/lobby_view.h"
#include "screens/start/login_form.h"
#include "screens/start/start_view.h"
#include "ui/dialog/alert.h"

namespace screens {
namespace {

using support::eventually;

constexpr auto LOGIN = "/mobile-api/auth";
constexpr auto SOCIAL_LOGIN = "/mobile-api/authsocial";
/// The stage of 800 × 442 at scale 1, less 80 pixels on every side.
constexpr QRect INSET(80, 80, 640, 282);

/// Stands where the room-type screen would arrive.
struct Lobby : LobbyView {
    static constexpr auto VIEW_NAME = views::ROOM_TYPE;
    using LobbyView::LobbyView;
};

class StartSocial : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        account::useSocialNetworksOf(sandbox);
        startUp({800, 442}, "ru");
        // The web view stands in the client's one window.
        window = std::make_unique<Window>(stage, "test");
        Navigation::add<Lobby>();
        screen = show<StartView>();
        form = screen->part<LoginForm>("form");
    }

    /// The web page that shows on the stage, once one shows whose text holds `text`.
    Ptr<WebPageProbe> awaitPage(const QString& text) {
        Ptr<WebPageProbe> page;
        const bool shown = eventually([&] {
            const auto pages = WebPageProbe::shownOn(*stage);
            page = pages.empty() ? nullptr : pages.back();
            return page && page->text().contains(text);
        });
        EXPECT_TRUE(shown) << text;
        return page;
    }

    /// Presses the button of the page that shows `text`.
    static void press(const Ptr<WebPageProbe>& page, const QString& text) {
        std::optional<std::pair<QRectF, QString>> found;
        ASSERT_TRUE(eventually([&] { return (found = page->find(text)).has_value(); })) << text;
        const QPointF point = found->first.center();
        page->movePointer(point);
        page->pressPointer(point);
        page->releasePointer(point);
    }

    static Ptr<Container> dialog(const QString& name) {
        return as<Container>(tirrasol::facade->childByName(name));
    }
    Ptr<Node> closeButton() const { return stage->childByName("close_btn"); }

    bool inLobby() const {
        return std::ranges::any_of(viewContainer->children(),
                                   [](const Ptr<Node>& child) { return as<Lobby>(child) != nullptr; });
    }

    std::unique_ptr<Window> window;
    Ptr<StartView> screen;
    Ptr<LoginForm> form;
};

TEST_F(StartSocial, EachButtonOpensItsNetworkInAnInsetWindow) {
    const std::pair<Ptr<UIButton> LoginForm::*, const char*> buttons[] = {
        {&LoginForm::vk_btn, "VK"},
        {&LoginForm::odnoklassniki_btn, "OK"},
        {&LoginForm::mailru_btn, "Mail"},
        {&LoginForm::twitter_btn, "Twitter"},
    };
    for (const auto& [button, network] : buttons) {
        tap((*form).*button);
        const Ptr<WebPageProbe> page = awaitPage("Allow");
        ASSERT_TRUE(page) << network;
        EXPECT_TRUE(page->text().contains(network)) << page->text();
        EXPECT_EQ(page->shownArea(*stage), INSET) << network;
        ASSERT_TRUE(closeButton()) << network;
        EXPECT_EQ(closeButton()->stageBounds().bottomLeft(), QPointF(INSET.right() + 1, INSET.top()));

        // Closing it leaves the start screen as it was.
        tap(closeButton());
        EXPECT_TRUE(WebPageProbe::shownOn(*stage).empty()) << network;
        EXPECT_FALSE(closeButton() && closeButton()->stage());
        EXPECT_FALSE(dialog("alert"));
    }
    EXPECT_TRUE(sandbox.requests(SOCIAL_LOGIN).isEmpty());
}

TEST_F(StartSocial, AConsentSignsInThroughTheLoginReplyEvenAfterARefusedPassword) {
    // The refused attempt leaves its whole-stage window behind.
    sandbox.script(LOGIN, {.body = R"({"error":{"code":8}})"});
    tap(form->login_btn);
    ASSERT_TRUE(eventually([] { return dialog("alert") != nullptr; }));
    tap(dialog("alert")->childByName("ok"));

    tap(form->twitter_btn);
    const Ptr<WebPageProbe> page = awaitPage("Allow");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->shownArea(*stage), INSET);
    press(page, "Allow");

    ASSERT_TRUE(eventually([this] { return inLobby(); }));
    const support::SeenRequest login = sandbox.requests(SOCIAL_LOGIN).value(0);
    EXPECT_EQ(login.parameters.value("platform"), "Twitter");
    EXPECT_EQ(AppConfig::login, "marina_o");
    EXPECT_TRUE(WebPageProbe::shownOn(*stage).empty());
}

}  // namespace
}  // namespace screens
