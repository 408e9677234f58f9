// The dialog for a birth date: the toolkit's date dialog in the current language and font.
#pragma once

#include "screens/prelude.h"
#include "ui/dialog/ipopup_view_container.h"
#include "ui/kit/date_dialog.h"

namespace screens {

class AdaptDateDialog : public ui::kit::DateDialog, public IPopUpViewContainer {
public:
    /// Opens the dialog as a popup, which either button closes. Only OK calls back.
    static void pick(QDateTime initial, Callback<const QDateTime&> chosen);
    /// Day, month, year and weekday, such as "5 Мая 1990, Сб".
    static QString formatShort(const QDateTime& date);

    void setDate(const QDateTime& date) override;
    void dispose() override {}

protected:
    void doAdded(Event& event) override;
    void doStepperChange(Event& event) override;
};

}  // namespace screens
