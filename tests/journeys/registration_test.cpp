/*
 * Walks the registration form from the start screen and compares the client's alerts with the
 * requests that the sandbox recorded. SetUp leaves an empty form open, fillIn completes it, and
 * send submits it and returns the text of the alert that follows, after a success as well as after
 * a refusal. Scripted replies have to be in place before the submit that should meet them.
 */
#include "journey.h"
#include "platform/base/digest.h"

namespace {

constexpr auto REGISTER = "/mobile-api/reg";
constexpr auto SIGN_IN = "/mobile-api/auth";
constexpr auto SESSION = "/ajax/auth/2.php";
constexpr auto BALANCE = "/mobile-api/balance";

class Registration : public Journey {
protected:
    void SetUp() override {
        start();
        play("tap register_btn\nwait name_fld\ngone StartView");
    }

    // The title is quoted because some, such as "Москва и Московская область", contain spaces.
    void choose(const QString& field, const QString& title) {
        play("tap " + field + "\ntap AndroidDialog/\"" + title + "\"\ngone AndroidDialog");
    }

    void chooseBirthDate() { play("tap birthdate\ntap AdaptDateDialog/ok\ngone AdaptDateDialog"); }

    void fillIn(const QString& login) {
        // Only the name is tapped; each Enter moves the focus on, through login, password, its
        // repeat and e-mail, so the order of the typed texts must match the form's.
        play("tap name_fld\ntype Алёна\nkey Enter\ntype " + login +
             "\nkey Enter\ntype тайна-42\nkey Enter\ntype тайна-42\nkey Enter\ntype alena@example.org\n"
             "tap down_r");
        chooseBirthDate();
        // Country, region and city go in this order, because each list appears only after the
        // choice before it.
        choose("country", "Russia");
        choose("region", "Москва и Московская область");
        choose("city", "Коломна");
    }

    /// Reads the alert and presses its button.
    QString dismissAlert() {
        // Read before the tap, which takes the alert away.
        const QString message = text("alert/message");
        play("tap alert/ok");
        return message;
    }

