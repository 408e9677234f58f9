#include <QImage>
#include <QTemporaryDir>

#include "journeys/journey.h"
#include "platform/net/http.h"

namespace {

constexpr auto SEARCH = "/ajax/common/";
/// Marks the test's own searches.
constexpr auto PROBE = "probe";
/// The tiles on a page of each screen.
constexpr int SPY_PAGE = 8, WHO_WHERE_PAGE = 14;

QRectF rectOf(const platform::Value& bounds) {
    return {bounds.at(0).toNumber(), bounds.at(1).toNumber(), bounds.at(2).toNumber(),
            bounds.at(3).toNumber()};
}

/// Every node of the tree under `node` with this name or class, depth first.
void collect(const platform::Value& node, const QString& name, QList<platform::Value>& found) {
    if (node["name"].toText() == name || node["class"].toText() == name)
        found.append(node);
    for (const platform::Value& child : node["children"].items())
        collect(child, name, found);
}

class PlayerSearch : public Journey {
protected:
    void SetUp() override { ASSERT_TRUE(platform::Http::trustCertificates(sandbox.caCertificate())); }

    QList<platform::Value> nodes(const QString& name) {
        QList<platform::Value> found;
        collect(client->run("tree")["tree"], name, found);
        return found;
    }
    QRectF boundsOf(const QString& name) {
        const QList<platform::Value> found = nodes(name);
        if (found.isEmpty())
            throw std::runtime_error("Nothing is called " + name.toStdString());
        return rectOf(found.first()["bounds"]);
    }

    /// The players that the service gives for the screen's last request, as a user record by name.
    QMap<QString, platform::Value> expectedPlayers() {
        platform::Value fields = platform::Value::record();
        const QMap<QString, QString> sent = searches().last().parameters;
        for (const auto& [name, value] : sent.asKeyValueRange())
            fields.set(name, value);
        fields.set(PROBE, "1");
        std::optional<platform::HttpResponse> reply;
        platform::Http::fetch(
            platform::HttpRequest::post(sandbox.url("/ajax/common/?mod=Prying"), fields),
            {owner, [&reply](const platform::HttpResponse& response) { reply = response; }});
        if (!support::eventually([&reply] { return reply.has_value(); }))
            throw std::runtime_error("The search service does not answer");
        QMap<QString, platform::Value> players;
        for (const auto& [id, player] : platform::parseJson(reply->body).value()["users"].fields())
            players.insert(player["name"].toText(), player);
        return players;
    }

    /// The client's searches, without those of the test itself.
    QList<support::SeenRequest> searches() const {
        QList<support::SeenRequest> found = sandbox.requests(SEARCH);
        found.removeIf(
            [](const support::SeenRequest& request) { return request.parameters.contains(PROBE); });
        return found;
    }
    support::SeenRequest awaitSearch(int count) {
        if (!support::eventually([&] { return searches().size() >= count; }))
            throw std::runtime_error("The client does not search");
        return searches().at(count - 1);
    }

    /// Once the screen shows a tile for each player that the service has for its last request, up to as many
    /// as the page in view and the next one hold: the screen makes no others.
    QMap<QString, platform::Value> awaitTiles(int requests, int perPage) {
        awaitSearch(requests);
        const QMap<QString, platform::Value> players = expectedPlayers();
        const qsizetype shown = std::min(players.size(), qsizetype(2) * perPage);
        if (!support::eventually([&] { return nodes("SpyItemRender").size() == shown; }))
            throw std::runtime_error("The tiles do not follow the reply");
        return players;
    }

    QImage shot(const QString& name) {
        const QString file = folder.filePath(name + ".png");
        play("shot " + file);
        return QImage(file);
    }

    /// How many pixels of the area differ between the two pictures.
    static int changes(const QImage& before, const QImage& after, const QRect& area) {
        int changed = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                changed += before.pixel(x, y) != after.pixel(x, y);
        return changed;
    }

    QTemporaryDir folder;
    platform::Ptr<platform::Object> owner = platform::make<platform::Object>();
};

TEST_F(PlayerSearch, AUserBrowsesAndFiltersThePlayersOnBothScreensAndPeepsAtAChosenOnesVideo) {
    start();
    play("tap eng_tbtn\nwait \"Lost password?\"");
    signIn("vip");
    play("wait kiss_btn\ntap spy_btn\nwait SpyView/carouselUsers/SpyItemRender");
    const QMap<QString, platform::Value> everybody = awaitTiles(1, SPY_PAGE);
    ASSERT_GT(everybody.size(), 8) << "a second page to turn to";

    // The pages turn with a swipe.
    const double firstTile = boundsOf("SpyItemRender").left();
    play("drag carouselUsers -200 0\nsleep 700");
    EXPECT_LT(boundsOf("SpyItemRender").left(), firstTile - 200);

    play("tap girls_tbtn");
    const QMap<QString, platform::Value> girls = awaitTiles(2, SPY_PAGE);
    ASSERT_FALSE(girls.isEmpty());
    for (const platform::Value& girl : girls)
        EXPECT_EQ(girl["sex"].toText(), "female");

    // A VIP sees who the chosen player is, and the player's moving picture.
    const QRect preview = boundsOf("video").toAlignedRect().adjusted(2, 2, -2, -2);
    const QImage placeholder = shot("placeholder");
    play("tap SpyItemRender");
    const QString chosen = text("titleActivateVip").section(' ', 0, 0);
    EXPECT_TRUE(girls.contains(chosen)) << chosen;
    const int area = preview.width() * preview.height();
    QImage playing;
    ASSERT_TRUE(support::eventually([&] {
        playing = shot("playing");
        return changes(placeholder, playing, preview) > area / 2;
    })) << "no picture came";
    play("sleep 600");
    EXPECT_GT(changes(playing, shot("later"), preview), area / 50) << "the picture does not move";

    play("tap inputSearchByNick\ntype " + chosen + "\nkey Enter");
    EXPECT_EQ(awaitSearch(3).parameters["filters[nick]"], chosen);
    EXPECT_FALSE(awaitTiles(3, SPY_PAGE).isEmpty());

    // The twin screen, with its card for the player chosen.
    play("tap whowhere_btn\nwait WhoWhereView/carouselUsers/SpyItemRender\ngone SpyView");
    EXPECT_FALSE(awaitSearch(4).parameters.contains("lang"));
    play("tap boys_tbtn");
    const QMap<QString, platform::Value> boys = awaitTiles(5, WHO_WHERE_PAGE);
    ASSERT_FALSE(boys.isEmpty());
    play("tap WhoWhereView/SpyItemRender\nwait hover");
    const QString card = text("hover");
    EXPECT_TRUE(card.contains("Gender: male")) << card;
    EXPECT_TRUE(boys.contains(card.section('\n', 0, 0)) || boys.contains(card.section(' ', 0, 0))) << card;
    play("tap back_btn\nwait kiss_btn\ngone WhoWhereView");
}

}  // namespace
