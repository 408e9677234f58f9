// The form of the registration screen: what a new user types and chooses, and the checks of it.
#pragma once

#include <QDateTime>

#include "core/config/app_config.h"
#include "platform/symbols/symbol.h"
#include "platform/text/text_field.h"
#include "screens/base/place_picker.h"

namespace screens {

/// Its owner listens to the parts `cancel_btn` and `register_btn`.
class RegisterForm : public Symbol {
public:
    explicit RegisterForm(QString font) : Symbol("registerform_mc"), font_(std::move(font)) {}

    /// Trims the login and the e-mail address, and shows an alert for the first thing that is wrong.
    bool check();

    /// The fields of a request for a new account, and of one that signs in to it.
    Value account() const;
    Value credentials() const;

private:
    struct Problem {
        QString message;
        /// Gets the focus when the user has read the message.
        Ptr<TextField> focusField = {};
    };

    void init() override;
    void writeCaptions();
    void setUpInputs();
    void setUpGender();
    void setUpChoices();
    void setUpButtons();

    Ptr<TextField> labelOf(const QString& field) const { return part<TextField>(field + ".label"); }
    QString textOf(const QString& field) const { return labelOf(field)->text(); }
    void decorate(const Ptr<TextField>& field) const;
    /// Null clears the focus.
    void moveFocus(const Ptr<TextField>& input);

    void chooseGender(int sex);
    void takeBirthDate(const QDateTime& date);
    void showPlace();
    void showRow(const QString& field, bool visible);
    std::optional<Problem> firstProblem() const;

    QString font_;
    int genderStatus = AppConfig::SEX_UNKNOWN;
    QDateTime birthDate;
    Ptr<PlacePicker> place_;
};

}  // namespace screens
