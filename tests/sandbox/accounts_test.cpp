/*
 * Tests the account side of the sandbox server over plain HTTP: signing in, registration,
 * profiles, VIP sales, credited purchases and photos. Requests go through one helper that posts a
 * form; mobile API calls are signed first, and replies are judged mostly by the code in their
 * "error" member, where 0 means success. The tests lean on the server's demo accounts with their
 * starting balances and on a small city table that the fixture writes. Some restart the server to
 * see what it has stored, and some send the same request from several threads to see that it takes
 * effect once.
 */
#include <future>

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

#include <httplib.h>

#include "support/sandbox.h"
#include "support/testing.h"

namespace {

using Fields = std::map<std::string, std::string>;

// Gives 32 lower-case hex digits, the form in which both passwords and signatures are sent.
std::string md5(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Md5)
        .toHex()
        .toStdString();
}

Fields with(Fields fields, Fields changes) {
    // merge() adds only the keys that are missing from the changes, so the changes win: {a=1, b=2}
    // with {b=3} gives {a=1, b=3}. Both maps are copies, so the caller's stay as they were.
    changes.merge(fields);
    return changes;
}

int codeOf(const QJsonDocument& reply) {
    // A reply without a code, such as the empty one of a failed connection, gives -1 and so cannot
    // pass for the 0 of success.
    return reply["error"]["code"].toInt(-1);
}

// Country, region and town agree with the fixture's city table, so a test can spoil one of them at
// a time. The name has a space, an ampersand and Cyrillic letters, which must come through form
// encoding and signing unchanged.
const Fields newcomer = {
    {"aff", "android"}, {"bdate", "-86400"}, {"country_id", "1"},   {"email", "zh@example.org"},
    {"lang", "ru"},     {"login", "zhenya"}, {"name", "Женя & Co"}, {"password", md5("secret")},
    {"region_id", "2"}, {"sex", "2"},        {"town_id", "3"}};

/// A purchase bought at the sandbox's store, and the credit record that a client makes of it.
struct Bought {
    QJsonObject data;
    QString signature;

    static Bought of(const QJsonValue& purchase) {
        // The purchase data is JSON text inside a JSON string. It is parsed here so that details()
        // can write it in another form, while the signature was made for the original text.
        const QByteArray text = purchase["purchaseData"].toString().toUtf8();
        return {QJsonDocument::fromJson(text).object(), purchase["signature"].toString()};
    }

    /// With the purchase data as a record whose keys are in reverse order and spaced apart, as a client may
    /// well write it.
    std::string details(const QJsonObject& changes = {}) const {
        // "DATA" holds the place of the purchase data until the record has been written.
        // QJsonObject sorts its keys, so it could not itself produce the reverse order wanted
        // here.
        QJsonObject record{{"developerPayload", ""},
                           {"itemId", data["itemId"]},
                           {"itemType", "inapp"},
                           {"orderId", data["orderId"]},
                           {"purchaseTime", data["purchaseTime"]},
                           {"purchaseToken", data["purchaseToken"]},
                           {"signature", signature},
                           {"app", "ondrava"},
                           {"jsonData", "DATA"}};
        // Changes replace defaults of the same name. One that sets "jsonData" also removes the
        // placeholder, and the replacement at the end then finds nothing to do.
        for (const QString& name : changes.keys())
            record[name] = changes[name];
        QStringList members;
        for (const QString& name : data.keys()) {
            // The value is wrapped in an array because a QJsonDocument cannot hold a bare value;
            // cutting off the brackets turns ["tzc_90"] into "tzc_90" with its quotes and escapes
            // intact.
            const QByteArray value = QJsonDocument(QJsonArray{data[name]}).toJson(QJsonDocument::Compact);
            // keys() come in ascending order, so prepending reverses them.
            members.prepend("\"" + name + "\": " + value.mid(1, value.size() - 2));
        }
        const QString text = QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
        // The quotes around DATA are replaced as well, so the data becomes a nested object and not
        // a string.
        return QString(text).replace("\"DATA\"", "{" + members.join(", ") + "}").toStdString();
    }
};

