/*
 * Tests the dialogs that a form opens over the screen: the date dialog, the pick list and the
 * PlacePicker that chains three such lists. The tests tap the controls as a user would and look at
 * the callbacks and at what is left open. FormDialog finds the open content through root, and
 * Places fills its lists from a database whose rows arrive later, so its tests must wait for them.
 */
#include "core/cache/list_file_cache.h"
#include "core/config/app_config.h"
#include "core/main/tirrasol.h"
#include "i18n/lang_obj_new.h"
#include "screens/base/adapt_date_dialog.h"
#include "screens/base/android_dialog.h"
#include "screens/base/place_picker.h"
#include "support/stage_test.h"
#include "ui/dialog/popup_view.h"
#include "ui/scroll/scroll_bar.h"
#include "ui/scroll/ui_picker.h"

namespace screens {
namespace {

using support::eventually;
using testing::ElementsAre;
using testing::IsEmpty;
using Level = PlacePicker::Level;
using Place = PlacePicker::Place;

constexpr QPointF ON_THE_SHADE(5, 5);

class FormDialog : public support::StageTest {
protected:
    /// The content of the open popup; null without one.
    template <class Dialog>
    Ptr<Dialog> shown() const {
        // Only the topmost child of root is looked at, so anything put above a popup hides it from
        // this lookup.
        const auto popup = as<PopUpView>(root->children().back());
        return popup ? as<Dialog>(popup->children().back()) : nullptr;
    }

    support::LogCapture log;
    Ptr<tirrasol> root = stage->add<tirrasol>("root");
};

class BirthDate : public FormDialog {
protected:
    Ptr<AdaptDateDialog> open() {
        // Dates are appended, so a second report for one tap on OK would show as an extra element.
        AdaptDateDialog::pick(saturday, {owner, [this](const QDateTime& date) { chosen += date; }});
        return shown<AdaptDateDialog>();
    }

    const QDateTime saturday{{1990, 5, 5}, {14, 30}};
    QList<QDateTime> chosen;
};

TEST_F(BirthDate, TheTitleFollowsTheSteppersAndOkReportsTheirDate) {
    const auto dialog = open();
    EXPECT_EQ(dialog->title->text(), "5 Мая 1990, Сб");
    tap(dialog->day->up);
    EXPECT_EQ(dialog->title->text(), "6 Мая 1990, Вс");
    // From 6 May 1990 the month goes back to April and the year on to 1991, and the weekday has to
    // be worked out again for the new date.
    tap(dialog->month->down);
    tap(dialog->year->up);
    EXPECT_EQ(dialog->title->text(), "6 Апреля 1991, Сб");

    tap(dialog->ok);
    // The dialog has steppers for the date only; the 14:30 it was opened with must come back
    // unchanged.
    EXPECT_THAT(chosen, ElementsAre(QDateTime({1991, 4, 6}, {14, 30})));
    EXPECT_FALSE(shown<AdaptDateDialog>());
}

TEST_F(BirthDate, CancelAndTheShadeCloseWithoutADate) {
    tap(open()->cancel);
    EXPECT_FALSE(shown<AdaptDateDialog>());
    open();
    tap(ON_THE_SHADE);
    EXPECT_FALSE(shown<AdaptDateDialog>());
    EXPECT_THAT(chosen, IsEmpty());
}

TEST_F(BirthDate, SpeaksTheCurrentLanguageAtTheScreensScale) {
    LangObjNew::obj.set(LangObjNew::and_dialogdate_may, "Mai");
    LangObjNew::obj.set(LangObjNew::and_dialogdate_okbtn, "Setzen");
    LangObjNew::obj.set(LangObjNew::and_regform_cancelbtn, "Abbrechen");
    AppConfig::scaleFactor = 1.5;
    const auto dialog = open();
    EXPECT_EQ(dialog->month->field->text(), "Mai");
    EXPECT_EQ(dialog->ok->field->text(), "Setzen");
    EXPECT_EQ(dialog->cancel->field->text(), "Abbrechen");
    // At a scale of 1.5 the 390 stand for a width of 260 at scale 1.
    EXPECT_NEAR(dialog->width(), 390, 0.01);
}

class Places : public FormDialog {
protected:
    Places() {
        // The lists read the database in the build directory, so it has to be built before these
        // tests run.
        ListFileCache::cachedURL["cities"] = BUILD_DIR "/www/swf/mobile/cities.db";
        AppConfig::lang = "en";
        picker = make<PlacePicker>(Callback<>{owner, [this] { ++changes; }});
    }

    /// Null until the open dialog has been given rows.
    Ptr<IList> list() const { return shown<AndroidDialog>()->part<UIPicker>("scrollPane")->container(); }

