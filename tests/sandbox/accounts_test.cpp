#include <future>

#include <QCryptographicHash>
#include <QFile>

#include <httplib.h>

#include "support/sandbox.h"
#include "support/testing.h"

namespace {

using Fields = std::map<std::string, std::string>;

std::string md5(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

Fields with(Fields fields, Fields changes) {
    changes.merge(fields);
    return changes;
}

int codeOf(const QJsonDocument& reply) {
    return reply["error"]["code"].toInt(-1);
}

const Fields newcomer = {
    {"aff", "android"}, {"bdate", "-86400"}, {"country_id", "1"},   {"email", "zh@example.org"},
    {"lang", "ru"},     {"login", "zhenya"}, {"name", "Женя & Co"}, {"password", md5("secret")},
    {"region_id", "2"}, {"sex", "2"},        {"town_id", "3"}};

class SandboxAccounts : public testing::Test {
protected:
    httplib::Response post(const std::string& path, const Fields& fields,
                           const httplib::Headers& headers = {}) {
        httplib::Client client(sandbox.plainUrl("").toStdString());
        client.set_read_timeout(std::chrono::minutes(1));
        const auto reply = client.Post(path, headers, httplib::Params(fields.begin(), fields.end()));
        return reply ? *reply : httplib::Response();
    }

    static QJsonDocument json(const httplib::Response& reply) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(reply.body));
    }

    Fields sign(const Fields& fields) const {
        std::string text;
        for (const auto& [name, value] : fields)
            text += name + "=" + value;
        return with(fields, {{"sig", md5(text + sandbox.setting("TIRRASOL_KEY_CODE").toStdString())}});
    }

    QJsonDocument call(const std::string& operation, const Fields& fields) {
        return json(post("/mobile-api/" + operation, sign(fields)));
    }

    static Fields credentials(const std::string& login, const std::string& password = "bottle") {
        return {{login.find('@') == login.npos ? "login" : "email", login},
                {"password", md5(password)},
                {"lang", "en"}};
    }

    std::string userId(const std::string& login, const std::string& password = "bottle") {
        return call("auth", credentials(login, password))["user"]["userid"].toString().toStdString();
    }

    QJsonDocument session(const std::string& userId) {
        return json(post("/ajax/auth/2.php", {{"login", "any"}, {"site_session_id", userId}}));
    }

    support::Sandbox sandbox;
};

TEST_F(SandboxAccounts, AnswersEachRequestWithItsCode) {
    const std::tuple<const char*, Fields, int> cases[] = {
        {"auth", credentials("player"), 0},
        {"auth", credentials("Player@Example.org"), 0},
        {"auth", credentials("player", "Bottle"), 8},
        {"auth", credentials("' OR 1 --"), 7},
        {"auth", credentials(""), 7},
        {"auth", with(credentials("player"), {{"password", "bottle"}}), 6},
        {"reg", with(newcomer, {{"login", "VIP"}}), 9},
        {"reg", with(newcomer, {{"email", "vip@example.org"}}), 10},
        {"reg", with(newcomer, {{"sex", "0"}}), 6},
        {"reg", with(newcomer, {{"bdate", "12.5"}}), 6},
        {"remind", {{"email", "vip@example.org"}}, 0},
        {"remind", {{"email", "zh@example.org"}}, 7},
        {"balance", {{"userid", "1001"}}, 7},
        {"change-pass", {{"password", md5("x")}}, 6},
    };
    for (const auto& [operation, fields, code] : cases)
        EXPECT_EQ(codeOf(call(operation, fields)), code) << operation << testing::PrintToString(fields);

    EXPECT_EQ(codeOf(json(post("/mobile-api/reg", newcomer))), 1);
    EXPECT_EQ(codeOf(json(post("/mobile-api/reg", with(sign(newcomer), {{"name", "Жена & Co"}})))), 1);
}

TEST_F(SandboxAccounts, KeepsANewAccountAndItsChangesAcrossARestart) {
    const QString cities = "/swf/mobile/cities.db";
    sandbox.putFile(cities, "");
    ASSERT_EQ(QProcess::execute("sqlite3", {sandbox.wwwFolder() + cities,
                                            "CREATE TABLE city (id, parent, title, title_en);"
                                            "INSERT INTO city VALUES (18, 17, 'Казань', 'Kazan')"}),
              0);
    ASSERT_EQ(codeOf(call("reg", newcomer)), 0);
    const std::string id = userId("zhenya", "secret");
    const Fields profile = {{"userid", id},      {"bdate", "-86400"},   {"city_id", "18"},
                            {"country_id", "1"}, {"name", "Женя & Co"}, {"sex", "1"},
                            {"status", "Привет"}};
    EXPECT_EQ(codeOf(call("upd-profile", profile)), 0);
    EXPECT_EQ(codeOf(call("upd-profile", with(profile, {{"name", "Refused"}, {"city_id", "0"}}))), 6);
    EXPECT_EQ(codeOf(call("change-pass", {{"userid", id}, {"password", md5("other")}})), 0);

    sandbox.restart();
    EXPECT_EQ(codeOf(call("auth", credentials("zhenya", "secret"))), 8);
    const QJsonValue user = call("auth", credentials("zh@example.org", "other"))["user"];
    EXPECT_EQ(user["name"].toString(), "Женя & Co");
    EXPECT_EQ(user["bdate"].toString(), "-86400");
    EXPECT_EQ(user["region_id"].toInt(), 17);
    EXPECT_EQ(user["town"].toString(), "Kazan");
    EXPECT_EQ(session(id)["twit"].toString(), "Привет");

    QFile stored(sandbox.stateFolder() + "/accounts.db");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_FALSE(stored.readAll().contains(md5("other").c_str()));
}