// The sandbox is a member, so a new one is started for each test, and sales, credits and
// registrations do not reach the next test.
class SandboxAccounts : public testing::Test {
protected:
    /// Russia holds two regions with a city each.
    void SetUp() override {
        const QString cities = sandbox.wwwFolder() + "/swf/mobile/cities.db";
        // An empty file counts as an empty SQLite database, so this puts the file in its place for
        // the command below to fill.
        sandbox.putFile("/swf/mobile/cities.db", "");
        // The parent column ties a city to its region and a region to its country: 3 lies in 2, 18
        // in 17, and both regions in 1. This needs the sqlite3 command; if it is missing or fails,
        // the result is not 0 and the test stops here.
        ASSERT_EQ(QProcess::execute("sqlite3", {cities,
                                                "CREATE TABLE city (id, parent, title, title_en);"
                                                "INSERT INTO city VALUES (1, 0, 'Россия', 'Russia'),"
                                                "(2, 1, 'Москва и область', 'Moscow Oblast'),"
                                                "(3, 2, 'Москва', 'Moscow'),"
                                                "(17, 1, 'Татарстан', 'Tatarstan'),"
                                                "(18, 17, 'Казань', 'Kazan')"}),
                  0);
    }

    httplib::Response post(const std::string& path, const Fields& fields,
                           const httplib::Headers& headers = {}) {
        // A client for each request carries no cookies over from an earlier one and lets several
        // threads post at the same time.
        httplib::Client client(sandbox.plainUrl("").toStdString());
        client.set_read_timeout(std::chrono::minutes(1));
        const auto reply = client.Post(path, headers, httplib::Params(fields.begin(), fields.end()));
        // Without a connection the result is an empty response, whose body parses to an empty
        // document, so codeOf() gives -1.
        return reply ? *reply : httplib::Response();
    }

    static QJsonDocument json(const httplib::Response& reply) {
        return QJsonDocument::fromJson(QByteArray::fromStdString(reply.body));
    }

    Fields sign(const Fields& fields) const {
        std::string text;
        // The map yields its fields sorted by name, and they are joined without separators or
        // encoding: {b=2, a=1} is signed as "a=1b=2" followed by the key. The server has to build
        // the same text, so neither order nor form may change here alone.
        for (const auto& [name, value] : fields)
            text += name + "=" + value;
        return with(fields, {{"sig", md5(text + sandbox.setting("TIRRASOL_KEY_CODE").toStdString())}});
    }

    QJsonDocument call(const std::string& operation, const Fields& fields) {
        return json(post("/mobile-api/" + operation, sign(fields)));
    }

    static Fields credentials(const std::string& login, const std::string& password = "bottle") {
        // A name with an @ is sent as an email, any other as a login. The default password is the
        // one that the demo accounts share.
        return {{login.find('@') == login.npos ? "login" : "email", login},
                {"password", md5(password)},
                {"lang", "en"}};
    }

    std::string userId(const std::string& login, const std::string& password = "bottle") {
        // Signs in anew on each call. After a refusal there is no user in the reply, and the
        // result is empty.
        return call("auth", credentials(login, password))["user"]["userid"].toString().toStdString();
    }

    QJsonDocument session(const std::string& userId) {
        // The account is picked by the session id alone; the login is the same fixed word for all
        // of them.
        return json(post("/ajax/auth/2.php", {{"login", "any"}, {"site_session_id", userId}}));
    }

    Bought buy(const std::string& itemId, const std::string& payload = "") {
        return Bought::of(
            json(post("/store/buy", {{"itemId", itemId}, {"developerPayload", payload}}))["purchase"]);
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
        {"reg", with(newcomer, {{"town_id", "18"}}), 6},
        {"reg", with(newcomer, {{"region_id", "17"}}), 6},
        {"reg", with(newcomer, {{"country_id", "2"}}), 6},
        {"reg", with(newcomer, {{"town_id", "99"}}), 6},
        {"remind", {{"email", "vip@example.org"}}, 0},
        {"remind", {{"email", "zh@example.org"}}, 7},
        {"balance", {{"userid", "1001"}}, 7},
        {"change-pass", {{"password", md5("x")}}, 6},
    };
    // The codes seen here are 6 for a missing, malformed or inconsistent field, 7 for an unknown
    // account, 8 for a wrong password, 9 for a taken login and 10 for a taken email. Logins and
    // emails match in any letter case, passwords do not. Town 18 exists but lies in region 17, so
    // with region 2 it gives 6, just as town 99 does, which does not exist.
    for (const auto& [operation, fields, code] : cases)
        EXPECT_EQ(codeOf(call(operation, fields)), code) << operation << testing::PrintToString(fields);

