/*
 * Opens the toolkit's date dialog as a scaled popup and gives it month names, button labels and a
 * title in the current language and font. Each override works around the base class's own step:
 * the month names are replaced before it, the title and buttons are set after it. The title is
 * rebuilt from the dialog's date whenever that is set or a stepper changes it.
 */
#include "screens/base/adapt_date_dialog.h"

#include "core/config/app_config.h"
#include "core/fonts/font_decorator.h"
#include "core/main/tirrasol.h"
#include "i18n/lang_obj_new.h"

namespace screens {
namespace {

constexpr double POPUP_WIDTH = 260;

struct MonthTexts {
    // Pointers rather than copies, so a text is looked up when it is used and not when this table
    // is built.
    const QString* full;
    const QString* brief;
};

const MonthTexts MONTHS[] = {
    {&LangObjNew::and_dialogdate_january, &LangObjNew::and_dialogdate_jan},
    {&LangObjNew::and_dialogdate_february, &LangObjNew::and_dialogdate_feb},
    {&LangObjNew::and_dialogdate_march, &LangObjNew::and_dialogdate_mar},
    {&LangObjNew::and_dialogdate_april, &LangObjNew::and_dialogdate_apr},
    {&LangObjNew::and_dialogdate_may_full, &LangObjNew::and_dialogdate_may},
    {&LangObjNew::and_dialogdate_june, &LangObjNew::and_dialogdate_jun},
    {&LangObjNew::and_dialogdate_july, &LangObjNew::and_dialogdate_jul},
    {&LangObjNew::and_dialogdate_august, &LangObjNew::and_dialogdate_aug},
    {&LangObjNew::and_dialogdate_september, &LangObjNew::and_dialogdate_sep},
    {&LangObjNew::and_dialogdate_october, &LangObjNew::and_dialogdate_oct},
    {&LangObjNew::and_dialogdate_november, &LangObjNew::and_dialogdate_nov},
    {&LangObjNew::and_dialogdate_december, &LangObjNew::and_dialogdate_dec},
};

// Monday comes first, to match QDate's weekday numbers from 1 to 7, less one.
const QString* const WEEKDAYS[] = {
    &LangObjNew::and_dialogdate_monday,  &LangObjNew::and_dialogdate_tuesday,
    &LangObjNew::and_dialogdate_wensday, &LangObjNew::and_dialogdate_thursday,
    &LangObjNew::and_dialogdate_friday,  &LangObjNew::and_dialogdate_saturday,
    &LangObjNew::and_dialogdate_sunday,
};

/// Keeps the weight that the artwork gave the field.
void useCurrentFont(const Ptr<TextField>& field) {
    FontDecorator::getInstance()->decorate(field, FontDecorator::getFont(AppConfig::currentFontIndex), 0, 0,
                                           field->defaultStyle().bold);
}

void relabel(ui::kit::Button& button, const QString& message) {
    useCurrentFont(button.field);
    button.setLabel(trans(message));
}

}  // namespace

void AdaptDateDialog::pick(QDateTime initial, Callback<const QDateTime&> chosen) {
    const auto dialog = make<AdaptDateDialog>();
    dialog->setDate(initial);
    // Brings the dialog to the popup's width at any native size: with a scale factor of 2, a
    // dialog 520 wide gets 260 * 2 / 520 = 1.
    dialog->setScale(POPUP_WIDTH * AppConfig::scaleFactor / dialog->width());
    dialog->on(ui::kit::DialogEvent::CANCEL, dialog, [] { tirrasol::facade->closeDialog(); });
    // The handler is registered on the dialog itself, so it takes a bare pointer; a `Ptr` would
    // let the dialog keep itself alive.
    dialog->on(ui::kit::DialogEvent::OK, dialog, [self = dialog.get(), chosen = std::move(chosen)] {
        // Closing comes before the callback, so that a popup which the callback opens is not the
        // one closed.
        tirrasol::facade->closeDialog();
        chosen(self->date());
    });
    tirrasol::facade->showPopup(dialog);
}

QString AdaptDateDialog::formatShort(const QDateTime& date) {
    const QDate shown = date.date();
    if (!shown.isValid())
        return {};
    // For 5 May 1990, a Saturday, the month index is 5 - 1 = 4 and the weekday index 6 - 1 = 5.
    // Passing all the texts to one `arg` call keeps a percent sign in a translation from being
    // taken for a placeholder.
    return QString("%1 %2 %3, %4")
        .arg(QString::number(shown.day()), trans(*MONTHS[shown.month() - 1].full),
             QString::number(shown.year()), trans(*WEEKDAYS[shown.dayOfWeek() - 1]));
}

void AdaptDateDialog::setDate(const QDateTime& date) {
    DateDialog::setDate(date);
    useCurrentFont(title);
    title->setText(formatShort(this->date()));
}

void AdaptDateDialog::doAdded(Event& event) {
    useCurrentFont(month->field);
    // Emptied first, so that being added to the stage again does not double the list to 24 names.
    month->labels.clear();
    for (const MonthTexts& texts : MONTHS)
        month->labels += trans(*texts.brief);

    DateDialog::doAdded(event);
    relabel(*ok, LangObjNew::and_dialogdate_okbtn);
    relabel(*cancel, LangObjNew::and_regform_cancelbtn);
}

void AdaptDateDialog::doStepperChange(Event& event) {
    // The base class goes first, so that `date()` already reflects the step when the title is
    // built.
    DateDialog::doStepperChange(event);
    title->setText(formatShort(date()));
}

}  // namespace screens
