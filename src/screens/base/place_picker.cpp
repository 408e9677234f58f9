/*
 * Lets the user pick a country, a region and a city from popup lists read from a database. choose
 * opens the dialog for a level, fillDialog requests its rows, and onRowSelected stores the pick
 * and reports it through changed_. depth_ is the level of the latest list and indexes both TITLES
 * and places_, so their order must agree with Level.
 */
#include "screens/base/place_picker.h"

#include "core/config/app_config.h"
#include "core/fonts/font_decorator.h"
#include "core/main/tirrasol.h"
#include "i18n/lang_obj_new.h"
#include "screens/base/android_dialog.h"
#include "ui/kit/list_dialog.h"

namespace screens {
namespace {

constexpr double POPUP_WIDTH = 240;

const QString* const TITLES[] = {&LangObjNew::and_regform_choosecountry,
                                 &LangObjNew::and_regform_chooseregion, &LangObjNew::and_regform_choosecity};

}  // namespace

void PlacePicker::init() {
    query_ = make<SQLLiteQuery>();
    // A list may be opened before the database is.
    query_->on(SQLLiteQuery::CONNECTION_ESTABLISHED, this, &PlacePicker::fillDialog);
}

void PlacePicker::choose(Level level) {
    depth_ = static_cast<size_t>(level);
    // Set before every pick list of places, as the date kit's lists expect; nothing reads it here.
    ui::kit::ListDialog::maxItems = 4;
    const auto dialog =
        make<AndroidDialog>(trans(*TITLES[depth_]), FontDecorator::getFont(AppConfig::currentFontIndex));
    // Scales to a target width: a dialog 300 wide at a scaleFactor of 1.5 gets 240 * 1.5 / 300 =
    // 1.2.
    dialog->setScale(POPUP_WIDTH * AppConfig::scaleFactor / dialog->width());
    dialog->on(ListEvent::LIST_ITEM_SELECTED, this, &PlacePicker::onRowSelected);
    tirrasol::facade->showPopup(dialog);
    // fillDialog reaches the dialog through this member, now or later when the connection is
    // established.
    dialog_ = dialog;
    fillDialog();
}

void PlacePicker::dispose() {
    query_->off(this);
    const auto dialog = std::exchange(dialog_, {}).lock();
    if (!dialog)
        return;
    dialog->off(this);
    // closeDialog is not told which dialog to close, so it is called just while this one is on the
    // stage.
    if (dialog->stage())
        tirrasol::facade->closeDialog();
}

void PlacePicker::fillDialog() {
    const auto dialog = dialog_.lock();
    if (!dialog)
        return;
    // Bound to the dialog and not to the picker, so the rows go to the list they were requested
    // for.
    const SQLLiteQuery::ResultFunction fill{dialog.get(), &AndroidDialog::setItems};
    // Countries hang under a fixed parent; lower levels use the id picked one level up. An id of 0
    // means no pick there, so no query is made.
    if (depth_ == 0)
        query_->getData(SQLLiteQuery::PARENT_OF_COUNTRIES, fill, titleSuffix(AppConfig::lang));
    else if (const int parent = places_[depth_ - 1].id; parent != 0)
        query_->getData(parent, fill);
}

void PlacePicker::onRowSelected(Event& event) {
    const Value row = dynamic_cast<ListEvent&>(event).item->data();
    const Place place{row["id"].toInt(), row["title"].toText()};
    // Another country clears the region and city stored under the old one; picking the same
    // country again keeps them.
    if (place.id != places_[depth_].id)
        std::fill(places_.begin() + depth_, places_.end(), Place{});
    places_[depth_] = place;

    // The pick is stored and the dialog closed before the callback, which may therefore read the
    // new place or open the next list.
    tirrasol::facade->closeDialog();
    changed_();
}

}  // namespace screens