    // One request has no signature and the other was changed after signing; both give 1, although
    // their fields are otherwise valid.
    EXPECT_EQ(codeOf(json(post("/mobile-api/reg", newcomer))), 1);
    EXPECT_EQ(codeOf(json(post("/mobile-api/reg", with(sign(newcomer), {{"name", "Жена & Co"}})))), 1);
}

TEST_F(SandboxAccounts, KeepsANewAccountAndItsChangesAcrossARestart) {
    ASSERT_EQ(codeOf(call("reg", newcomer)), 0);
    const std::string id = userId("zhenya", "secret");
    const Fields profile = {{"userid", id},      {"bdate", "-86400"},   {"city_id", "18"},
                            {"country_id", "1"}, {"name", "Женя & Co"}, {"sex", "1"},
                            {"status", "Привет"}};
    EXPECT_EQ(codeOf(call("upd-profile", profile)), 0);
    // None of these is a city of the country given: 0 and 99 are not in the table, 17 is a region,
    // and 18 does not lie in country 2. Each request also carries a new name, so the check of the
    // name after the restart shows that a refused update changes nothing at all.
    for (const Fields& misplaced : {Fields{{"city_id", "0"}}, Fields{{"city_id", "99"}},
                                    Fields{{"city_id", "17"}}, Fields{{"country_id", "2"}}})
        EXPECT_EQ(codeOf(call("upd-profile", with(profile, with(misplaced, {{"name", "Refused"}})))), 6)
            << testing::PrintToString(misplaced);
    EXPECT_EQ(codeOf(call("change-pass", {{"userid", id}, {"password", md5("other")}})), 0);

    // What is read after this comes from disk and not from the server's memory.
    sandbox.restart();
    EXPECT_EQ(codeOf(call("auth", credentials("zhenya", "secret"))), 8);
    const QJsonValue user = call("auth", credentials("zh@example.org", "other"))["user"];
    EXPECT_EQ(user["name"].toString(), "Женя & Co");
    EXPECT_EQ(user["bdate"].toString(), "-86400");
    // The update named only the city; the region is found from it, as 18 lies in 17.
    EXPECT_EQ(user["region_id"].toInt(), 17);
    // The sign-in asked for English, so the town comes back under its English title.
    EXPECT_EQ(user["town"].toString(), "Kazan");
    EXPECT_EQ(session(id)["twit"].toString(), "Привет");

    QFile stored(sandbox.stateFolder() + "/accounts.db");
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // The hash is what a client sends as its password, so anyone who found it in the file could
    // sign in with it.
    EXPECT_FALSE(stored.readAll().contains(md5("other").c_str()));
}

TEST_F(SandboxAccounts, GivesALoginToOneOfManyWhoAskAtOnce) {
    // The async policy gives each attempt a thread of its own; with the default policy they might
    // run one by one, as get() asks for them, and never compete.
    std::vector<std::future<int>> attempts;
    for (int i = 0; i < 6; ++i)
        attempts.push_back(std::async(std::launch::async, [this] { return codeOf(call("reg", newcomer)); }));
    std::multiset<int> codes;
    for (auto& attempt : attempts)
        codes.insert(attempt.get());
    // The set is sorted, so it does not matter who won. Login and email are both taken for the
    // losers, and the 9 shows that the login is looked at first.
    EXPECT_THAT(codes, testing::ElementsAre(0, 9, 9, 9, 9, 9));
}

TEST_F(SandboxAccounts, KnowsOnlyTheCookiesThatItSet) {
    EXPECT_FALSE(post("/mobile-api/auth", sign(credentials("vip", "wrong"))).has_header("Set-Cookie"));
    const std::string header =
        post("/mobile-api/auth", sign(credentials("vip"))).get_header_value("Set-Cookie");
    // Keeps the name and value and drops the attributes after the first semicolon.
    const std::string cookie = header.substr(0, header.find(';'));
    const std::pair<std::string, int> cases[] = {
        {cookie + ";", 0}, {"a=1; " + cookie, 0}, {cookie + "x;", 7}, {"x" + cookie, 7}, {"", 7}};
    // The cookie counts with an empty part behind it or another cookie before it, but one extra
    // letter on its value or its name makes it unknown.
    for (const auto& [sent, code] : cases)
        EXPECT_EQ(codeOf(json(post("/mobile-api/index", {}, {{"Cookie", sent}}))), code) << sent;
}