    QString send() {
        play("tap register_btn");
        return dismissAlert();
    }
};

TEST_F(Registration, ChecksTheFormInOrderAndFocusesTheFieldAtFault) {
    const QString empty = "Please fill in the field";
    // Each text is typed without a tap: it goes to the field at fault and replaces what that holds.
    const std::pair<QString, QString> steps[] = {{empty, "Ann"},
                                                 {empty, "ann"},
                                                 {empty, "secret"},
                                                 {empty, "secrets"},
                                                 {"The passwords do not match", "secret"},
                                                 {empty, "ANN@EXAMPLE.ORG"},
                                                 {"This e-mail address is not valid", "ann@example.org"}};
    // The mismatch shows where the focus goes: with "secret" and "secrets" entered, typing
    // "secret" cures it only if it replaces the repeat. The upper-case address is refused and its
    // lower-case form accepted. A wrong complaint ends the test, since the later texts would land
    // in other fields.
    for (const auto& [complaint, cure] : steps) {
        ASSERT_EQ(send(), complaint) << "before " << cure.toStdString();
        play("type " + cure);
    }
    EXPECT_EQ(text("name_fld"), "Ann");
    EXPECT_EQ(text("email"), "ann@example.org");
    // The password field must not give its content away as readable text.
    EXPECT_EQ(text("pass").count("secret"), 0);

    EXPECT_EQ(send(), "Please choose your gender");
    play("tap down_l");
    EXPECT_EQ(send(), "Please enter your date of birth");
    chooseBirthDate();
    EXPECT_EQ(send(), "Please choose your country");
    play("gone region");
    choose("country", "Russia");
    EXPECT_EQ(send(), "Please choose your region");
    play("gone city");
    choose("region", "Новосибирская область");
    EXPECT_EQ(send(), "Please choose your city");
    // All the complaints above come from the client itself, before anything is sent.
    EXPECT_TRUE(sandbox.requests(REGISTER).isEmpty());

    play("tap cancel_btn\nwait login_field\ngone RegisterView");
}

TEST_F(Registration, CreatesAnAccountWithACyrillicNameAndSignsInToIt) {
    // The space after the login is deliberate: the request must carry "alena" without it.
    fillIn("alena ");
    send();

    const auto fields = awaitRequest(REGISTER).parameters;
    const QString digest = platform::md5Hex("тайна-42");
    // The password goes out as its MD5 digest, sex 2 comes from the down_r button, and the three
    // ids stand for the places that fillIn chose.
    const QMap<QString, QString> expected = {{"name", "Алёна"},  {"login", "alena"}, {"password", digest},
                                             {"sex", "2"},       {"lang", "en"},     {"country_id", "1"},
                                             {"region_id", "2"}, {"town_id", "4"}};
    for (const auto& [key, value] : expected.asKeyValueRange())
        EXPECT_EQ(fields[key], value) << key.toStdString();
    // The date dialog was confirmed unchanged, so the birth date is about now, in seconds since
    // the epoch; a day's difference is allowed.
    EXPECT_NEAR(fields["bdate"].toDouble(), double(QDateTime::currentSecsSinceEpoch()), 24 * 3600);

    // The first check was that of the start-up.
    const auto check = awaitRequest(SESSION, 2).parameters;
    EXPECT_EQ(check["login"], "alena");
    play("wait RoomTypeView");
    const QString cookie = awaitRequest(BALANCE).headers["cookie"];
    ASSERT_TRUE(cookie.startsWith("sid=")) << cookie;
    // An empty id would make the search below fail for no reason, since every string contains the
    // empty one.
    ASSERT_FALSE(check["site_session_id"].isEmpty());
    const QString traces = client->log() + QString::fromUtf8(storedBytes());
    // Neither the log nor the stored data may hold any of these. The cookie's value is searched
    // without its last character: "sid=abcd" gives "abc", which is also found wherever the whole
    // value stands.
    for (const QString& secret : {QString("тайна-42"), digest, sandbox.setting("TIRRASOL_KEY_CODE"),
                                  check["site_session_id"], cookie.section('=', 1).chopped(1)})
        EXPECT_FALSE(traces.contains(secret)) << secret.toStdString();
}

TEST_F(Registration, AnotherCountryNeedsAnotherRegionAndCity) {
    fillIn("alena");
    // Choosing the same country again keeps the region and city; only a different one empties
    // them.
    choose("country", "Russia");
    EXPECT_EQ(text("city"), "Коломна");

    choose("country", "Austria");
    EXPECT_EQ(text("region"), "");
    EXPECT_EQ(text("city"), "");
    EXPECT_EQ(send(), "Please choose your region");
}

TEST_F(Registration, RefusedAndUnreadableRepliesKeepTheForm) {
    const QString serverError = "Internal server error. Please try again later";
    fillIn("player");
    EXPECT_EQ(send(), "This username is already taken");
    // A numbered but unknown code such as 99 gets the short server error, while a body that is no
    // JSON or has no code gets the longer text.
    const std::pair<support::Script, QString> registrations[] = {
        {{.body = R"({"error":{"code":10}})"}, "An account with this e-mail already exists"},
        {{.body = R"({"error":{"code":1}})"}, "Application error"},
        {{.body = R"({"error":{"code":99}})"}, "Internal server error"},
        {{.body = "<html>"}, serverError},
        {{.body = R"({"error":{}})"}, serverError},
        {{.status = 503}, "The server answered with status 503: " + sandbox.url(REGISTER)}};
    for (const auto& [reply, message] : registrations) {
        sandbox.script(REGISTER, reply);
        // The 503 script has no body, so its status labels the failure instead.
        EXPECT_EQ(send(), message) << reply.body.value_or("503").toStdString();
    }
    EXPECT_TRUE(sandbox.requests(SIGN_IN).isEmpty());

    const std::pair<QByteArray, QString> signIns[] = {
        {R"({"error":{"code":13}})", "Your balance could not be topped up"},
        {R"({"error":{"code":14}})", "unknown platform"},
        {R"({"error":{"code":0}})", serverError}};
    // Here the registration succeeds and the sign-in after it is refused, so there are two alerts:
    // send dismisses the first, dismissAlert reads the second. Code 0 means success to the
    // registration but is an error as a sign-in reply.
    for (const auto& [reply, message] : signIns) {
        sandbox.script(REGISTER, {.body = R"({"error":{"code":0}})"});
        sandbox.script(SIGN_IN, {.body = reply});
        send();
        EXPECT_EQ(dismissAlert(), message) << reply.toStdString();
    }
    // The one session check is that of the start-up; no refused sign-in led to another.
    EXPECT_EQ(sandbox.requests(SESSION).size(), 1);
    EXPECT_EQ(text("name_fld"), "Алёна");
}

}  // namespace
