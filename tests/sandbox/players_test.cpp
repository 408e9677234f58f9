/*
 * Checks the player search and the files that belong to its results, over plain HTTP against a
 * sandbox serving the built www folder. Tests go through search(), which posts the filter form and
 * returns the users keyed by id. They cover the filters, the number of results, and whether the
 * rooms of the game info file, the snapshots and the media address agree with the players found.
 */
#include <QImage>

#include <httplib.h>

#include "support/sandbox.h"
#include "support/testing.h"

namespace {

class SandboxPlayers : public testing::Test {
protected:
    httplib::Client client() const {
        httplib::Client client(sandbox.plainUrl("").toStdString());
        client.set_read_timeout(std::chrono::minutes(1));
        return client;
    }

    QByteArray get(const QString& path) const {
        const auto reply = client().Get(path.toStdString());
        return reply ? QByteArray::fromStdString(reply->body) : QByteArray();
    }

    // Takes the fields by value to add the action. A lost reply parses to nothing, so the check of
    // "result" fails for it too.
    QJsonObject search(httplib::Params fields) const {
        fields.emplace("action", "filter");
        const auto reply = client().Post("/ajax/common/?mod=Prying", fields);
        const auto answer = QJsonDocument::fromJson(QByteArray::fromStdString(reply ? reply->body : ""));
        EXPECT_TRUE(answer["result"].toBool());
        return answer["users"].toObject();
    }

    support::Sandbox sandbox{BUILD_DIR "/www"};
};

TEST_F(SandboxPlayers, FiltersByAgeGroupGenderAndNick) {
    const struct {
        const char *age, *gender, *nick, *names;
    } cases[] = {
        {"3", "", "MAR", "Amara Marco Marianna Omar"},
        {"3", "1", "MAR", "Marco Omar"},
        {"3", "2", "MAR", "Amara Marianna"},
        {"3", "", "мАРИ", "Марина"},
        {"3", "", "émi", "Émile"},
        {"3", "", "玲", "美玲"},
        {"3", "2", "Алё", "Алёна"},
        {"3", "", "&", "Tom & Ann"},
        {"3", "", "=", "=Leo="},
        {"3", "", "%", "100% Rita"},
        {"3", "", "<b>", "<b>Bella</b>"},
        {"3", "", "hove", ""},  // a city is no nick
        {"3", "1", "rita", ""},
        {"3", "", "\xff", ""},
        {"1", "", "", ""},
    };
    // The order of the results is not tested: names are sorted and joined, so an empty string
    // means that nobody was found.
    for (const auto& [age, gender, nick, expected] : cases) {
        QStringList names;
        for (const QJsonValue player :
             search({{"age", age}, {"filters[gender]", gender}, {"filters[nick]", nick}}))
            names << player["name"].toString();
        names.sort();
        EXPECT_EQ(names.join(' ').toStdString(), expected) << age << ' ' << gender << ' ' << nick;
    }
}

TEST_F(SandboxPlayers, EachGenderFillsSeveralPages) {
    constexpr int largestPage = 14;
    // More than 28 players means at least three pages, even at the largest page size.
    for (const char* gender : {"", "1", "2"})
        EXPECT_GT(search({{"age", "3"}, {"filters[gender]", gender}}).size(), 2 * largestPage) << gender;
}

TEST_F(SandboxPlayers, EveryAdultRoomHasPlayersWithSnapshotsAndStreams) {
    const QJsonObject rooms = QJsonDocument::fromJson(get("/files/game_info.v2.json"))["rooms"].toObject();
    const QJsonObject players = search({{"age", "3"}});
    const QString mediaServer = sandbox.mediaAddress();
    EXPECT_THAT(mediaServer.toStdString(), testing::MatchesRegex(R"(127\.0\.0\.1:[0-9]+/live)"));
    QMap<QString, int> seated;
    for (const QString& id : players.keys()) {
        const QString room = QString::number(players[id]["id_room"].toInt());
        ++seated[room];
        EXPECT_EQ(players[id]["server_ip"].toString(), mediaServer);
        EXPECT_GE(players[id]["age"].toInt(), 18);

        // The id is cut into groups of three digits from the right, the last one becoming the file
        // name: 1234567 gives /001/234/567.jpg.
        QString path = ".jpg";
        for (int rest = id.toInt(); rest > 0; rest /= 1000)
            path.prepend(QString::asprintf("/%03d", rest % 1000));
        EXPECT_EQ(QImage::fromData(get("/tirrasol/video/snapshot" + path)).size(), QSize(94, 70)) << id;
    }
    ASSERT_FALSE(rooms.isEmpty());
    for (const QString& room : rooms.keys()) {
        if (rooms[room]["age_group"] == 3) {
            // A room that no player named counts as 0 here and so fails the lower limit.
            EXPECT_THAT(seated[room], testing::AllOf(testing::Ge(2), testing::Le(6))) << room;
        }
    }
}

}  // namespace