TEST_F(SandboxAccounts, ReportsTheStateOfEachDemoAccount) {
    const QJsonDocument player = session(userId("player"));
    EXPECT_EQ(player["rezult"].toString(), "true");
    EXPECT_GE(player["id"].toInt(), 1000);
    EXPECT_EQ(player["age"].toInt(), 28);
    // The default of -1 tells a status of 0 from one that is not there.
    EXPECT_EQ(player["vip"]["status"].toInt(-1), 0);
    EXPECT_EQ(call("balance", {{"userid", userId("player")}})["balance"].toInt(), 120);

    const QJsonValue vip = session(userId("vip"))["vip"];
    EXPECT_EQ(vip["status"].toInt(), 1);
    // Twelve days from now, with an hour's leeway for the time between the server's start and this
    // reply.
    EXPECT_NEAR(vip["expire"].toInt(), 12 * 86400, 3600);

    const QJsonDocument invited = session(userId("invited"));
    EXPECT_NE(invited["id_pr"].toInt(), 0);
    EXPECT_NE(invited["from_room"].toInt(), 0);

    const QJsonDocument banned = session(userId("banned"));
    EXPECT_EQ(banned["error_code"].toString(), "BANNED");
    EXPECT_NEAR(banned["ban_time"][0]["banned_time"].toInt(), 90, 1);
    // A banned account learns the reason and the time left, but is given no session.
    EXPECT_TRUE(banned["session_id"].isUndefined());
}

TEST_F(SandboxAccounts, SellsVipAtItsOwnPricesAndTheWriteOffOfferOnce) {
    // This is the number under which others know the player, not the userid with which the account
    // itself signs its calls.
    const auto idOf = [&](const char* login) { return session(userId(login))["id"].toInt(); };
    // The pack is a JSON value because it is sent both as text and as a number.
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
    // The rows run in order against the same accounts, and the last column is the buyer's balance
    // afterwards. The player's price of 1 for pack "1" is ignored: the balance falls from 120 to
    // 30, by 90. An offer's price does count: lapsed is refused at 5 and served at 40. That sale
    // uses up the offer, so the last row fails even at a price of 0.
    for (const auto& [login, data, sold, balance] : sales) {
        const std::string cookie =
            post("/mobile-api/auth", sign(credentials(login))).get_header_value("Set-Cookie");
        const QJsonDocument reply = json(post("/payment/process", {{"data", data}}, {{"Cookie", cookie}}));
        EXPECT_EQ(reply["result"].toBool(), sold) << data;
        // "me" is true when buyers pay for themselves; vip bought a pack for the player, so it
        // stays false there.
        EXPECT_EQ(reply["me"].toBool(), sold && login != std::string("vip")) << data;
        EXPECT_EQ(call("balance", {{"userid", userId(login)}})["balance"].toInt(), balance) << data;
    }

    // The player's own pack and the one that vip paid for add up, 3 and 10 days; rounding absorbs
    // the time that has passed since.
    EXPECT_EQ(qRound(session(userId("player"))["vip"]["expire"].toDouble() / 86400), 3 + 10);
    // Valid data without a cookie names no buyer. The default of true makes a reply without a
    // result fail here too.
    EXPECT_FALSE(json(post("/payment/process", {{"data", order(vip, 1, 90)}}))["result"].toBool(true));
}

