/*
 * Builds the login form and keeps it laid out as its texts change. The backdrop is placed in
 * screen pixels, while the widgets sit in one scaled container and are positioned in design
 * pixels. `init` creates the parts group by group, then fills in the texts and places what depends
 * on the language. Later changes of the texts or the online counts go through `placeLabels`, since
 * the heading is packed by the width of its contents.
 */
#include "screens/start/login_form.h"

#include "core/config/app_config.h"
#include "core/fonts/font_decorator.h"
#include "core/main/graphics_cache.h"
#include "i18n/lang_obj_new.h"
#include "platform/display/bitmap.h"
#include "platform/symbols/library.h"
#include "screens/base/shortcuts.h"
#include "ui/utils/d.h"

namespace screens {
namespace {

// All in design pixels.
constexpr int BACKDROP_SHIFT = 10;
constexpr QPoint WIDGETS_IN_BACKDROP(134, 114);
constexpr int WIDTH = 294;
constexpr int ROW_HEIGHT = 42;
// With the sign-in button's 78 this leaves a gap of 10 in the form's 294.
constexpr int FIELD_WIDTH = 206;
constexpr int SIGN_IN_WIDTH = 78;
constexpr int COMMAND_WIDTH = 126;
constexpr int ONLINE_LABEL_WIDTH = 84;
constexpr int CHECKBOX_SIZE = 28;
constexpr int SOCIAL_SIZE = 40;
// Four buttons and three equal gaps fill the width: (294 - 160) / 3 is 44 in whole numbers, so the
// step is 84 and the fourth button runs from 252 to 292.
constexpr int SOCIAL_STEP = SOCIAL_SIZE + (WIDTH - 4 * SOCIAL_SIZE) / 3;
constexpr int LANGUAGE_HEIGHT = 30;

// Each row is derived from the one above, so a change here moves all that follow: the rows start
// at 34, 84, 138, 187, 213 and 269.
constexpr int LOGIN_Y = 34;
constexpr int PASSWORD_Y = LOGIN_Y + ROW_HEIGHT + 8;
constexpr int COMMANDS_Y = PASSWORD_Y + ROW_HEIGHT + 12;
constexpr int SOCIAL_LABEL_Y = COMMANDS_Y + ROW_HEIGHT + 7;
constexpr int SOCIAL_Y = SOCIAL_LABEL_Y + 26;
constexpr int LANGUAGES_Y = SOCIAL_Y + SOCIAL_SIZE + 16;

constexpr Rgb GOLD = 0xFFF994;
constexpr Rgb PLACEHOLDER = 0xE0A79C;

struct Language {
    // A pointer to the form's member, so that one loop can both create a button and store it under
    // its own name.
    Ptr<UIIconToggleButton> LoginForm::*button;
    const char* name;
    const char* label;
    const char* code;
    const char* skin;
    int width;
    const char* flagSide = UIIconToggleButton::LEFT;
};

// The order matters: the bar's selected number comes from a position in `supportedLangs`, so both
// must list the languages alike. The widths add up to 66 + 3 * 54 + 66 = 294, the width of the
// form.
constexpr Language LANGUAGES[] = {
    {&LoginForm::eng_tbtn, "eng_tbtn", "Eng", "en", "langswitch_left", 66, UIIconToggleButton::RIGHT},
    {&LoginForm::cn_tbtn, "cn_tbtn", "Cn", "cn", "langswitch_middle", 54},
    {&LoginForm::pt_tbtn, "pt_tbtn", "Pt", "pt", "langswitch_middle", 54},
    {&LoginForm::de_tbtn, "de_tbtn", "De", "de", "langswitch_middle", 54},
    {&LoginForm::rus_tbtn, "rus_tbtn", "Рус", "ru", "langswitch_right", 66},
};

QString currentFamily() {
    return FontDecorator::getFont(AppConfig::currentFontIndex);
}

Ptr<UIButton> makeSocialButton(const QString& name, const QString& skin) {
    auto button = make<UIButton>(skin);
    button->setName(name);
    button->setSize(SOCIAL_SIZE, SOCIAL_SIZE);
    button->setY(SOCIAL_Y);
    return button;
}

Ptr<UIIconToggleButton> makeLanguageButton(const Language& language) {
    // Font 0, not the current one, so these labels look the same whichever language the form opens
    // in.
    UIIconToggleButtonOptions style(FontDecorator::getFont(0), AppConfig::COLOR_LABEL,
                                    AppConfig::COLOR_YELLOW_BUTTON, language.flagSide);
    style.lock = true;
    style.paddingWidth = 8;
    style.iconGap = 1;
    auto button = make<UIIconToggleButton>(language.skin, language.label, language.code,
                                           QString(language.code) + "_flag", shared(style));
    button->setName(language.name);
    button->setSize(language.width, LANGUAGE_HEIGHT);
    return button;
}

Ptr<Node> makeCountIcon(const QString& symbol) {
    auto icon = Library::create(symbol);
    icon->setScale(0.75);
    return icon;
}

}  // namespace

// The order is needed: the backdrop step creates the container that the others fill, the texts
// need every label and button to exist, and the social buttons are placed by the width of the
// language bar.
void LoginForm::init() {
    addBackdrop();
    addHeading();
    addFields();
    addCommands();
    addSocialButtons();
    addLanguageBar();
    setLangTexts();
    placeSocialButtons();
}

void LoginForm::addBackdrop() {
    const auto backdrop = add<Bitmap>("backdrop", GraphicsCache::getBitmapData("loginform2_mc"));
    backdrop->setPosition(half(AppConfig::appWidth - backdrop->width()) + scaled(BACKDROP_SHIFT),
                          half(AppConfig::appHeight - backdrop->height()));
    widgets_ = add<Container>("widgets");
    widgets_->setPosition(backdrop->x() + scaled(WIDGETS_IN_BACKDROP.x()),
                          backdrop->y() + scaled(WIDGETS_IN_BACKDROP.y()));
    // Scaling the container once lets everything inside use design pixels as they are. Only the
    // container's own position has to be converted.
    widgets_->setScale(AppConfig::scaleFactor);
}

void LoginForm::addHeading() {
    network_lbl = addLabel("network_lbl", 13, AppConfig::COLOR_LABEL);
    network_lbl->setAlign(UILabel::RIGHT);
    login_title_lbl = addLabel("login_title_lbl", 21, GOLD);
    male_network_lbl = addLabel("male_network_lbl", 13, GOLD);
    female_network_lbl = addLabel("female_network_lbl", 13, GOLD);
    // The counts keep font 0 at first and show zero until `setOnlineCounts` brings the figures.
    for (const auto& count : {male_network_lbl, female_network_lbl}) {
        count->setFontFamily(FontDecorator::getFont(0));
        count->setText("0");
    }
    menIcon_ = makeCountIcon("men_ico");
    womenIcon_ = makeCountIcon("women_ico");
    D::addGroup(widgets_.get(), {menIcon_, womenIcon_});
}

void LoginForm::addFields() {
    login_field = addField("login_field", LOGIN_Y);
    password_field = addField("password_field", PASSWORD_Y);
    password_field->setDisplayAsPassword(true);
}

void LoginForm::addCommands() {
    login_btn = addButton("login_btn", {WIDTH - SIGN_IN_WIDTH, LOGIN_Y}, SIGN_IN_WIDTH);
    forgot_btn = addButton("forgot_btn", {0, COMMANDS_Y}, COMMAND_WIDTH);
    register_btn = addButton("register_btn", {WIDTH - COMMAND_WIDTH, COMMANDS_Y}, COMMAND_WIDTH);

    auth_label = addLabel("auth_label", 10, AppConfig::COLOR_LABEL);
    auth_label->setFitSize({SIGN_IN_WIDTH, 0});
    auth_label->setY(PASSWORD_Y - 3);
    auth_btn = widgets_->add<UIToggleButton>("auth_btn", "checkbox_mc", "", "on");
    auth_btn->setSize(CHECKBOX_SIZE, CHECKBOX_SIZE);
    // The checkbox ends level with the password field: it starts at 84 + 42 - 28 = 98 and ends at
    // 126, leaving the space above it for its label.
    auth_btn->setY(PASSWORD_Y + ROW_HEIGHT - CHECKBOX_SIZE);
    // The checkbox has a fixed size, so it is centred once. Its label is centred again in
    // `placeLabels` whenever the texts change.
    D::alignCenterRelativeToObject(login_btn, auth_btn);
}

void LoginForm::addSocialButtons() {
    social_network_lbl = addLabel("social_network_lbl", 14, AppConfig::COLOR_LABEL);
    social_network_lbl->setFitSize({WIDTH, 0});
    social_network_lbl->setY(SOCIAL_LABEL_Y);

    vk_btn = makeSocialButton("vk_btn", "vkontakte_mc");
    odnoklassniki_btn = makeSocialButton("odnoklassniki_btn", "odnoklassniki_mc");
    mailru_btn = makeSocialButton("mailru_btn", "mailru_mc");
    twitter_btn = makeSocialButton("twitter_btn", "twitter_mc");
    google_btn = makeSocialButton("google_btn", "google_mc");
    fb_btn = makeSocialButton("fb_btn", "facebook_mc");
    D::addGroup(widgets_.get(), {vk_btn, odnoklassniki_btn, mailru_btn, twitter_btn});
}

void LoginForm::addLanguageBar() {
    UIToggleBar::Buttons buttons;
    for (const Language& language : LANGUAGES)
        buttons.push_back(this->*language.button = makeLanguageButton(language));
    // The bar counts from 1. A language at index 2 gives 3, while an unknown one gives -1, which
    // is raised to 0 and so selects the first button.
    const auto selected = std::max<qsizetype>(AppConfig::supportedLangs.indexOf(AppConfig::lang), 0) + 1;
    chooselang_switch = widgets_->add<UIToggleBar>("chooselang_switch", std::move(buttons),
                                                   static_cast<uint32_t>(selected), onLangSwitch_);
    chooselang_switch->setY(LANGUAGES_Y);
    // Centred only now, because the bar's width comes from the buttons it was given.
    D::centerInValue(WIDTH, chooselang_switch);
}

Ptr<UILabel> LoginForm::addLabel(const QString& name, double size, Rgb color) {
    return widgets_->add<UILabel>(name, "", color, size, currentFamily());
}

Ptr<UIInputField> LoginForm::addField(const QString& name, int y) {
    UIInputOptions style(currentFamily(), AppConfig::COLOR_LABEL, 18);
    style.sourceSize = true;
    style.placeholderColor = PLACEHOLDER;
    style.paddingWidth = 20;
    auto field = widgets_->add<UIInputField>(name, "redbutton_mc", name, shared(style));
    field->setSize(FIELD_WIDTH, ROW_HEIGHT);
    field->setY(y);
    return field;
}

Ptr<UIButton> LoginForm::addButton(const QString& name, QPoint place, int width) {
    UIButtonOptions style(currentFamily(), AppConfig::COLOR_YELLOW_BUTTON);
    style.bold = true;
    // Gives the button its label, whose text follows with the other texts.
    style.sourceSize = true;
    auto button = widgets_->add<UIButton>(name, "yellowbg_yellowborder_mc", "", shared(style));
    button->setSize(width, ROW_HEIGHT);
    button->setPosition(place.x(), place.y());
    return button;
}

// Reads the translations anew, so it can be called again after a change of language. New texts
// have new widths, hence the placing at the end.
void LoginForm::setLangTexts() {
    login_title_lbl->setText(trans(LangObjNew::and_logform_titlelabel));
    network_lbl->setText(trans(LangObjNew::and_logform_innetwork));
    login_field->setPlaceholder(trans(LangObjNew::and_regform_login));
    password_field->setPlaceholder(trans(LangObjNew::and_regform_pass));
    auth_label->setText(trans(LangObjNew::and_remember_password));
    login_btn->setLabel(trans(LangObjNew::and_logform_loginbtn));
    forgot_btn->setLabel(trans(LangObjNew::and_logform_forgotbtn));
    register_btn->setLabel(trans(LangObjNew::and_regform_registrationbtn));
    social_network_lbl->setText(trans(LangObjNew::and_logform_logsocialnetwork));
    placeLabels();
}

void LoginForm::initFonts(const QString& family) {
    for (const auto& label :
         {login_title_lbl, network_lbl, male_network_lbl, female_network_lbl, login_field->tfield(),
          password_field->tfield(), login_btn->tfield(), forgot_btn->tfield(), register_btn->tfield(),
          social_network_lbl, eng_tbtn->tfield(), rus_tbtn->tfield()}) {
        // A toggle recolours its text behind the label's own style.
        const Rgb color = label->appliedStyle().color;
        // The colour was read before this change of family and is set again after it, so a
        // selected toggle keeps its highlight.
        label->setFontFamily(family);
        label->setTextColor(color);
    }
}

void LoginForm::setOnlineCounts(const QString& men, const QString& women) {
    male_network_lbl->setText(men);
    female_network_lbl->setText(women);
    placeLabels();
}

void LoginForm::placeLabels() {
    // From the right, so that the title gets what the counts leave.
    network_lbl->setWidth(ONLINE_LABEL_WIDTH);
    // The heading is a chain from the right edge: women's count, its icon, men's count, its icon,
    // then the caption. Each link reads the position of the one before, so the order of these
    // calls cannot change.
    D::alignRightInValue(WIDTH, female_network_lbl);
    D::linkToLeftBefore(female_network_lbl, womenIcon_);
    D::linkToLeftBefore(womenIcon_, male_network_lbl, 2);
    D::linkToLeftBefore(male_network_lbl, menIcon_);
    D::linkToLeftBefore(menIcon_, network_lbl, 2);
    // The caption is aligned right in a box of 84, so its text width tells where it really begins.
    // With the icon at 200 and a text of 60, the title gets 200 - 60 - 12 = 128. The lower limit
    // of 1 keeps the size positive when the counts leave no room.
    login_title_lbl->setFitSize({std::max(menIcon_->x() - network_lbl->textWidth() - 12, 1.0), 0});
    // Done after the title is fitted, since the fitting may change the height that the others are
    // aligned to.
    for (const auto& node : NodeList{network_lbl, menIcon_, male_network_lbl, womenIcon_, female_network_lbl})
        D::alignMiddleRelativeToObject(login_title_lbl, node, 1);

    D::centerInValue(WIDTH, social_network_lbl);
    D::alignCenterRelativeToObject(login_btn, auth_label);
}

// In Russian the four buttons stand at 0, 84, 168 and 252. In other languages the first three are
// hidden and the last is centred over the language bar, at 127 for a bar of 294.
void LoginForm::placeSocialButtons() {
    const bool russian = AppConfig::lang == "ru";
    int x = 0;
    for (const auto& button : {vk_btn, odnoklassniki_btn, mailru_btn}) {
        button->setVisible(russian);
        button->setX(x);
        x += SOCIAL_STEP;
    }
    twitter_btn->setX(russian ? x : half(chooselang_switch->width() - SOCIAL_SIZE));
}

}  // namespace screens
