/*
 * Runs UserProfileView against a sandbox web service: it fills in the form, taps save or change
 * password, and compares the alert, the parameters sent and the values left in AppConfig.
 * AppConfig is shared static state, which the view reads when it opens and writes after a
 * successful save, so the fixture resets it before each test. The form appears some time after the
 * view is shown, and replies arrive later still; hence the helpers poll for a state before
 * anything is checked. An alert has to be closed before the next one is awaited.
 */
#include "screens/profile/user_profile_view.h"

#include "account/api/api_reply.h"
#include "core/cache/list_file_cache.h"
#include "core/config/app_common_config_new.h"
#include "core/log/logger.h"
#include "platform/base/digest.h"
#include "screen_test.h"
#include "screens/base/android_dialog.h"
#include "screens/base/panel_view.h"
#include "ui/dialog/alert.h"
#include "ui/dialog/popup_view.h"
#include "ui/scroll/ui_picker.h"

namespace screens {
namespace {

constexpr auto SAVE = "/mobile-api/upd-profile";
constexpr auto PASSWORD = "/mobile-api/change-pass";
// An error object with code 0 means success.
constexpr auto OK = R"({"error":{"code":0}})";

class ProfileScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        startUp();
        // Points the city list at a database in the build directory.
        ListFileCache::cachedURL["cities"] = BUILD_DIR "/www/swf/mobile/cities.db";
        AppConfig::site_session_id = "42";
        AppConfig::sex = AppConfig::SEX_WOMAN;
        AppConfig::bdate = "643946400";  // 29 May 1990, 02:00
        // No city chosen, which makes the view fall back to city 3 when it opens.
        AppConfig::city_id = 0;
        AppConfig::user_status = "hello";
        AppCommonConfigNew::town = "Moscow";
    }

    void open() {
        view = show<UserProfileView>();
        // The save button serves as the sign that the form is built. A failed assertion here
        // leaves this helper only, not the test that called it.
        ASSERT_TRUE(support::eventually([this] { return part<Node>("save_btn") != nullptr; }));
    }

    template <class T = Node>
    Ptr<T> part(const QString& name) const {
        // The form is absent before it is built and again after the screen is left, so this
        // answers null then and can be polled. Names may be paths with dots, such as
        // gender_bar.man_btn.
        const auto form = as<Container>(view->childByName("form"));
        return form ? as<T>(form->part<Node>(name)) : nullptr;
    }
    QString labelOf(const QString& name) const { return part<UIButton>(name)->label(); }

    /// Taps and waits for the alert that follows.
    static QString alertAfter(const std::function<void()>& action) {
        // An alert that is already open ends the wait at once and its old text is returned, so
        // callers close the previous one first. An empty action merely waits for an alert that is
        // due.
        action();
        // On a timeout the text differs from what callers expect, so the comparison fails and no
        // missing alert is dereferenced.
        if (!support::eventually(Alert::isActive))
            return "no alert";
        return as<TextField>(as<Container>(tirrasol::facade->childByName("alert"))->childByName("message"))
            ->text();
    }
    void typePasswords(const QString& password, const QString& repeat) {
        part<UIInputField>("pass_field")->setLabel(password);
        part<UIInputField>("pass_repeat_field")->setLabel(repeat);
    }

    /// The pick list over the screen, if one is open.
    static Ptr<AndroidDialog> popup() {
        // Looks at the topmost child of the facade alone; a list covered by something else, such
        // as an alert, counts as not open.
        const auto top = as<PopUpView>(tirrasol::facade->children().back());
        return top ? as<AndroidDialog>(top->children().back()) : nullptr;
    }
    /// Opens the list of the button and taps the first row that `wanted` accepts, when given. Answers the
    /// row's data, absent when none was tapped.
    Value pickRow(const QString& button, const std::function<bool(const Value&)>& wanted) {
        tap(part(button));
        // The rows arrive after the dialog does, so the wait lasts until there is more than one.
        // Dialog and list are looked up afresh on each poll, as either may not exist yet.
        if (!support::eventually([] {
                const auto dialog = popup();
                const auto list = dialog ? dialog->part<UIPicker>("scrollPane")->container() : nullptr;
                return list && list->length() > 1;
            }))
            return {};
        // Without a predicate the list is left open, which the test of leaving the screen relies
        // on.
        if (!wanted)
            return {};
        const auto list = popup()->part<UIPicker>("scrollPane")->container();
        for (int i = 0; i < list->length(); ++i) {
            const Value data = list->getItem(i)->data();
            if (wanted(data)) {
                tap(list->getItem(i));
                return data;
            }
        }
        return {};
    }