TEST_F(SandboxAccounts, CreditsEachSignedPurchaseOnceAndRefusesForgeries) {
    const std::string player = userId("player"), vip = userId("vip");
    const auto balanceOf = [&](const std::string& id) {
        return call("balance", {{"userid", id}})["balance"].toInt();
    };
    const int playerBalance = balanceOf(player), vipBalance = balanceOf(vip);
    const Bought pack = buy("tzc_90"), small = buy("tzc_30"), gift = buy("gift_box");
    // Written by the client in its own way, the data still counts as the bytes that the store signed.
    const Bought payload = buy("tzc_150", "\"\\/\t\x01\x7f Ёжик 中文 😀 \u2028 e\u0301");
    Bought forged = pack;
    // Changes the data that was signed but keeps the old signature, unlike a change passed to
    // details(), which touches only the record around it.
    forged.data["itemId"] = "tzc_1500";

    const std::tuple<std::string, std::string, std::string, int> credits[] = {
        {player, "1500", forged.details({{"itemId", "tzc_1500"}}), 13},
        {player, "1500", pack.details({{"itemId", "tzc_1500"}}), 13},
        {player, "1500", pack.details(), 13},
        {player, "90", pack.details({{"itemId", "tzc_30"}}), 13},
        {player, "90", pack.details({{"signature", small.signature}}), 13},
        {player, "90", pack.details({{"signature", QJsonValue()}}), 13},
        {player, "90", pack.details({{"jsonData", "{}"}}), 13},
        {player, "30", gift.details(), 13},
        {player, "90", "[", 6},
        {player, "", pack.details(), 6},
        {"nobody", "90", pack.details(), 7},
        {player, "90", pack.details(), 0},
        {player, "150", payload.details(), 0},
        {player, "90", pack.details(), 12},
        {vip, "90", pack.details(), 12},
    };
    // The order matters. The forgeries (13), malformed requests (6) and the unknown user (7) come
    // before the honest credit, which shows that a refused attempt does not use up the purchase.
    // After it, the same purchase gives 12, for another account as well. The gift box is properly
    // signed but is refused as a credit of 30.
    for (const auto& [user, amount, details, code] : credits) {
        const Fields fields = {
            {"aff", "android"}, {"amount", amount}, {"details", details}, {"userid", user}};
        EXPECT_EQ(codeOf(call("add-balance", fields)), code) << amount << " " << details;
    }
    // Just the two credits that gave 0 have changed the balance.
    EXPECT_EQ(balanceOf(player), playerBalance + 90 + 150);
    EXPECT_EQ(balanceOf(vip), vipBalance);

    sandbox.restart();
    const auto credit = [&](const Bought& purchase, const char* amount) {
        return codeOf(
            call("add-balance", {{"amount", amount}, {"details", purchase.details()}, {"userid", player}}));
    };
    // The record of credited purchases has to outlast the server, or each restart would let old
    // ones be credited again.
    EXPECT_EQ(credit(pack, "90"), 12);
    std::vector<std::future<int>> attempts;
    // The small pack has not been credited yet, so one of the six must win and the others must
    // find it taken.
    for (int i = 0; i < 6; ++i)
        attempts.push_back(std::async(std::launch::async, [&] { return credit(small, "30"); }));
    std::multiset<int> codes;
    for (auto& attempt : attempts)
        codes.insert(attempt.get());
    EXPECT_THAT(codes, testing::ElementsAre(0, 12, 12, 12, 12, 12));
    EXPECT_EQ(balanceOf(player), playerBalance + 90 + 150 + 30);
}

TEST_F(SandboxAccounts, KeepsAWholeJpegAsThePlayersPhotoAndServesItBack) {
    const auto encoded = [](Qt::GlobalColor color, const char* format) {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(color);
        QBuffer buffer;
        picture.save(&buffer, format);
        return buffer.data().toBase64().toStdString();
    };
    const std::string player = userId("player");
    const std::string uid = std::to_string(session(player)["id"].toInt());
    const std::string jpeg = encoded(Qt::red, "jpeg");
    // A JPEG ends with a two-byte end marker; without it the file counts as incomplete, though
    // nearly all of the picture is there.
    const std::string cut =
        QByteArray::fromBase64(QByteArray::fromStdString(jpeg)).chopped(2).toBase64().toStdString();
    const std::tuple<std::string, std::string, int> refusals[] = {
        {"7", jpeg, 7},
        {uid + "x", jpeg, 7},
        {"", jpeg, 7},
        {uid, cut, 6},
        {uid, encoded(Qt::red, "png"), 6},
        {uid, "*" + jpeg, 6},
        {uid, "", 6},
    };
    // The user id is checked as a whole, so a trailing letter gives 7 like an unknown id. The rest
    // fail on the picture and give 6: cut short, PNG instead of JPEG, a character outside base64,
    // and nothing at all.
    for (const auto& [sentUid, image, code] : refusals) {
        const QJsonDocument reply = json(post("/usersim/upload.php", {{"uid", sentUid}, {"uimage", image}}));
        EXPECT_EQ(codeOf(reply), code) << sentUid << " " << image.size();
        EXPECT_TRUE(reply["selvarin_avatar"].isUndefined());
    }
    // No address has been stored by any of the refused uploads.
    EXPECT_EQ(session(player)["selvarin_avatar"].toString(), "");

    QStringList addresses;
    for (const Qt::GlobalColor color : {Qt::red, Qt::blue}) {
        const std::string image = encoded(color, "jpeg");
        const QJsonDocument reply = json(post("/usersim/upload.php", {{"uid", uid}, {"uimage", image}}));
        ASSERT_EQ(codeOf(reply), 0);
        addresses << reply["selvarin_avatar"].toString();
        EXPECT_EQ(session(player)["selvarin_avatar"].toString(), addresses.back());

        const QUrl address(addresses.back());
        httplib::Client client(sandbox.plainUrl("").toStdString());
        // Only the path and query of the address are used, on the plain connection; the query
        // belongs to the address and is sent along.
        const auto served = client.Get(address.path(QUrl::FullyEncoded).toStdString() + "?" +
                                       address.query(QUrl::FullyEncoded).toStdString());
        ASSERT_TRUE(served);
        EXPECT_EQ(served->get_header_value("Content-Type"), "image/jpeg");
        // The bytes come back as they were sent, not encoded anew.
        EXPECT_EQ(served->body, QByteArray::fromBase64(QByteArray::fromStdString(image)).toStdString());
    }
    // A new photo gets a new address, so that a client which keeps pictures by address does not go
    // on showing the old one.
    EXPECT_NE(addresses[0], addresses[1]);
    httplib::Client client(sandbox.plainUrl("").toStdString());
    // A photo that was not uploaded, a path that climbs out of the folder and the folder itself
    // all look the same from outside.
    for (const char* path : {"/usersim/photos/7.jpg", "/usersim/photos/../accounts.db", "/usersim/photos/"})
        EXPECT_EQ(client.Get(path)->status, 404) << path;
}

