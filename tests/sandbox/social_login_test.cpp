/*
 * Tests signing in through a social network: a signed form with the network's name and its user
 * record goes in, and an account with a session comes out. request() builds the form, sign() adds
 * the signature and post() sends it, while login() and userId() chain these for tests that need
 * only the answer. Signing must come last, since it covers the fields as they are at that moment.
 * The tests follow accounts by their user id, across repeated, simultaneous and restarted
 * sign-ins, and check the error code of refused forms.
 */
#include <future>
#include <set>

#include <QCryptographicHash>
#include <QJsonObject>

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

// 0 is the code of a success, so a missing or unreadable answer gives -1 and cannot pass for one.
int codeOf(const QJsonDocument& reply) {
    return reply["error"]["code"].toInt(-1);
}

class SocialLogin : public testing::Test {
protected:
    httplib::Result post(const std::string& path, const Fields& fields) const {
        httplib::Client client(sandbox.plainUrl("").toStdString());
        client.set_read_timeout(std::chrono::minutes(1));
        return client.Post(path, httplib::Params(fields.begin(), fields.end()));
    }

    // The map iterates in order of the names, which fixes the signed text whatever order the
    // fields were written in: aff=androidlang=enplatform=... without separators, followed by the
    // key code. The fields must not hold a "sig" yet, or it would be signed as well.
    Fields sign(Fields fields) const {
        std::string text;
        for (const auto& [name, value] : fields)
            text += name + "=" + value;
        fields["sig"] = md5(text + sandbox.setting("TIRRASOL_KEY_CODE").toStdString());
        return fields;
    }

    static Fields request(const std::string& platform, const std::string& userdata) {
        return {{"aff", "android"}, {"lang", "en"}, {"platform", platform}, {"userdata", userdata}};
    }

    QJsonDocument login(const std::string& platform, const std::string& userdata) const {
        const auto reply = post("/mobile-api/authsocial", sign(request(platform, userdata)));
        return reply ? QJsonDocument::fromJson(QByteArray::fromStdString(reply->body)) : QJsonDocument();
    }

    // Empty when the sign-in failed.
    std::string userId(const std::string& platform, const std::string& userdata) const {
        return login(platform, userdata)["user"]["userid"].toString().toStdString();
    }

    support::Sandbox sandbox;
};

TEST_F(SocialLogin, GivesEachNetworkUserAnAccountOfTheirOwnAndFindsItAgain) {
    // The records as each network's API gives them, cut to what tells who and what the user is.
    const std::tuple<const char*, std::string, QJsonObject> cases[] = {
        {"Vkontakte",
         R"({"id":583120002,"first_name":"Павел","sex":2,"bdate":"30.9.1987"})",
         {{"name", "Павел"}, {"sex", 1}}},
        {"Odnoklassniki",
         R"({"uid":"572000000001","first_name":"Marina","gender":"female","birthday":"1991-04-12"})",
         {{"name", "Marina"}, {"sex", 2}}},
        {"Mailru",
         R"({"uid":"1541077319117263591","first_name":"Marina","sex":1,"birthday":"12.04.1991"})",
         {{"name", "Marina"}, {"sex", 2}}},
        {"Google",
         R"({"id":"104572198301450000002","given_name":"Pavel","email":"pavel.sokolov@example.org"})",
         {{"name", "Pavel"}, {"email", "pavel.sokolov@example.org"}, {"sex", 0}}},
        {"Twitter",
         R"({"id":1460123456789012303,"id_str":"1460123456789012303","name":"Nadia Kim"})",
         {{"name", "Nadia Kim"}, {"sex", 0}}},
        {"Facebook",
         R"({"id":"100004","first_name":"Nadia","gender":"female"})",
         {{"name", "Nadia"}, {"sex", 2}}},
    };
    std::set<std::string> ids;
    // The networks number the sexes differently: the 2 from Vkontakte is stored as 1, the 1 from
    // Mailru as 2, and a record that doesn't tell gives 0.
    for (const auto& [platform, userdata, expected] : cases) {
        const auto reply = post("/mobile-api/authsocial", sign(request(platform, userdata)));
        ASSERT_TRUE(reply) << platform;
        EXPECT_THAT(reply->get_header_value("Set-Cookie"), testing::StartsWith("sid=")) << platform;
        const QJsonDocument answer = QJsonDocument::fromJson(QByteArray::fromStdString(reply->body));
        EXPECT_EQ(codeOf(answer), 0) << platform << " " << reply->body;
        const QJsonObject user = answer["user"].toObject();
        for (const QString& name : expected.keys())
            EXPECT_EQ(user[name], expected[name]) << platform << " " << name;
        const std::string id = user["userid"].toString().toStdString();
        ids.insert(id);
        // Signing in again with the same record must find the account, not make a second one.
        EXPECT_EQ(userId(platform, userdata), id) << platform;
    }
    // Equal ids would collapse in the set, so a full count means that the accounts are distinct.
    EXPECT_EQ(ids.size(), std::size(cases));
    // The same number on another network is another person.
    EXPECT_FALSE(ids.contains(userId("Odnoklassniki", R"({"uid":"583120002"})")));

    sandbox.restart();
    // The first name is spelled differently now, so the account must be found by the network's id,
    // and it must have outlived the restart.
    EXPECT_TRUE(ids.contains(userId("Vkontakte", R"({"id":583120002,"first_name":"Pavel"})")));
    httplib::Client client(sandbox.plainUrl("").toStdString());
    // The user id serves as the session id here. The set yields whichever id sorts first, not
    // necessarily that of Pavel.
    const auto session = client.Post("/ajax/auth/2.php",
                                     httplib::Params{{"login", "Pavel"}, {"site_session_id", *ids.begin()}});
    ASSERT_TRUE(session);
    EXPECT_EQ(QJsonDocument::fromJson(QByteArray::fromStdString(session->body))["rezult"].toString(), "true");
}

