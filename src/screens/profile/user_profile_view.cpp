/*
 * Looks up the places of the user's city, builds the profile form from `AppConfig`, and sends
 * changes of profile or password to the account service. `init` leads through `onConnected` to
 * `onLocation` or `onLocationFailed`; these two build the form, so before them `form`, `place_`
 * and the controls are null. `save` and `changePassword` check the input first, then send it
 * through a client from `newClient`, and `passed` judges both kinds of reply. The edited profile
 * enters `AppConfig` in `onSaved`, once the service has accepted it.
 */
#include "screens/profile/user_profile_view.h"

#include "account/api/api_reply.h"
#include "core/config/app_common_config_new.h"
#include "core/config/spare_config.h"
#include "core/log/logger.h"
#include "core/utils/date_utils.h"
#include "core/utils/json_utils.h"
#include "platform/base/digest.h"
#include "platform/display/stage.h"
#include "platform/time/clock.h"
#include "screens/base/adapt_date_dialog.h"
#include "screens/base/shortcuts.h"

namespace screens {
namespace {

[[maybe_unused]] const bool registered = Navigation::add<UserProfileView>();

/// The city that stands for a user without one.
constexpr int NO_CITY = 3;
/// Below the vertical middle, in screen pixels.
constexpr int FORM_OFFSET_Y = 23;
// Positions and sizes inside the form are design units; `buildForm` scales the form as a whole.
constexpr int LEFT_X = 0;
constexpr int RIGHT_X = 420;
constexpr QSize FIELD_SIZE{294, 40};
constexpr QSize GENDER_SIZE{148, 40};
constexpr int STATUS_HEIGHT = 68;
constexpr int FIELD_FONT_SIZE = 20;
constexpr int FIELD_PADDING = 20;
constexpr int COMMAND_FONT_SIZE = 14;
constexpr int CAPTION_SIZE = 18;
constexpr int CAPTION_GAP = 2;
constexpr Rgb TEXT_COLOR = 0xFFFFFF;
constexpr Rgb COMMAND_COLOR = SpareAppConfig::COLOR_YELLOW_BUTTON;
constexpr Rgb UNCHOSEN_COLOR = 0xFCE8C2;
/// The codes that have a text of their own in the password table; the others tell of a server error.
constexpr int OWN_TEXT_CODES[] = {ApiReply::USER_BLOCKED, ApiReply::SERVER_ERROR, ApiReply::USER_NOT_FOUND};

// Tops of the controls. A step of 70 with fields 40 high leaves 30 between them, where the next
// field's caption goes.
constexpr double GENDER_Y = 30, BIRTH_Y = 100, COUNTRY_Y = 170, REGION_Y = 240, CITY_Y = 310;
constexpr double PASS_Y = 30, REPEAT_Y = 100, CHANGE_Y = 160, STATUS_Y = 230, SAVE_Y = 310;

// A code outside the list gets the server error's text, so the table is not asked for an entry it
// may lack. Success is outside the list too, so this is for failures.
QString passwordText(int code) {
    const bool ownText = std::ranges::find(OWN_TEXT_CODES, code) != std::end(OWN_TEXT_CODES);
    return textOfCode(AppConfig::PASSWORD_INFO, ownText ? code : int(ApiReply::SERVER_ERROR));
}

/// A reply that says nothing at all.
bool isEmptyReply(const Value& json) {
    // An empty record or list counts as empty, and so does a bare value that is not truthy. A
    // record with a single null field has size 1 and passes on to the closer checks in `passed`.
    return !json.isPresent() || ((json.isRecord() || json.isList()) ? json.size() == 0 : !json.isTruthy());
}

// The title comes separately, because the form may show another name than the row's own.
PlacePicker::Place placeOf(const Value& row, const QString& title) {
    return {row["id"].toInt(), title};
}

}  // namespace

void UserProfileView::init() {
    LobbyView::init();
    addPanelView(trans(LangObjNew::you_profile), VIEW_NAME);
    query_ = make<SQLLiteQuery>();
    // The rest of the screen waits for the database; until it answers, the panel stands alone.
    query_->on(SQLLiteQuery::CONNECTION_ESTABLISHED, this, &UserProfileView::onConnected);
}

void UserProfileView::destroy() {
    LobbyView::destroy();
    query_->off(this);
    // Must come before `releaseForm`: a choice reported by the picker afterwards would reach
    // `showPlaces` with null buttons.
    if (place_)
        place_->dispose();
    // The map is emptied before the clients are destroyed, so a callback that erases its ticket
    // meanwhile cannot disturb the loop.
    for (const auto& [ticket, client] : std::exchange(clients_, {}))
        client->destroy();
    // These are null when the user leaves before the lookup has ended, hence the test in the loop.
    for (const auto& control : std::initializer_list<Ptr<Node>>{birthdate_btn, country_btn, region_btn,
                                                                city_btn, change_pass_btn, save_btn}) {
        if (control)
            control->off(this);
    }
    releaseForm();
}

void UserProfileView::releaseForm() {
    if (form)
        form->removeFromParent();
    // Clearing the members lets the controls go and also serves as a signal: `takeBirthDate` takes
    // a null date button to mean that the form is gone.
    form = nullptr;
    gender_bar = nullptr;
    birthdate_btn = country_btn = region_btn = city_btn = change_pass_btn = save_btn = nullptr;
    pass_field = pass_repeat_field = nullptr;
    status_field = nullptr;
}

QString UserProfileView::directionTo(const QString& name) const {
    return name == views::SHOP || name == views::VIP ? MOVE_R : MOVE_L;
}

void UserProfileView::onConnected() {
    // The substitute is written to `AppConfig` itself, so it remains there even if the lookup
    // fails.
    if (AppConfig::city_id == 0)
        AppConfig::city_id = NO_CITY;
    // Both outcomes are listened for before the query is sent. `once` removes just the handler
    // that ran, so each handler also drops the other one.
    query_->on(SQLLiteQuery::DATA_RECEIVED, this, &UserProfileView::onLocation, {.once = true});
    query_->on(SQLLiteQuery::DATA_FAILED, this, &UserProfileView::onLocationFailed, {.once = true});
    query_->getLocationDataByCityId(AppConfig::city_id, titleSuffix(AppConfig::lang));
}

void UserProfileView::onLocation() {
    // Also ends the wait for a connection, so a later connection cannot start a second lookup and
    // build a second form.
    query_->off(this);
    // A reference into a static result, read again after `buildForm`, so nothing called there may
    // replace that result.
    const Value& location = SQLLiteQuery::locationData;
    AppConfig::city_id = location["city"]["id"].toInt();
    // The ids are found by climbing: a city's parent is its region, and a region's parent its
    // country. With city 3 under region 40 and region 40 under country 7, the ids become 3, 40 and
    // 7.
    AppConfig::region_id = location["city"]["parent"].toInt();
    AppConfig::region = location["region"]["title"].toText();
    AppConfig::country_id = location["region"]["parent"].toInt();
    AppConfig::country = location["country"]["title"].toText();
    buildForm();
    // The city shows the session's home town, as the web site names it.
    place_->preset(placeOf(location["country"], AppConfig::country),
                   placeOf(location["region"], AppConfig::region),
                   placeOf(location["city"], AppCommonConfigNew::town));
    showPlaces();
}

void UserProfileView::onLocationFailed() {
    query_->off(this);
    // No preset follows, so the picker stays at id 0 for all three places, and `save` asks for a
    // country, a region and a city before it sends anything.
    buildForm();
    showPlaces();
}

void UserProfileView::buildForm() {
    // Made after the lookup, so that its lists are the newest queries of the database.
    place_ = make<PlacePicker>(Callback<>{this, &UserProfileView::showPlaces});
    // Without a stored date the form starts from the present moment. A stored one is the Unix time
    // as text, as `onSaved` writes it.
    birthDate_ =
        AppConfig::bdate.isEmpty() ? Clock::wallTime() : DateUtils::getDateFromUnix(AppConfig::bdate);
    form = add<Container>("form");
    addLeftColumn();
    addRightColumn();
    // Scaled once both columns are in and before it is measured, since the centring compares its
    // size with the screen's. A form 700 wide on a screen of 1000 starts at 150.
    form->setScale(AppConfig::scaleFactor);
    const double width = form->width();
    const double height = form->height();
    form->setPosition(std::round((AppConfig::appWidth - width) / 2),
                      std::round((AppConfig::appHeight - height) / 2) + FORM_OFFSET_Y);
}

void UserProfileView::addLeftColumn() {
    const auto email =
        form->add<UILabel>("email_lbl", "Email: " + AppConfig::email, TEXT_COLOR, CAPTION_SIZE, currentFont);
    email->setPosition(LEFT_X, GENDER_Y - CAPTION_GAP - email->height());

    const auto style = shared(
        UIToggleButtonOptions(currentFont, UNCHOSEN_COLOR, COMMAND_COLOR, FIELD_FONT_SIZE, true, true, true));
    UIToggleBar::Buttons buttons;
    const std::tuple<const char*, const char*, const QString*, int> sides[] = {
        {"man_btn", "langswitch_left", &LangObjNew::and_regform_man, AppConfig::SEX_MAN},
        {"woman_btn", "langswitch_right", &LangObjNew::and_regform_woman, AppConfig::SEX_WOMAN}};
    for (const auto& [name, skin, label, sex] : sides) {
        // The sex code goes into the button as text, and `save` turns the bar's result back into a
        // number.
        const auto button = make<UIToggleButton>(skin, trans(*label), QString::number(sex), style);
        button->setName(name);
        button->setSize(GENDER_SIZE.width(), GENDER_SIZE.height());
        buttons.push_back(button);
    }
    // Any other stored value is handed to the bar as 0 and not as a sex it has no button for.
    const bool known = AppConfig::sex == AppConfig::SEX_MAN || AppConfig::sex == AppConfig::SEX_WOMAN;
    gender_bar =
        form->add<UIToggleBar>("gender_bar", std::move(buttons), known ? uint32_t(AppConfig::sex) : 0);
    gender_bar->setPosition(LEFT_X, GENDER_Y);

    birthdate_btn = addField("birthdate_btn", LEFT_X, BIRTH_Y, LangObjNew::and_regform_birthdatelabel);
    birthdate_btn->setLabel(AdaptDateDialog::formatShort(birthDate_));
    birthdate_btn->on(PointerEvent::CLICK, this, [this] {
        // `birthDate_` is read at the click, so a dialog opened again starts from the last date
        // taken.
        AdaptDateDialog::pick(birthDate_, {this, &UserProfileView::takeBirthDate});
    });

    using enum PlacePicker::Level;
    // Holds the addresses of the button members, so one loop can create each button and store it
    // where `showPlaces` and `destroy` look for it.
    const std::tuple<Ptr<UIButton>*, const char*, double, const QString*, PlacePicker::Level> places[] = {
        {&country_btn, "country_btn", COUNTRY_Y, &LangObjNew::and_regform_countrylabel, Country},
        {&region_btn, "region_btn", REGION_Y, &LangObjNew::and_regform_regionlabel, Region},
        {&city_btn, "city_btn", CITY_Y, &LangObjNew::and_regform_citylabel, City}};
    // The level is copied into the handler, because the array it comes from is gone when the click
    // arrives.
    for (const auto& [button, name, y, caption, level] : places) {
        *button = addField(name, LEFT_X, y, *caption);
        (*button)->on(PointerEvent::CLICK, this, [this, level = level] { place_->choose(level); });
    }
}

void UserProfileView::addRightColumn() {
    // One style object serves both password fields and the status field, so a change to it
    // concerns all three.
    const auto inputStyle = shared(UIInputOptions(currentFont, TEXT_COLOR, FIELD_FONT_SIZE, true));
    inputStyle->paddingWidth = FIELD_PADDING;
    inputStyle->sourceSize = true;
    const std::tuple<Ptr<UIInputField>*, const char*, double, const QString*> passwords[] = {
        {&pass_field, "pass_field", PASS_Y, &LangObjNew::and_regform_pass},
        {&pass_repeat_field, "pass_repeat_field", REPEAT_Y, &LangObjNew::and_regform_repeatpass}};
    for (const auto& [field, name, y, caption] : passwords) {
        *field = form->add<UIInputField>(name, "redbutton_mc", "", inputStyle);
        (*field)->setSize(FIELD_SIZE.width(), FIELD_SIZE.height());
        (*field)->setPosition(RIGHT_X, y);
        (*field)->setDisplayAsPassword(true);
        addCaption(RIGHT_X, y, *caption);
    }
    change_pass_btn = addCommand("change_pass_btn", RIGHT_X, CHANGE_Y, LangObjNew::and_changepassword);
    change_pass_btn->on(PointerEvent::CLICK, this, [this](Event& event) {
        // Keeps the click from handlers on the containers above the button.
        event.stopPropagation();
        changePassword();
    });

    status_field = form->add<UITextArea>("status_field", "redbutton_mc", "", inputStyle);
    status_field->setSize(FIELD_SIZE.width(), STATUS_HEIGHT);
    status_field->setPosition(RIGHT_X, STATUS_Y);
    status_field->setLabel(AppConfig::user_status);
    addCaption(RIGHT_X, STATUS_Y, LangObjNew::and_userprofile_statuslabel);

    save_btn = addCommand("save_btn", RIGHT_X, SAVE_Y, LangObjNew::and_saveprofile);
    save_btn->on(PointerEvent::CLICK, this, &UserProfileView::save);
}

Ptr<UIButton> UserProfileView::addField(const QString& name, double x, double y, const QString& caption) {
    const auto style = shared(UIButtonOptions(currentFont, TEXT_COLOR, FIELD_FONT_SIZE, true, false, true,
                                              UIButtonOptions::LEFT_POS));
    style->paddingWidth = FIELD_PADDING;
    // The blank stands in until the caller or `showPlaces` sets the real text.
    const auto button = form->add<UIButton>(name, "redbutton_mc", " ", style);
    button->setSize(FIELD_SIZE.width(), FIELD_SIZE.height());
    button->setPosition(x, y);
    button->setCursor(Cursor::Hand);
    addCaption(x, y, caption);
    return button;
}

// Takes the key of the label and translates it here, as `addCaption` does, so callers must not
// pass translated text.
Ptr<UIButton> UserProfileView::addCommand(const QString& name, double x, double y, const QString& label) {
    const auto style =
        shared(UIButtonOptions(currentFont, COMMAND_COLOR, COMMAND_FONT_SIZE, true, true, true));
    const auto button = form->add<UIButton>(name, "yellowbg_redborder_mc", trans(label), style);
    button->setSize(FIELD_SIZE.width(), FIELD_SIZE.height());
    button->setPosition(x, y);
    button->setCursor(Cursor::Hand);
    return button;
}

void UserProfileView::addCaption(double x, double controlY, const QString& key) {
    const auto caption = form->add<UILabel>("", trans(key), TEXT_COLOR, CAPTION_SIZE, currentFont);
    // Placed by its measured height, so that its lower edge ends 2 above the control. For a
    // control at 100, a caption 24 high goes to 100 - 2 - 24 = 74.
    caption->setPosition(x, controlY - CAPTION_GAP - caption->height());
}

// Runs after the lookup and after each choice in the picker. It redraws all three, since choosing
// a country also empties the region and the city. The buttons must exist, as nothing here tests
// them.
void UserProfileView::showPlaces() {
    country_btn->setLabel(place_->country().title);
    region_btn->setLabel(place_->region().title);
    city_btn->setLabel(place_->city().title);
}

void UserProfileView::takeBirthDate(const QDateTime& date) {
    // A date dialog left open by a screen that has gone changes nothing.
    if (!birthdate_btn)
        return;
    birthDate_ = date;
    birthdate_btn->setLabel(AdaptDateDialog::formatShort(date));
}

void UserProfileView::save() {
    // The conditions are all worked out when the array is made, but just the first that fails is
    // reported, in the order of the form. A place counts as missing when its id is 0, whatever its
    // title says.
    const std::pair<bool, const QString*> checks[] = {
        {gender_bar->result().isEmpty(), &LangObjNew::and_regform_emptygender},
        {birthdate_btn->label().trimmed().isEmpty(), &LangObjNew::and_regform_emptybirth},
        {!place_->country().id, &LangObjNew::and_regform_emptycountry},
        {!place_->region().id, &LangObjNew::and_regform_emptyregion},
        {!place_->city().id, &LangObjNew::and_regform_emptycity}};
    for (const auto& [failed, message] : checks) {
        if (failed)
            return alert(trans(*message));
    }

    // A snapshot of the form, copied into the reply handler. The user may go on editing while the
    // request is under way, and `onSaved` must store what was sent, not what the controls show by
    // then.
    const Profile sent{.sex = gender_bar->result().toInt(),
                       .birthDate = birthDate_,
                       .bdate = DateUtils::convertToUnixTimeStamp(birthDate_),
                       .country = place_->country(),
                       .region = place_->region(),
                       .city = place_->city(),
                       .status = status_field->label()};
    // The region is not part of the request, though `onSaved` stores it. The name goes along
    // unchanged from `AppConfig`, as the form has no field for it.
    newClient([this, sent](const QString& text) { onSaved(sent, text); })
        ->updateUserProfile(Value::record({{"userid", AppConfig::site_session_id},
                                           {"sex", QString::number(sent.sex)},
                                           {"bdate", sent.bdate},
                                           {"city_id", sent.city.id},
                                           {"country_id", sent.country.id},
                                           {"name", AppConfig::name},
                                           {"status", sent.status}}));
}

void UserProfileView::changePassword() {
    // The trimmed text is written back, so what is compared and sent is also what the fields hold.
    // A password of blanks becomes empty and fails the next test, and blanks around a word do not
    // make the two entries differ.
    for (const auto& field : {pass_field, pass_repeat_field})
        field->setLabel(field->label().trimmed());
    if (pass_field->label().isEmpty())
        return alertAbout(trans(LangObjNew::and_regform_emptyefield), pass_field);
    if (pass_repeat_field->label().isEmpty())
        return alertAbout(trans(LangObjNew::and_regform_emptyefield), pass_repeat_field);
    if (pass_field->label() != pass_repeat_field->label())
        return alertAbout(trans(LangObjNew::and_regform_passwordnotequal), pass_repeat_field);

    newClient([this](const QString& text) { onPasswordChanged(text); })
        ->updatePassword(Value::record(
            {{"password", md5Hex(pass_field->label())}, {"userid", AppConfig::site_session_id}}));
}

void UserProfileView::alertAbout(const QString& message, const Ptr<UIInputField>& field) {
    // The focus moves after the alert is closed, and by then the screen may have been left;
    // without a stage there is nothing to focus. The field is captured by value, so it exists even
    // if the form has been released.
    tirrasol::facade->showAlert(message, {this, [this, field] {
                                              if (!stage())
                                                  return;
                                              field->setFocus(stage());
                                              field->tfield()->selectAll();
                                          }});
}

Ptr<AuthAPITirrasol> UserProfileView::newClient(std::function<void(const QString&)> onReply) {
    // Each client is held until its own answer, which gives back its ticket.
    const int ticket = nextClient_++;
    const auto replied = [this, ticket, onReply = std::move(onReply)](const QString& text) {
        clients_.erase(ticket);
        onReply(text);
    };
    const auto failed = [this, ticket](const QString& description) {
        clients_.erase(ticket);
        onFailure(description);
    };
    // The client is in the map before the caller gets it and sends anything, so even an immediate
    // answer finds its ticket.
    return clients_[ticket] = make<AuthAPITirrasol>(AuthAPITirrasol::Report{this, replied},
                                                    AuthAPITirrasol::Report{this, failed});
}

bool UserProfileView::passed(const QString& text) {
    // A parse error is logged here, and the user hears of it through the test for an empty reply
    // that follows.
    const Value json = JSONUtils::parse(text, {this, [](const QString& error) { Logger::ttrace(error); }});
    if (isEmptyReply(json)) {
        alert(passwordText(ApiReply::SERVER_ERROR));
        return false;
    }
    // A successful reply carries `error` as well, with the success code inside. A filled record
    // without that field is therefore a malformed reply, not a success.
    if (!json["error"].isPresent()) {
        alert("Wrong json format from server");
        return false;
    }
    // Any code but success ends here with its text, so callers may take true to mean that the
    // service accepted the change.
    if (const int code = json["error"]["code"].toInt(); code != ApiReply::SUCCESS) {
        alert(passwordText(code));
        return false;
    }
    return true;
}

void UserProfileView::onSaved(const Profile& sent, const QString& text) {
    if (!passed(text))
        return;
    // `onLocation` takes the city's title from here, so the next visit shows the new town.
    AppCommonConfigNew::town = sent.city.title;
    // An age that cannot be worked out is logged and must not stop the lines below, or the session
    // would keep the old profile although the service has the new one.
    try {
        AppConfig::setAge(int(DateUtils::getAge(double(sent.birthDate.toMSecsSinceEpoch()))));
    } catch (const UnknownAgeError& error) {
        Logger::ttrace(error.what());
    }
    AppConfig::sex = sent.sex;
    // Stored as text, the form in which `buildForm` reads it back.
    AppConfig::bdate = QString::number(sent.bdate);
    AppConfig::city_id = sent.city.id;
    AppConfig::region_id = sent.region.id;
    AppConfig::country_id = sent.country.id;
    AppConfig::region = sent.region.title;
    AppConfig::country = sent.country.title;
    AppConfig::user_status = sent.status;
    alert(trans(LangObjNew::and_userprofile_saveok));
}

void UserProfileView::onPasswordChanged(const QString& text) {
    // Reads the table directly: `passwordText` would turn the success code into the server error's
    // text. When `passed` answers false, it has already told the user why.
    if (passed(text))
        alert(textOfCode(AppConfig::PASSWORD_INFO, ApiReply::SUCCESS));
}

void UserProfileView::onFailure(const QString& description) {
    // No alert appears, and the form keeps what was entered, so the user can send it again.
    Logger::ttrace("Profile: " + description);
}

}  // namespace screens
