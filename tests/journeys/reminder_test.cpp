/*
 * Drives the lost-password form and checks which alert each input or server reply leads to. SetUp
 * opens the form, and answer reads and confirms the alert that replaced it, after which the tests
 * type on without a tap.
 */
#include "journey.h"

namespace {

constexpr auto REMIND = "/mobile-api/remind";

class Reminder : public Journey {
protected:
    void SetUp() override {
        start();
        play("tap eng_tbtn\nwait \"Lost password?\"\ntap forgot_btn\nwait ForgotForm");
    }

    /// Reads the alert, which must have taken the form's place, and confirms it.
    QString answer() {
        const QString message = text("alert/message");
        play("gone ForgotForm\ntap alert/ok");
        return message;
    }
};

TEST_F(Reminder, SendsOnlyAnAddressAndShowsWhatTheServerSays) {
    play("tap ok_btn");
    EXPECT_EQ(answer(), "Please fill in the field");
    play("type nobody\nkey Enter");
    EXPECT_EQ(answer(), "This e-mail address is not valid");
    // An address that the client itself refuses is cleared, unlike one whose request failed at the
    // server.
    EXPECT_EQ(text("email_inp"), "");
    EXPECT_TRUE(sandbox.requests(REMIND).isEmpty());

    play("type nobody@example.org\nkey Enter");
    EXPECT_EQ(answer(), "User not found");
    EXPECT_EQ(awaitRequest(REMIND).parameters["email"], "nobody@example.org");

    // The reply is held so that the form can be cancelled while the request is under way; the
    // result must still be shown after the release.
    sandbox.script(REMIND, {.body = R"({"error":{"code":0}})", .hold = true});
    play("gone ForgotForm\ntap forgot_btn\ntype anna@example.org\ntap ok_btn");
    awaitRequest(REMIND, 2);
    play("tap cancel_btn\ngone ForgotForm");
    sandbox.release(REMIND);
    EXPECT_EQ(answer(), "All done. The e-mail has been sent");
}

TEST_F(Reminder, KeepsTheAddressAfterAReplyThatSaysNothing) {
    play("type anna@example.org");
    for (const char* body :
         {"<html>", "{}", R"({"error":{}})", R"({"error":{"code":"x"}})", R"({"error":{"code":99}})"}) {
        sandbox.script(REMIND, {.body = body});
        play("tap ok_btn");
        EXPECT_EQ(answer(), "Internal server error") << body;
        EXPECT_EQ(text("email_inp"), "anna@example.org") << body;
    }

    // A failed HTTP status has its own message, apart from that for an unreadable body.
    sandbox.script(REMIND, {.status = 500});
    play("tap ok_btn");
    EXPECT_EQ(answer(), "Login Failed");
}

}  // namespace
