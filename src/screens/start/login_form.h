// The look of the sign-in form: its backdrop and its widgets at their places. The start screen makes them
// work.
#pragma once

#include "screens/prelude.h"
#include "ui/buttons/ui_icon_toggle_button.h"
#include "ui/buttons/ui_toggle_bar.h"
#include "ui/text/ui_input_field.h"

namespace screens {

/// Belongs at the origin of the screen. It is built in the current language and its font.
class LoginForm : public Container {
public:
    /// `onLangSwitch` follows a tap on another language, whose code is then `chooselang_switch->result()`.
    explicit LoginForm(Callback<> onLangSwitch) : onLangSwitch_(std::move(onLangSwitch)) {}

    /// Takes every text from the current language again.
    void setLangTexts();
    void initFonts(const QString& family);
    /// Shows the networks that are offered in `AppConfig::lang`.
    void placeSocialButtons();
    void setOnlineCounts(const QString& men, const QString& women);
    void setOnlineCounts(int men, int women) {
        setOnlineCounts(QString::number(men), QString::number(women));
    }

    Ptr<UILabel> login_title_lbl, network_lbl, male_network_lbl, female_network_lbl;
    Ptr<UIInputField> login_field, password_field;
    Ptr<UIToggleButton> auth_btn;
    Ptr<UILabel> auth_label;
    Ptr<UIButton> login_btn, forgot_btn, register_btn;
    Ptr<UILabel> social_network_lbl;
    Ptr<UIButton> vk_btn, odnoklassniki_btn, mailru_btn, twitter_btn;
    /// Never put on the screen.
    Ptr<UIButton> google_btn, fb_btn;
    Ptr<UIToggleBar> chooselang_switch;
    Ptr<UIIconToggleButton> eng_tbtn, cn_tbtn, pt_tbtn, de_tbtn, rus_tbtn;

protected:
    void init() override;

private:
    void addBackdrop();
    void addHeading();
    void addFields();
    void addCommands();
    void addSocialButtons();
    void addLanguageBar();
    void placeLabels();

    Ptr<UILabel> addLabel(const QString& name, double size, Rgb color);
    Ptr<UIInputField> addField(const QString& name, int y);
    Ptr<UIButton> addButton(const QString& name, QPoint place, int width);

    Callback<> onLangSwitch_;
    /// Holds the widgets, in design pixels.
    Ptr<Container> widgets_;
    Ptr<Node> menIcon_, womenIcon_;
};

}  // namespace screens