    Ptr<UserProfileView> view;
};

TEST_F(ProfileScreen, AUserWithoutACityStartsInCityThreeAndSavesWhatWasChosen) {
    open();
    EXPECT_EQ(AppConfig::city_id, 3);
    EXPECT_EQ(AppConfig::country, "Россия");
    EXPECT_EQ(labelOf("city_btn"), "Moscow");
    EXPECT_TRUE(part<UIToggleButton>("gender_bar.woman_btn")->checked());

    sandbox.script(SAVE, {.body = OK});
    tap(part("gender_bar.man_btn"));
    part<UITextArea>("status_field")->setLabel(" new status ");
    EXPECT_EQ(alertAfter([&] { tap(part("save_btn")); }), trans(LangObjNew::and_userprofile_saveok));
    const auto sent = sandbox.requests(SAVE).at(0).parameters;
    EXPECT_EQ(sent["sex"], "1");
    // The birth date goes out unchanged, with its time of day of 02:00, when the user has not
    // touched it.
    EXPECT_EQ(sent["bdate"], "643946400");
    EXPECT_EQ(sent["city_id"], "3");
    EXPECT_EQ(sent["country_id"], "1");
    // The spaces around the status are kept, both in the request and in AppConfig, unlike those
    // around a password.
    EXPECT_EQ(sent["status"], " new status ");
    EXPECT_EQ(AppConfig::sex, AppConfig::SEX_MAN);
    EXPECT_EQ(AppConfig::user_status, " new status ");
    EXPECT_EQ(AppConfig::bdate, "643946400");
}

TEST_F(ProfileScreen, AnotherPlaceClearsWhatLiesBelowItAndTheSameOneKeepsIt) {
    // Country, region and city form a chain: another country clears region and city, another
    // region clears the city, and choosing the current row again clears nothing.
    const struct {
        const char* button;
        bool same;
        const char* cleared;  ///< The first button that loses its place, or none.
    } cases[] = {{"country_btn", false, "region_btn"},
                 {"country_btn", true, nullptr},
                 {"region_btn", false, "city_btn"},
                 {"region_btn", true, nullptr}};
    const char* const order[] = {"country_btn", "region_btn", "city_btn"};
    const QString empty[] = {trans(LangObjNew::and_regform_emptycountry),
                             trans(LangObjNew::and_regform_emptyregion),
                             trans(LangObjNew::and_regform_emptycity)};
    for (const auto& [button, same, cleared] : cases) {
        open();
        QStringList before;
        for (const char* name : order)
            before << labelOf(name);
        const int chosen = QString(button) == "country_btn" ? AppConfig::country_id : AppConfig::region_id;
        const auto row = pickRow(
            button, [&, same = same](const Value& data) { return (data["id"].toInt() == chosen) == same; });
        ASSERT_TRUE(row.isPresent()) << button << same;
        EXPECT_EQ(labelOf(button), row["title"].toText()) << button << same;
        bool below = false;
        for (int i = 0; i < 3; ++i) {
            // Stays true from the first cleared button onwards. For another country it turns true
            // at region_btn and still holds at city_btn, so both are expected to be empty.
            below = below || (cleared && QString(order[i]) == cleared);
            if (order[i] == QString(button))
                continue;
            EXPECT_EQ(labelOf(order[i]).trimmed(), below ? "" : before[i].trimmed())
                << button << same << order[i];
        }
        sandbox.script(SAVE, {.body = OK});
        // The position of the first cleared button picks the message: region_btn is at 1, so
        // saving must complain of an empty region, though the city is empty too. With nothing
        // cleared the index is -1 and the save succeeds.
        const int index =
            cleared
                ? int(std::ranges::find_if(
                          order, [&, cleared = cleared](const char* n) { return QString(n) == cleared; }) -
                      order)
                : -1;
        EXPECT_EQ(alertAfter([&] { tap(part("save_btn")); }),
                  index >= 0 ? empty[index] : trans(LangObjNew::and_userprofile_saveok))
            << button << same;
        Alert().close();
        // Each round opens a view of its own, so the old one is taken down first.
        view->destroy();
        view->removeFromParent();
    }
    // Only the cases that keep everything below reach the web service.
    EXPECT_EQ(sandbox.requests(SAVE).size(), 2);
}