TEST_F(SandboxAccounts, GivesALoginToOneOfManyWhoAskAtOnce) {
    std::vector<std::future<int>> attempts;
    for (int i = 0; i < 6; ++i)
        attempts.push_back(std::async(std::launch::async, [this] { return codeOf(call("reg", newcomer)); }));
    std::multiset<int> codes;
    for (auto& attempt : attempts)
        codes.insert(attempt.get());
    EXPECT_THAT(codes, testing::ElementsAre(0, 9, 9, 9, 9, 9));
}

TEST_F(SandboxAccounts, KnowsOnlyTheCookiesThatItSet) {
    EXPECT_FALSE(post("/mobile-api/auth", sign(credentials("vip", "wrong"))).has_header("Set-Cookie"));
    const std::string header =
        post("/mobile-api/auth", sign(credentials("vip"))).get_header_value("Set-Cookie");
    const std::string cookie = header.substr(0, header.find(';'));
    const std::pair<std::string, int> cases[] = {
        {cookie + ";", 0}, {"a=1; " + cookie, 0}, {cookie + "x;", 7}, {"x" + cookie, 7}, {"", 7}};
    for (const auto& [sent, code] : cases)
        EXPECT_EQ(codeOf(json(post("/mobile-api/index", {}, {{"Cookie", sent}}))), code) << sent;
}

TEST_F(SandboxAccounts, ReportsTheStateOfEachDemoAccount) {
    const QJsonDocument player = session(userId("player"));
    EXPECT_EQ(player["rezult"].toString(), "true");
    EXPECT_GE(player["id"].toInt(), 1000);
    EXPECT_EQ(player["age"].toInt(), 28);
    EXPECT_EQ(player["vip"]["status"].toInt(-1), 0);
    EXPECT_EQ(call("balance", {{"userid", userId("player")}})["balance"].toInt(), 120);

    const QJsonValue vip = session(userId("vip"))["vip"];
    EXPECT_EQ(vip["status"].toInt(), 1);
    EXPECT_NEAR(vip["expire"].toInt(), 12 * 86400, 3600);

    const QJsonDocument invited = session(userId("invited"));
    EXPECT_NE(invited["id_pr"].toInt(), 0);
    EXPECT_NE(invited["from_room"].toInt(), 0);

    const QJsonDocument banned = session(userId("banned"));
    EXPECT_EQ(banned["error_code"].toString(), "BANNED");
    EXPECT_NEAR(banned["ban_time"][0]["banned_time"].toInt(), 90, 1);
    EXPECT_TRUE(banned["session_id"].isUndefined());
}

TEST_F(SandboxAccounts, SellsVipAtItsOwnPricesAndTheWriteOffOfferOnce) {
    const auto idOf = [&](const char* login) { return session(userId(login))["id"].toInt(); };
    const auto order = [](int user, QJsonValue pack, int price, bool offer = false) {
        const QJsonObject data{{"service", "vip"},
                               {"id_user", user},
                               {"id_pack", pack},
                               {"price", price},
                               {"black_friday", offer}};
        return QJsonDocument(data).toJson().toStdString();
    };
    const int player = idOf("player"), lapsed = idOf("lapsed"), vip = idOf("vip");
    const std::tuple<const char*, std::string, bool, int> sales[] = {
        {"player", order(player, 1, 120, true), false, 120},
        {"player", order(player, "2", 1), false, 120},
        {"player", order(player, "4", 1), false, 120},
        {"player", order(7, "1", 90), false, 120},
        {"player", "[", false, 120},
        {"player", order(player, "1", 1), true, 30},
        {"vip", order(player, "2", 250), true, 650},
        {"lapsed", order(lapsed, 3, 40, true), false, 40},
        {"lapsed", order(vip, 1, 40, true), false, 40},
        {"lapsed", order(lapsed, 1, 5, true), false, 40},
        {"lapsed", order(lapsed, 1, 40, true), true, 0},
        {"lapsed", order(lapsed, 1, 0, true), false, 0},
    };
    for (const auto& [login, data, sold, balance] : sales) {
        const std::string cookie =
            post("/mobile-api/auth", sign(credentials(login))).get_header_value("Set-Cookie");
        const QJsonDocument reply = json(post("/payment/process", {{"data", data}}, {{"Cookie", cookie}}));
        EXPECT_EQ(reply["result"].toBool(), sold) << data;
        EXPECT_EQ(reply["me"].toBool(), sold && login != std::string("vip")) << data;
        EXPECT_EQ(call("balance", {{"userid", userId(login)}})["balance"].toInt(), balance) << data;
    }

    EXPECT_EQ(qRound(session(userId("player"))["vip"]["expire"].toDouble() / 86400), 3 + 10);
    EXPECT_FALSE(json(post("/payment/process", {{"data", order(vip, 1, 90)}}))["result"].toBool(true));
}

}  // namespace
