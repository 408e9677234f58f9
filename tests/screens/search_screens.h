// What the tests of the two player searches share: replies of the search service, the screens' parts, and
// stand-ins for the screens that they lead to.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>

#include "core/config/app_common_config_new.h"
#include "core/log/logger.h"
#include "screen_test.h"
#include "screens/base/view_manager.h"
#include "screens/search/spy_view.h"
#include "screens/search/who_where_view.h"
#include "ui/dialog/alert.h"

namespace screens {

constexpr auto SEARCH = "/ajax/common/";

/// One player of a search reply.
struct Player {
    QString id;
    QString name = "Nina";
    QString sex = "female";
    int age = 30;
    QString city = "Lisbon";
    int room = 101;
    QString roomName = "Kiss 1";
    QString server = "127.0.0.1:1/live";
    QString channel = "41";
};

/// The players in the given order, which the reply keeps.
inline QByteArray replyOf(const QList<Player>& players, bool result = true) {
    QStringList users;
    for (const Player& p : players) {
        const QJsonObject record{{"name", p.name},        {"sex", p.sex},      {"age", p.age},
                                 {"city", p.city},        {"id_room", p.room}, {"room_name", p.roomName},
                                 {"server_ip", p.server}, {"vc_id", p.channel}};
        users << "\"" + p.id +
                     "\":" + QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
    }
    return QString(R"({"result":%1,"users":{%2}})").arg(result ? "true" : "false", users.join(',')).toUtf8();
}

/// Players "Player 1" to "Player N", with ids from 9001 up, alternately boys and girls, each in a room of
/// its own.
inline QList<Player> crowd(int count) {
    QList<Player> players;
    for (int i = 1; i <= count; ++i)
        players.append({.id = QString::number(9000 + i),
                        .name = "Player " + QString::number(i),
                        .sex = i % 2 ? "male" : "female",
                        .room = 100 + i,
                        .roomName = "Kiss " + QString::number(i),
                        .channel = QString::number(40 + i)});
    return players;
}

template <const char* const& Name>
struct Neighbour : LobbyView {
    static constexpr auto VIEW_NAME = Name;
    using LobbyView::LobbyView;
};

/// A kept screen on which a room runs.
template <const char* const& Name>
struct RunningRoom : KeptView {
    static constexpr auto VIEW_NAME = Name;
    using KeptView::KeptView;

    void buyService(const QString&, const Value&) override {}
    void stopSounds() override { silenced = true; }
    void startSounds() override {}
    void destroyRoom() override { ended = true; }

    bool silenced = false;
    bool ended = false;
};

/// Where the last screen change led.
struct Arrived {
    static inline QString name, direction, from;
};

template <const char* const& Name>
Ptr<BaseView> arrive(const Arrival& arrival) {
    Arrived::name = Name;
    Arrived::direction = arrival.direction;
    Arrived::from = arrival.from;
    return make<Neighbour<Name>>(arrival.stageRef, arrival.direction);
}

class SearchScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        startUp();
        AppConfig::site_session_id = "5";
        AppConfig::user_id = 42;
        AppConfig::selectedAgeGroup = AppConfig::AGE_GROUP_ADULTS;
        AppConfig::session_id = "session-7";
        AppCommonConfigNew::isVip = 0;
        Arrived::name.clear();
        // The screens that the searches lead to, apart from each other.
        Navigation::add(views::ROOM_LIST, arrive<views::ROOM_LIST>);
        Navigation::add(views::ROOM_TYPE, arrive<views::ROOM_TYPE>);
        Navigation::add(views::VIP, arrive<views::VIP>);
        Navigation::add(views::PROFILE, arrive<views::PROFILE>);
        Navigation::add(views::SHOP, arrive<views::SHOP>);
        ViewManager::add<RunningRoom<views::GAME>>();
        ViewManager::add<RunningRoom<views::PRIVATE>>();
    }

    /// Opens the screen on this first reply, and waits until it has been read.
    template <class View>
    Ptr<View> open(const QByteArray& firstReply = replyOf(crowd(3))) {
        if (screen)
            screen->destroy();
        viewContainer->removeChildren();
        sandbox.script(SEARCH, {.body = firstReply});
        const qsizetype before = replies();
        const auto view = show<View>();
        screen = view;
        awaitReplies(before + 1);
        return view;
    }

    /// Until the screens have read this many replies in all, or failed to get them.
    void awaitReplies(qsizetype count) {
        ASSERT_TRUE(support::eventually([&] { return replies() >= count; })) << count;
    }
    qsizetype replies() const { return written("Player search"); }
    /// The lines written that hold `text`; from every line, not the log's own buffer, which lets old ones go.
    qsizetype written(const QString& text) const {
        return std::ranges::count_if(log.lines, [&](const QString& line) { return line.contains(text); });
    }
    support::LogCapture log;

    QList<support::SeenRequest> searches() const { return sandbox.requests(SEARCH); }

    Ptr<Node> part(const QString& name) const { return find(name, screen); }
    template <class T>
    Ptr<T> part(const QString& name) const {
        return as<T>(part(name));
    }
    Ptr<UIHorizontalTileList> list() const { return part<UIHorizontalTileList>("listUsers"); }
    Ptr<Node> tile(int index) const { return list()->getItem(index); }
    QString detail() const { return part<UILabel>("titleActivateVip")->text(); }
    Ptr<UIButton> actionButton() const { return part<UIButton>("buttonActivateVip"); }

    /// Taps a panel button once the panel shows it.
    void tapPanel(const QString& button) {
        const auto control = part(button);
        ASSERT_TRUE(control) << button;
        ASSERT_TRUE(support::eventually([&] { return control->stageBounds().width() > 0; })) << button;
        tap(control);
    }

    void typeNick(const QString& nick) {
        tap(part("inputSearchByNick"));
        stage->typeText(nick);
    }

    Ptr<BaseView> screen;
};

}  // namespace screens
