#include "screens/start/register_form.h"

#include "account/validator.h"
#include "core/fonts/font_decorator.h"
#include "core/main/tirrasol.h"
#include "core/utils/utils.h"
#include "i18n/lang_obj_new.h"
#include "platform/base/digest.h"
#include "platform/display/stage.h"
#include "platform/time/clock.h"
#include "screens/base/adapt_date_dialog.h"

namespace screens {
namespace {

/// In the order in which Enter and Tab visit them; Tab then goes on to the controls.
const QStringList INPUTS = {"name_fld", "login", "pass", "pass_repeat", "email"};
const QStringList CONTROLS = {"gender", "birthdate",  "country",     "region",
                              "city",   "cancel_btn", "register_btn"};

struct GenderSide {
    int sex;
    const char* background;
    const char* overlay;
    const char* mark;
};
constexpr GenderSide GENDER_SIDES[] = {
    {AppConfig::SEX_MAN, "gender.bg_l", "gender.down_l", "gender.label_l"},
    {AppConfig::SEX_WOMAN, "gender.bg_r", "gender.down_r", "gender.label_r"}};
constexpr Rgb CHOSEN_COLOR = 0xFFFFFF;
constexpr Rgb UNCHOSEN_COLOR = 0x18180C;

/// The frames of a skin: at rest, and while it is focused or pressed.
constexpr int PLAIN_FRAME = 1;
constexpr int LIT_FRAME = 2;

void showFrameOn(const char* type, const Ptr<Node>& skin, int frame) {
    skin->on(type, skin, [node = skin.get(), frame] { showFrame(share(node), frame); });
}

}  // namespace

void RegisterForm::init() {
    Symbol::init();
    place_ = make<PlacePicker>(Callback<>{this, &RegisterForm::showPlace});
    writeCaptions();
    setUpInputs();
    setUpGender();
    setUpChoices();
    setUpButtons();

    int tabIndex = 0;
    for (const QString& name : INPUTS)
        labelOf(name)->setTabIndex(tabIndex++);
    for (const QString& name : CONTROLS) {
        part(name)->setTabIndex(tabIndex++);
        part(name)->setCursor(Cursor::Hand);
    }
}

void RegisterForm::decorate(const Ptr<TextField>& field) const {
    FontDecorator::getInstance()->decorate(field, font_, 0, 0, field->defaultStyle().bold);
}

void RegisterForm::writeCaptions() {
    const std::pair<const char*, QString> captions[] = {
        {"name_lbl", LangObjNew::and_regform_name},
        {"login_lbl", LangObjNew::and_regform_login},
        {"pass_lbl", LangObjNew::and_regform_pass},
        {"pass_repeat_lbl", LangObjNew::and_regform_repeatpass},
        {"email_lbl", LangObjNew::and_regform_email},
        {"gender_lbl", LangObjNew::and_regform_gender},
        {"gender.label_l", LangObjNew::and_regform_man},
        {"gender.label_r", LangObjNew::and_regform_woman},
        {"birthdate_lbl", LangObjNew::and_regform_birthdatelabel},
        {"country_lbl", LangObjNew::and_regform_countrylabel},
        {"region_lbl", LangObjNew::and_regform_regionlabel},
        {"city_lbl", LangObjNew::and_regform_citylabel},
        {"birth_sbscr", LangObjNew::and_regform_birthsbscr},
        {"warn_sbscr", LangObjNew::and_regform_warn_sbscr},
        {"cancel_btn.label", LangObjNew::and_regform_cancelbtn},
        {"register_btn.label", LangObjNew::and_regform_registerbtn},
    };
    for (const auto& [path, message] : captions) {
        const auto caption = part<TextField>(path);
        decorate(caption);
        caption->setText(trans(message));
    }
}

void RegisterForm::setUpInputs() {
    for (int i = 0; i < INPUTS.size(); ++i) {
        const auto field = part(INPUTS[i]);
        decorate(labelOf(INPUTS[i]));
        showFrameOn(FocusEvent::IN, field, LIT_FRAME);
        showFrameOn(FocusEvent::OUT, field, PLAIN_FRAME);
        field->on(KeyEvent::DOWN, this, [this, next = INPUTS.value(i + 1)](Event& event) {
            if (dynamic_cast<KeyEvent&>(event).isEnter())
                moveFocus(next.isEmpty() ? nullptr : labelOf(next));
        });
    }
    labelOf("pass")->setDisplayAsPassword(true);
    labelOf("pass_repeat")->setDisplayAsPassword(true);
}

void RegisterForm::setUpGender() {
    for (const GenderSide& side : GENDER_SIDES) {
        showFrame(part(side.background), LIT_FRAME);
        part(side.overlay)->on(PointerEvent::CLICK, this, [this, sex = side.sex] { chooseGender(sex); });
    }
    // The keyboard clicks the switch as a whole, which flips it.
    part("gender")->on(PointerEvent::CLICK, this, [this](Event& event) {
        if (event.target() == event.currentTarget())
            chooseGender(genderStatus == AppConfig::SEX_MAN ? AppConfig::SEX_WOMAN : AppConfig::SEX_MAN);
    });
}

void RegisterForm::setUpChoices() {
    decorate(labelOf("birthdate"));
    labelOf("birthdate")->setWordWrap(false);
    part("birthdate")->on(PointerEvent::CLICK, this, [this] {
        AdaptDateDialog::pick(Clock::wallTime(), {this, &RegisterForm::takeBirthDate});
    });

    using enum PlacePicker::Level;
    for (const auto& [name, level] : {std::pair{"country", Country}, {"region", Region}, {"city", City}}) {
        decorate(labelOf(name));
        part(name)->on(PointerEvent::CLICK, this, [this, level = level] { place_->choose(level); });
    }
    showRow("region", false);
    showRow("city", false);
}

void RegisterForm::setUpButtons() {
    for (const auto& button : {part("cancel_btn"), part("register_btn")}) {
        showFrameOn(PointerEvent::DOWN, button, LIT_FRAME);
        showFrameOn(PointerEvent::UP, button, PLAIN_FRAME);
        showFrameOn(PointerEvent::OUT, button, PLAIN_FRAME);
    }
}

void RegisterForm::moveFocus(const Ptr<TextField>& input) {
    if (!stage())
        return;
    stage()->setFocus(input);
    if (input)
        stage()->requestKeyboard();
}

void RegisterForm::chooseGender(int sex) {
    genderStatus = sex;
    for (const GenderSide& side : GENDER_SIDES) {
        part(side.overlay)->setAlpha(side.sex == sex ? 1 : 0);
        part<TextField>(side.mark)->setTextColor(side.sex == sex ? CHOSEN_COLOR : UNCHOSEN_COLOR);
    }
}

void RegisterForm::takeBirthDate(const QDateTime& date) {
    birthDate = date;
    labelOf("birthdate")->setText(AdaptDateDialog::formatShort(date));
}

void RegisterForm::showPlace() {
    labelOf("country")->setText(place_->country().title);
    labelOf("region")->setText(place_->region().title);
    labelOf("city")->setText(place_->city().title);
    // A row that has appeared stays, also when its choice is cleared.
    if (place_->country().id)
        showRow("region", true);
    if (place_->region().id)
        showRow("city", true);
}

void RegisterForm::showRow(const QString& field, bool visible) {
    part(field)->setVisible(visible);
    part<TextField>(field + "_lbl")->setVisible(visible);
}

bool RegisterForm::check() {
    for (const auto& input : {labelOf("login"), labelOf("email")})
        input->setText(Utils::trim(input->text()));

    const std::optional<Problem> problem = firstProblem();
    if (!problem)
        return true;
    const auto focus = [this, input = problem->focusField] {
        if (input) {
            moveFocus(input);
            input->selectAll();
        }
    };
    tirrasol::facade->showAlert(trans(problem->message), {this, focus});
    return false;
}

std::optional<RegisterForm::Problem> RegisterForm::firstProblem() const {
    const auto isEmpty = [this](const char* field) {
        return std::pair{!Validator::isNotEmpty(*labelOf(field)),
                         Problem{LangObjNew::and_regform_emptyefield, labelOf(field)}};
    };
    const std::pair<bool, Problem> checks[] = {
        isEmpty("name_fld"),
        isEmpty("login"),
        isEmpty("pass"),
        isEmpty("pass_repeat"),
        {Validator::isNotEqual(*labelOf("pass"), *labelOf("pass_repeat")),
         {LangObjNew::and_regform_passwordnotequal, labelOf("pass_repeat")}},
        isEmpty("email"),
        {!Validator::isValidEmail(textOf("email")), {LangObjNew::and_regform_invalidemail, labelOf("email")}},
        {genderStatus == AppConfig::SEX_UNKNOWN, {LangObjNew::and_regform_emptygender}},
        {birthDate.isNull(), {LangObjNew::and_regform_emptybirth}},
        {!place_->country().id, {LangObjNew::and_regform_emptycountry}},
        {!place_->region().id, {LangObjNew::and_regform_emptyregion}},
        {!place_->city().id, {LangObjNew::and_regform_emptycity}},
    };
    for (const auto& [failed, problem] : checks) {
        if (failed)
            return problem;
    }
    return std::nullopt;
}

Value RegisterForm::credentials() const {
    return Value::record({{"login", textOf("login")}, {"password", md5Hex(textOf("pass"))}});
}

Value RegisterForm::account() const {
    return Value::record({{"bdate", birthDate.isNull() ? 0 : birthDate.toMSecsSinceEpoch() / 1000},
                          {"email", textOf("email")},
                          {"login", textOf("login")},
                          {"name", textOf("name_fld")},
                          {"lang", AppConfig::lang},
                          {"password", md5Hex(textOf("pass"))},
                          {"sex", genderStatus},
                          {"country_id", place_->country().id},
                          {"region_id", place_->region().id},
                          {"town_id", place_->city().id}});
}

}  // namespace screens
