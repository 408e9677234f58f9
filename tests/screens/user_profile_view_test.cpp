#include "screens/profile/user_profile_view.h"

#include "account/api/api_reply.h"
#include "core/cache/list_file_cache.h"
#include "core/config/app_common_config_new.h"
#include "core/log/logger.h"
#include "platform/base/digest.h"
#include "screen_test.h"
#include "screens/base/android_dialog.h"
#include "ui/dialog/alert.h"
#include "ui/dialog/popup_view.h"
#include "ui/scroll/ui_picker.h"

namespace screens {
namespace {

constexpr auto SAVE = "/mobile-api/upd-profile";
constexpr auto PASSWORD = "/mobile-api/change-pass";
constexpr auto OK = R"({"error":{"code":0}})";

class ProfileScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        startUp();
        ListFileCache::cachedURL["cities"] = BUILD_DIR "/www/swf/mobile/cities.db";
        AppConfig::site_session_id = "42";
        AppConfig::sex = AppConfig::SEX_WOMAN;
        AppConfig::bdate = "643946400";  // 29 May 1990, 02:00
        AppConfig::city_id = 0;
        AppConfig::user_status = "hello";
        AppCommonConfigNew::town = "Moscow";
    }

    void open() {
        view = show<UserProfileView>();
        ASSERT_TRUE(support::eventually([this] { return part<Node>("save_btn") != nullptr; }));
    }

    template <class T = Node>
    Ptr<T> part(const QString& name) const {
        const auto form = as<Container>(view->childByName("form"));
        return form ? as<T>(form->part<Node>(name)) : nullptr;
    }
    QString labelOf(const QString& name) const { return part<UIButton>(name)->label(); }

    /// Taps and waits for the alert that follows.
    static QString alertAfter(const std::function<void()>& action) {
        action();
        if (!support::eventually(Alert::isActive))
            return "no alert";
        return as<TextField>(as<Container>(tirrasol::facade->childByName("alert"))->childByName("message"))
            ->text();
    }
    void typePasswords(const QString& password, const QString& repeat) {
        part<UIInputField>("pass_field")->setLabel(password);
        part<UIInputField>("pass_repeat_field")->setLabel(repeat);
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
    EXPECT_EQ(sent["bdate"], "643946400");
    EXPECT_EQ(sent["city_id"], "3");
    EXPECT_EQ(sent["country_id"], "1");
    EXPECT_EQ(sent["status"], " new status ");
    EXPECT_EQ(AppConfig::sex, AppConfig::SEX_MAN);
    EXPECT_EQ(AppConfig::user_status, " new status ");
    EXPECT_EQ(AppConfig::bdate, "643946400");
}

TEST_F(ProfileScreen, ADifferentCountryClearsRegionAndCity) {
    open();
    tap(part("country_btn"));
    const auto popup = [] { return as<PopUpView>(tirrasol::facade->children().back()); };
    ASSERT_TRUE(support::eventually([&] {
        const auto dialog = popup() ? as<AndroidDialog>(popup()->children().back()) : nullptr;
        return dialog && dialog->part<UIPicker>("scrollPane")->container() != nullptr;
    }));
    const auto list =
        as<AndroidDialog>(popup()->children().back())->part<UIPicker>("scrollPane")->container();
    tap(list->getItem(1));
    EXPECT_EQ(labelOf("region_btn").trimmed(), "");
    EXPECT_EQ(labelOf("city_btn").trimmed(), "");
    EXPECT_EQ(alertAfter([&] { tap(part("save_btn")); }), trans(LangObjNew::and_regform_emptyregion));
    EXPECT_TRUE(sandbox.requests(SAVE).isEmpty());
}

TEST_F(ProfileScreen, EachReplyIsReadAgainstItsOwnRequest) {
    open();
    const QString serverError = textOfCode(AppConfig::PASSWORD_INFO, ApiReply::SERVER_ERROR);
    const std::pair<const char*, QString> failures[] = {
        {"<html>", serverError},
        {"{}", serverError},
        {R"({"result":1})", "Wrong json format from server"},
        {R"({"error":{"code":8}})", serverError},
        {R"({"error":{"code":6}})", serverError},
        {R"({"error":{"code":11}})", textOfCode(AppConfig::PASSWORD_INFO, ApiReply::USER_BLOCKED)},
    };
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

    sandbox.script(SAVE, {.body = R"({"error":{}})"});
    part<UITextArea>("status_field")->setLabel("saved");
    EXPECT_EQ(alertAfter([&] { tap(part("save_btn")); }), trans(LangObjNew::and_userprofile_saveok));
    EXPECT_EQ(AppConfig::user_status, "saved");
}

TEST_F(ProfileScreen, APasswordIsCheckedBeforeItIsSent) {
    open();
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