/// Pictures whose markers are all in order, but which do not decode into a picture that a client sends.
TEST_F(SandboxAccounts, DecodesAPhotoBeforeItKeepsItAndServesItInBothFolders) {
    const auto jpegOf = [](QSize size) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QBuffer buffer;
        picture.save(&buffer, "jpeg");
        return buffer.data();
    };
    const QByteArray small = jpegOf({40, 30});
    // FF DA starts the compressed picture data and FF C0 the frame header, which lists the size
    // and the components. The positions serve to damage the picture at chosen places while its
    // markers stay in order.
    const qsizetype scan = small.indexOf("\xFF\xDA");
    const qsizetype frame = small.indexOf("\xFF\xC0");
    ASSERT_GT(scan, 0);
    ASSERT_GT(frame, 0);
    QByteArray missingTable = small;
    // From the marker on, two bytes of marker, two of length, one of precision, four of size and
    // one for the number of components make 10; the component's id and sampling follow, and its
    // table number is at 12.
    missingTable[frame + 12] = 3;  // The first component's quantization table, of which there is none.
    // Keeps just the beginning of the picture data and closes it with a proper end marker, so a
    // check of the markers alone would accept it.
    const QByteArray cutShort = small.left(scan + 20) + "\xFF\xD9";

    const std::string uid = std::to_string(session(userId("player"))["id"].toInt());
    const auto upload = [&](const char* path, const QByteArray& jpeg) {
        return codeOf(json(post(path, {{"uid", uid}, {"uimage", jpeg.toBase64().toStdString()}})));
    };
    const std::pair<const char*, QByteArray> refusals[] = {{"missing table", missingTable},
                                                           {"cut short", cutShort},
                                                           {"too wide", jpegOf({641, 10})},
                                                           {"too high", jpegOf({10, 481})}};
    // The last two pictures are sound but go one pixel over in one direction, 641 wide or 481
    // high. The loop below shows that 640 by 480 is still taken.
    for (const auto& [name, jpeg] : refusals)
        for (const char* path : {"/usersim/upload.php", "/usersim/simg.php"})
            EXPECT_EQ(upload(path, jpeg), 6) << name << " " << path;

    httplib::Client client(sandbox.plainUrl("").toStdString());
    for (const QSize size : {QSize(223, 165), QSize(640, 480)}) {
        const QByteArray jpeg = jpegOf(size);
        ASSERT_EQ(upload("/usersim/simg.php", jpeg), 0) << size.width();
        // One upload has to appear under both folders. The second size replaces the first at the
        // same address, so a stale copy would fail the comparison.
        for (const std::string folder : {"/usersim/users/", "/usersim/photos/"}) {
            const auto served = client.Get(folder + uid + ".jpg");
            ASSERT_TRUE(served);
            EXPECT_EQ(served->body, jpeg.toStdString()) << folder;
        }
    }
    EXPECT_EQ(client.Get("/usersim/users/7.jpg")->status, 404);
}

}  // namespace
