// Social sign-in through the real web engine: from the start screen's buttons, through a network's consent
// page in the window, to the lobby.

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "journey.h"
#include "support/secrets.h"

namespace {

constexpr auto SOCIAL_LOGIN = "/mobile-api/authsocial";
/// Where the start screen puts the window: 80 design pixels inside every edge.
constexpr QRect VIEWPORT{80, 80, 640, 282};

class Social : public Journey {
protected:
    void openStartScreen(bool russian) {
        client.reset();
        start();
        if (russian)
            play("tap rus_tbtn\nwait login_btn/\"Войти\"\ngone shadow_bg");
    }

    QImage shot() {
        const QString file = folder.filePath(QString("shot%1.png").arg(++shots));
        play("shot " + file);
        return QImage(file);
    }

    void expectNoSecretInTheLog() {
        const QString log = client->log();
        for (const QString& secret : support::socialSecrets(sandbox))
            EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
    }

    /// A file of certificates that trusts the sandbox and `standIn` alike.
    QString trustBoth(const support::Sandbox& standIn) {
        const QString path = folder.filePath("trusted.pem");
        QFile file(path);
        EXPECT_TRUE(file.open(QFile::WriteOnly) &&
                    file.write(sandbox.caCertificate() + '\n' + standIn.caCertificate()) > 0);
        return path;
    }

    QTemporaryDir folder;
    int shots = 0;
};

/// The share of the viewport's pixels that differ between the two pictures.
double changeInViewport(const QImage& before, const QImage& after) {
    int changed = 0;
    for (int y = VIEWPORT.top(); y <= VIEWPORT.bottom(); ++y) {
        for (int x = VIEWPORT.left(); x <= VIEWPORT.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    }
    return double(changed) / (VIEWPORT.width() * VIEWPORT.height());
}

/// The share of the viewport's pixels that are blank white, as a page that has not been drawn shows.
double blankInViewport(const QImage& picture) {
    int blank = 0;
    for (int y = VIEWPORT.top(); y <= VIEWPORT.bottom(); ++y) {
        for (int x = VIEWPORT.left(); x <= VIEWPORT.right(); ++x)
            blank += (picture.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
    }
    return double(blank) / (VIEWPORT.width() * VIEWPORT.height());
}

TEST_F(Social, EachNetworkSignsInThroughItsConsentPageInTheWindow) {
    const std::tuple<const char*, bool, const char*> networks[] = {
        {"twitter_btn", false, "Twitter"},
        {"vk_btn", true, "Vkontakte"},
        {"odnoklassniki_btn", true, "Odnoklassniki"},
        {"mailru_btn", true, "Mailru"},
    };
    int signIns = 0;
    for (const auto& [button, russian, platform] : networks) {
        SCOPED_TRACE(platform);
        openStartScreen(russian);
        const QImage startScreen = shot();
        play(QString("tap %1\nwait web_view/\"Allow\"\nwait close_btn").arg(button));
        const QImage consent = shot();
        EXPECT_GT(changeInViewport(startScreen, consent), 0.5);
        EXPECT_LT(blankInViewport(consent), 0.1);

        play(
            "tap web_view/\"Allow\"\ngone web_view\nwait RoomTypeView\ntap kiss_btn\nwait "
            "RoomListItemRenderer");
        EXPECT_EQ(awaitRequest(SOCIAL_LOGIN, ++signIns).parameters["platform"], platform);
        expectNoSecretInTheLog();
    }
}

TEST_F(Social, TheCloseButtonClosesTheWindowAndNothingElse) {
    openStartScreen(false);
    for (int attempt = 0; attempt < 2; ++attempt) {
        play("tap twitter_btn\nwait web_view/\"Deny\"\ntap close_btn\ngone web_view\ngone close_btn");
        // The form takes the pointer again: neither the page nor a busy indicator covers it.
        play("tap login_field\ngone alert");
    }
    EXPECT_TRUE(text("StartView").contains("Sign in"));
    EXPECT_TRUE(sandbox.requests(SOCIAL_LOGIN).isEmpty());
    EXPECT_TRUE(sandbox.requests("/oauth/access_token").isEmpty());
    expectNoSecretInTheLog();
}

TEST_F(Social, TheClientEndsCleanlyWhileTheRequestAfterTheWindowWaits) {
    // The window has closed, but whatever a request that is still on its way holds must go before the web
    // engine does: the game's own sign-in, and a network's own request for the user, which a server of its
    // own answers so that it can be held.
    const std::tuple<const char*, bool, const char*, const char*> held[] = {
        {"twitter_btn", false, nullptr, SOCIAL_LOGIN},
        {"odnoklassniki_btn", true, "TIRRASOL_OK_API_HOST", "/fb.do"},
    };
    for (const auto& [button, russian, network, path] : held) {
        SCOPED_TRACE(path);
        client.reset();
        std::optional<support::Sandbox> standIn;
        support::DriverOptions options;
        if (network) {
            standIn.emplace(BUILD_DIR "/www");
            standIn->script("/oauth/token.do", {.body = R"({"access_token":"ok-access-4c8e91"})",
                                                .headers = {{"Content-Type", "application/json"}}});
            options.environment = {{network, standIn->setting("TIRRASOL_WEB_HOST")},
                                   {"TIRRASOL_CA_FILE", trustBoth(*standIn)}};
        }
        support::Sandbox& server = standIn ? *standIn : sandbox;
        server.script(path, {.hold = true});
        start(options);
        if (russian)
            play("tap rus_tbtn\nwait login_btn/\"Войти\"\ngone shadow_bg");
        play(QString("tap %1\nwait web_view/\"Allow\"\ntap web_view/\"Allow\"\ngone web_view").arg(button));
        EXPECT_TRUE(support::eventually([&server, held = path] { return !server.requests(held).isEmpty(); }));
        EXPECT_EQ(client->stop(), 0) << client->log().right(4000);
        server.release(path);
    }
}

}  // namespace
