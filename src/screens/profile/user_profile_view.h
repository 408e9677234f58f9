// The screen on which a signed-in user edits the profile and changes the password.
#pragma once

#include <functional>
#include <map>

#include <QDateTime>

#include "account/api/auth_api_tirrasol.h"
#include "core/cities/sql_lite_query.h"
#include "screens/base/lobby_view.h"
#include "screens/base/place_picker.h"
#include "ui/buttons/ui_button.h"
#include "ui/buttons/ui_toggle_bar.h"
#include "ui/text/ui_input_field.h"
#include "ui/text/ui_text_area.h"

namespace screens {

/// The form appears once the cities database has told where the user's city lies. Each reply is read against
/// the request it answers, so a late password reply never passes off a failed profile save as a success.
class UserProfileView : public LobbyView {
public:
    static constexpr auto VIEW_NAME = views::PROFILE;

    using LobbyView::LobbyView;

    void destroy() override;

protected:
    void init() override;
    QString directionTo(const QString& name) const override;

private:
    /// What a profile save sent, and what the session takes over once it has succeeded.
    struct Profile {
        int sex = 0;
        QDateTime birthDate;
        int bdate = 0;
        PlacePicker::Place country, region, city;
        QString status;
    };

    void onConnected();
    void onLocation();
    void onLocationFailed();
    void buildForm();
    void addLeftColumn();
    void addRightColumn();
    Ptr<UIButton> addField(const QString& name, double x, double y, const QString& caption);
    Ptr<UIButton> addCommand(const QString& name, double x, double y, const QString& label);
    void addCaption(double x, double controlY, const QString& key);

    /// Takes the form off the screen and lets its widgets go.
    void releaseForm();

    void showPlaces();
    void takeBirthDate(const QDateTime& date);
    void save();
    void changePassword();
    /// Shows the message, then selects the field's text.
    void alertAbout(const QString& message, const Ptr<UIInputField>& field);

    /// A client held until its answer comes, which goes to `onReply`; a failure is only logged.
    Ptr<AuthAPITirrasol> newClient(std::function<void(const QString&)> onReply);
    void onSaved(const Profile& sent, const QString& text);
    void onPasswordChanged(const QString& text);
    /// Shows the reply's fault and answers false, or answers true for a success.
    bool passed(const QString& text);
    void onFailure(const QString& description);

    Ptr<SQLLiteQuery> query_;
    Ptr<PlacePicker> place_;
    QDateTime birthDate_;
    /// The requests whose answer has yet to come, by ticket.
    std::map<int, Ptr<AuthAPITirrasol>> clients_;
    int nextClient_ = 0;

    Ptr<Container> form;
    Ptr<UIToggleBar> gender_bar;
    Ptr<UIButton> birthdate_btn;
    Ptr<UIButton> country_btn;
    Ptr<UIButton> region_btn;
    Ptr<UIButton> city_btn;
    Ptr<UIInputField> pass_field;
    Ptr<UIInputField> pass_repeat_field;
    Ptr<UIButton> change_pass_btn;
    Ptr<UITextArea> status_field;
    Ptr<UIButton> save_btn;
};

}  // namespace screens