TEST_F(SocialLogin, KnowsTheBirthDateThatTheNetworkGives) {
    const QJsonObject user =
        login("Odnoklassniki", R"({"uid":"1","birthday":"1991-04-12"})")["user"].toObject();
    EXPECT_EQ(user["bdate"].toString(), "671457600");  // noon, UTC
    // A lower limit, as the age grows with the calendar.
    EXPECT_GE(user["age"].toInt(), 33);
    // A VK birthday may come without its year.
    EXPECT_EQ(login("Vkontakte", R"({"id":2,"bdate":"30.9"})")["user"]["bdate"].toString(), "0");
}

TEST_F(SocialLogin, LeavesAnotherPlayersAddressToThem) {
    const QJsonObject user =
        login("Google", R"({"id":"7","given_name":"Alex","email":"player@example.org"})")["user"].toObject();
    // A second sign-in works although the address was not taken over and the record now lacks name
    // and address.
    EXPECT_EQ(codeOf(login("Google", R"({"id":"7"})")), 0);
    EXPECT_EQ(user["email"].toString(), "");
    EXPECT_EQ(user["name"].toString(), "Alex");
}

TEST_F(SocialLogin, MakesOneAccountForAUserWhoSignsInManyTimesAtOnce) {
    std::vector<std::future<std::string>> attempts;
    // The attempts overlap in time, so looking up the account and creating it must act as one step
    // in the server; otherwise several ids would come back.
    for (int i = 0; i < 6; ++i)
        attempts.push_back(
            std::async(std::launch::async, [this] { return userId("Mailru", R"({"uid":"42"})"); }));
    std::set<std::string> ids;
    for (auto& attempt : attempts)
        ids.insert(attempt.get());
    EXPECT_EQ(ids.size(), 1u);
    // If all attempts failed, the set would hold a single empty string and pass the check of its
    // size.
    EXPECT_FALSE(ids.begin()->empty());
}

TEST_F(SocialLogin, RefusesWhatItCannotTrustOrRead) {
    // As the cases show, 1 stands for a missing or wrong signature, 14 for an unknown network,
    // whose name is case-sensitive, and 6 for data that can't be used: broken JSON, an array, an
    // empty or misnamed id, or a form without its language.
    const std::pair<Fields, int> cases[] = {
        {request("Vkontakte", R"({"id":1})"), 1},
        {sign(request("Myspace", R"({"id":1})")), 14},
        {sign(request("vkontakte", R"({"id":1})")), 14},
        {sign(request("Vkontakte", R"({"id":1)")), 6},
        {sign(request("Vkontakte", R"([{"id":1}])")), 6},
        {sign(request("Vkontakte", R"({"uid":""})")), 6},
        {sign(request("Odnoklassniki", R"({"id":"1"})")), 6},
        {sign({{"aff", "android"}, {"platform", "Vkontakte"}, {"userdata", R"({"id":1})"}}), 6},
    };
    for (const auto& [fields, code] : cases) {
        const auto reply = post("/mobile-api/authsocial", fields);
        ASSERT_TRUE(reply);
        EXPECT_EQ(codeOf(QJsonDocument::fromJson(QByteArray::fromStdString(reply->body))), code)
            << testing::PrintToString(fields);
        // A refusal must not open a session.
        EXPECT_FALSE(reply->has_header("Set-Cookie"));
    }
    // The signature was made for id 1, so changing the record afterwards has to invalidate it.
    Fields changed = sign(request("Vkontakte", R"({"id":1})"));
    changed["userdata"] = R"({"id":2})";
    EXPECT_EQ(codeOf(QJsonDocument::fromJson(
                  QByteArray::fromStdString(post("/mobile-api/authsocial", changed)->body))),
              1);
}

}  // namespace