    /// Opens the list and taps one of its first rows, which it answers.
    Place pick(Level level, int index) {
        picker->choose(level);
        if (!eventually([this] { return list() != nullptr; }))
            throw std::runtime_error("The list stays empty");
        const auto row = list()->getItem(index);
        // The row is read before the tap, because the tap closes the dialog it belongs to.
        const Place place{row->data()["id"].toInt(), row->data()["title"].toText()};
        tap(row);
        EXPECT_FALSE(shown<AndroidDialog>());
        return place;
    }

    std::vector<Place> chosen() const { return {picker->country(), picker->region(), picker->city()}; }

    Ptr<PlacePicker> picker;
    int changes = 0;
};

TEST_F(FormDialog, APickListScrollsItsRowsBelowTheTitleOnlyWhenTheyDoNotFit) {
    // A value other than 5 is set first, to show that creating the dialog is what changes it.
    ScrollBar::trackerMinHeight = 20;
    const auto dialog = stage->add<AndroidDialog>("dialog", "Country");
    EXPECT_EQ(ScrollBar::trackerMinHeight, 5);
    EXPECT_EQ(dialog->part<TextField>("bg.field")->text(), "Country");

    const auto rows = [](int count) {
        QList<Value> records;
        for (int id = 1; id <= count; ++id)
            records.append(Value::record({{"id", id}, {"title", QString("Place %1").arg(id)}}));
        return records;
    };
    const std::pair<int, bool> cases[] = {{0, false}, {2, false}, {30, true}};
    for (const auto& [count, scrolls] : cases) {
        // The same dialog is filled three times, so each call must replace the former rows and
        // decide anew about the bar.
        dialog->setItems(rows(count));
        const auto pane = dialog->part<UIPicker>("scrollPane");
        EXPECT_EQ(pane->position(), QPointF(3, 84)) << count;
        EXPECT_EQ(pane->container()->length(), count);
        const bool showsBar = std::ranges::any_of(pane->children(), [](const Ptr<Node>& child) {
            return as<ScrollBar>(child) && child->visible();
        });
        EXPECT_EQ(showsBar, scrolls) << count;
    }
}

TEST_F(Places, OnlyADifferentChoiceClearsWhatLiesInsideIt) {
    const Place russia{1, "Russia"};
    pick(Level::Country, 0);
    const Place region = pick(Level::Region, 0);
    pick(Level::City, 0);
    // Choosing the same country and region again must keep the city.
    pick(Level::Country, 0);
    pick(Level::Region, 0);
    EXPECT_THAT(chosen(), ElementsAre(russia, region, Place{3, "Москва"}));

    const Place otherRegion = pick(Level::Region, 1);
    EXPECT_THAT(chosen(), ElementsAre(russia, otherRegion, Place{}));
    // The first city offered now belongs to the other region, so it cannot be the one with id 3
    // chosen before.
    EXPECT_NE(pick(Level::City, 0).id, 3);

    const Place otherCountry = pick(Level::Country, 1);
    EXPECT_THAT(chosen(), ElementsAre(otherCountry, Place{}, Place{}));
    EXPECT_NE(pick(Level::Region, 0), region);
    // The test picks nine times, and a pick that repeats the current choice is reported as well.
    EXPECT_EQ(changes, 9);
}

TEST_F(Places, NoCityIsOfferedWithoutItsRegion) {
    pick(Level::Country, 0);
    pick(Level::Region, 0);
    pick(Level::City, 0);
    pick(Level::Country, 1);

    picker->choose(Level::City);
    // Waiting for the query to end makes the missing list mean that there are no rows, not that
    // they are still on their way.
    ASSERT_TRUE(eventually([] { return !SQLLiteClient::isExecuting(); }));
    EXPECT_FALSE(list());
    tap(ON_THE_SHADE);
    EXPECT_FALSE(shown<AndroidDialog>());
    // Only the four picks count; opening the city list and closing it by the shade changes
    // nothing.
    EXPECT_EQ(changes, 4);
}

TEST_F(Places, AListNeverGetsTheRowsOfTheOneItReplaced) {
    pick(Level::Country, 0);
    // This list is left open without a choice, and the region list follows at once. Country rows
    // that come late would put Russia, id 1, where the region with id 2 is expected.
    picker->choose(Level::Country);
    EXPECT_EQ(pick(Level::Region, 0).id, 2);
}

TEST_F(Places, CountriesFollowALanguageSwitch) {
    const std::pair<const char*, const char*> cases[] = {
        {"ru", "Россия"}, {"de", "Russia"}, {"cn", "俄罗斯"}};
    for (const auto& [lang, title] : cases) {
        AppConfig::lang = lang;
        // The same country is picked in each language, so its title must be replaced even though
        // the choice is not a new one. German expects the title that English has.
        pick(Level::Country, 0);
        EXPECT_EQ(picker->country().title, title) << lang;
    }
}

}  // namespace
}  // namespace screens