TEST_F(ProfileScreen, LeavingClosesTheOpenListAndIgnoresLateReplies) {
    open();
    // The delay keeps the save under way while the list is opened and the screen is left.
    sandbox.script(SAVE, {.body = OK, .delay = 1s});
    const auto replies = [] { return Logger::buffer().count(QString("Account API reply: ") + OK); };
    // Counted before the save is sent, so its reply can't be missed.
    const auto before = replies();
    const QString status = AppConfig::user_status;
    part<UITextArea>("status_field")->setLabel("late");
    tap(part("save_btn"));
    pickRow("country_btn", {});
    ASSERT_TRUE(popup());
    // The panel's own tap would first close the list, which a tap outside it does.
    view->part<PanelView>("panelView")->dispatch(PanelButtonEvent(PanelButtonEvent::VIP));
    EXPECT_TRUE(support::eventually([this] { return !popup(); }));
    EXPECT_EQ(view->childByName("form"), nullptr);
    // Waits until the reply has really come in. Without this, the checks for no alert and an
    // unchanged status would pass simply because nothing had arrived yet.
    ASSERT_TRUE(support::eventually([&] { return replies() >= before + 1; }));
    EXPECT_FALSE(Alert::isActive());
    EXPECT_EQ(AppConfig::user_status, status);
}

TEST_F(ProfileScreen, EachReplyIsReadAgainstItsOwnRequest) {
    open();
    const QString serverError = textOfCode(AppConfig::PASSWORD_INFO, ApiReply::SERVER_ERROR);
    // Of the error codes listed, only 11 has a text of its own here; 8 and 6 give the general
    // server error, as do a body that is no JSON and an empty object. An object with a result but
    // no error is reported as a wrong format.
    const std::pair<const char*, QString> failures[] = {
        {"<html>", serverError},
        {"{}", serverError},
        {R"({"result":1})", "Wrong json format from server"},
        {R"({"error":{"code":8}})", serverError},
        {R"({"error":{"code":6}})", serverError},
        {R"({"error":{"code":11}})", textOfCode(AppConfig::PASSWORD_INFO, ApiReply::USER_BLOCKED)},
    };
    // The two entries differ in their outer spaces only and count as equal, since they are trimmed
    // before they are compared and hashed.
    typePasswords("  secret ", "secret");
    const auto replies = [] { return Logger::buffer().count("Account API reply"); };
    part<UITextArea>("status_field")->setLabel("changed");
    for (const auto& [reply, text] : failures) {
        sandbox.script(SAVE, {.body = reply});
        EXPECT_EQ(alertAfter([&] { tap(part("save_btn")); }), text) << reply;
        Alert().close();
        // A password sent before a failing save succeeds after it, and still commits nothing.
        sandbox.script(PASSWORD, {.body = OK, .delay = 300ms});
        sandbox.script(SAVE, {.body = reply});
        // Two requests overlap from here: the save fails at once, while the password reply comes
        // 300 ms later. Both must be counted before the alert is read, so that it shows the
        // password's success. The status must stay as it was, because that success belongs to the
        // other request.
        const auto before = replies();
        tap(part("change_pass_btn"));
        tap(part("save_btn"));
        ASSERT_TRUE(support::eventually([&] { return replies() >= before + 2; })) << reply;
        EXPECT_EQ(alertAfter([] {}), textOfCode(AppConfig::PASSWORD_INFO, 0)) << reply;
        EXPECT_EQ(AppConfig::user_status, "hello") << reply;
        Alert().close();
    }
    EXPECT_EQ(sandbox.requests(PASSWORD).at(0).parameters["password"], md5Hex("secret"));
    EXPECT_EQ(part<UIInputField>("pass_field")->label(), "secret");

    // An error object without a code counts as success, unlike an empty reply without the error
    // object.
    sandbox.script(SAVE, {.body = R"({"error":{}})"});
    part<UITextArea>("status_field")->setLabel("saved");
    EXPECT_EQ(alertAfter([&] { tap(part("save_btn")); }), trans(LangObjNew::and_userprofile_saveok));
    EXPECT_EQ(AppConfig::user_status, "saved");
}

TEST_F(ProfileScreen, APasswordIsCheckedBeforeItIsSent) {
    open();
    // A blank entry is reported before a mismatch: a single space and x also differ, yet the text
    // is the one for an empty field. An empty repeat gives the same text.
    const std::tuple<const char*, const char*, QString> cases[] = {
        {" ", "x", trans(LangObjNew::and_regform_emptyefield)},
        {"x", "", trans(LangObjNew::and_regform_emptyefield)},
        {"x", "y", trans(LangObjNew::and_regform_passwordnotequal)},
    };
    for (const auto& [password, repeat, text] : cases) {
        typePasswords(password, repeat);
        EXPECT_EQ(alertAfter([&] { tap(part("change_pass_btn")); }), text) << password << repeat;
        Alert().close();
    }
    EXPECT_TRUE(sandbox.requests(PASSWORD).isEmpty());
}

}  // namespace
}  // namespace screens
