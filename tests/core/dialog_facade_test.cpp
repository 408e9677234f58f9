/*
 * Shows dialogs through `tirrasol`, which keeps one of them open at a time, and checks the presets
 * that ConfigLoader supplies. A new dialog closes the one before, and closing may run a callback
 * that asks for yet another, so the tests follow which dialog is left and which callbacks ran. Its
 * dialogs are children of `root`; those shown directly on the stage are not its to close. The
 * preset tests compare option records both by value and by identity.
 */
#include "core/config/app_config.h"
#include "core/config/config_loader.h"
#include "core/fonts/font_decorator.h"
#include "core/main/tirrasol.h"
#include "support/stage_test.h"
#include "ui/dialog/alert.h"
#include "ui/dialog/confirm.h"
#include "ui/dialog/popup_view.h"

namespace {

using namespace core;
using testing::ElementsAre;

// The smallest content for a popup: an empty container with nothing to dispose of.
class Form : public Container, public IPopUpViewContainer {
public:
    void dispose() override {}
};

class DialogFacade : public support::StageTest {
protected:
    /// "alert", "confirm" or "popup" for each dialog on the screen.
    QStringList openDialogs() const {
        QStringList kinds;
        for (const auto& child : root->children()) {
            // A popup is known by its type, the other two by their names; other children are
            // passed over.
            if (as<PopUpView>(child))
                kinds += "popup";
            else if (child->name() == "alert" || child->name() == "confirm")
                kinds += child->name();
        }
        return kinds;
    }

    support::LogCapture log;
    Ptr<tirrasol> root = stage->add<tirrasol>("root");
};

TEST_F(DialogFacade, EachShowClosesTheDialogBefore) {
    QStringList heard;
    // Being replaced counts as "no" for a confirm and runs the callback of a popup, but the
    // callback of an alert waits for its button: "unread" is missing from the list below.
    root->showConfirm("Sure?", {owner, [&](bool yes) { heard += yes ? "yes" : "no"; }});
    root->showAlert("Unread", {owner, [&] { heard += "unread"; }});
    root->showPopup(make<Form>(), {owner, [&] { heard += "form"; }}, true, true);
    // This popup, asked for with both flags set, stays open after the tap; the preloader further
    // down is closed by the same tap.
    tap({5, 5});
    EXPECT_THAT(openDialogs(), ElementsAre("popup"));

    root->showAlert("Read", {owner, [&] { heard += "read"; }});
    EXPECT_THAT(openDialogs(), ElementsAre("alert"));
    EXPECT_EQ(root->part("alert")->width(), 380);
    tap(root->part("alert.ok"));
    EXPECT_THAT(heard, ElementsAre("no", "form", "read"));

    root->showPreloader();
    tap({5, 5});
    EXPECT_THAT(openDialogs(), ElementsAre());
}

TEST_F(DialogFacade, ACloseCallbackMayShowTheNextDialog) {
    const Callback<bool> showBusy{owner, [&] { root->showPreloader(); }};
    root->showConfirm("Sure?", showBusy);
    // The callback opens the preloader during this close, and the close must not sweep it away
    // together with the confirm.
    root->closeDialog();
    EXPECT_THAT(openDialogs(), ElementsAre("popup"));

    root->showConfirm("Sure?", showBusy);
    // Here the callback runs while the alert is on its way to the screen. The preloader it opens
    // has to give way, because the alert is what the caller asked for.
    root->showAlert("Newest");
    EXPECT_THAT(openDialogs(), ElementsAre("alert"));
    root->closeDialog();
    // With nothing open, another close does nothing.
    root->closeDialog();
    EXPECT_THAT(openDialogs(), ElementsAre());
}

TEST_F(DialogFacade, ADialogThatAlwaysComesBackGivesWay) {
    // Each confirm opens the next one when it is closed, so closing until nothing is left would
    // not end. The facade has to break off and show the alert. The function refers to itself, so
    // it must live as long as its confirms can still answer.
    std::function<void()> insist = [&] { root->showConfirm("Sure?", {owner, insist}); };
    insist();
    root->showAlert("Newest");
    EXPECT_THAT(openDialogs(), ElementsAre("alert"));
}

TEST_F(DialogFacade, WhatContentAsksForWhileItIsShownHolds) {
    const std::pair<std::function<void()>, QStringList> cases[] = {
        {[&] { root->showAlert("No camera"); }, {"alert"}},
        {[&] { root->showPreloader(); }, {"popup"}},
        {[&] { root->closeDialog(); }, {}}};
    for (const auto& [request, open] : cases) {
        const auto form = make<Form>();
        int closes = 0;
        // The request runs inside showPopup(), at the moment the form reaches the stage. Being the
        // later wish it wins: the popup is closed, and its callback has run exactly once when
        // showPopup() returns.
        form->on(Event::ADDED_TO_STAGE, owner, request);
        root->showPopup(form, {owner, [&] { ++closes; }});
        EXPECT_EQ(openDialogs(), open);
        EXPECT_EQ(closes, 1);
        root->closeDialog();
        EXPECT_THAT(openDialogs(), ElementsAre());
    }
}

TEST_F(DialogFacade, ClosesNoDialogButItsOwn) {
    // Each kind answered through the facade, and then shown past it, as the photo dialog shows its alerts.
    const std::tuple<QString, std::function<void()>, std::function<void()>> cases[] = {
        {"alert", [&] { root->showAlert("Read"); },
         [&] { Alert::show("No camera", stage, ConfigLoader::getAlertOptions()); }},
        {"confirm", [&] { root->showConfirm("Sure?", {}); },
         [&] { Confirm::show("Really?", stage, ConfigLoader::getConfirmOptions()); }}};
    for (const auto& [kind, showOwn, showOther] : cases) {
        // The facade's own dialog is answered first. If the facade then still looked for a dialog
        // by name, it would close the other one of the same kind.
        showOwn();
        tap(root->part(kind + ".ok"));
        showOther();
        root->closeDialog();
        root->showPreloader();
        EXPECT_NE(stage->childByName(kind), nullptr) << kind.toStdString();
        root->closeDialog();
        // Taps the other dialog away so that the next round starts without it. The null test lets
        // the loop go on after a failed expectation.
        if (const auto other = stage->childByName(kind))
            tap(as<Container>(other)->part("ok"));
    }
}

TEST_F(DialogFacade, DoesNotOutliveItsStage) {
    EXPECT_EQ(tirrasol::facade, root.get());
    root->showPreloader();
    // Gives up the test's own reference; the stage still holds the object as its child. The static
    // pointer has to be cleared when the stage goes.
    root.reset();
    stage.reset();
    EXPECT_EQ(tirrasol::facade, nullptr);
}

TEST(DialogPresets, StayTheSameRecordsAndFollowTheFont) {
    const auto alert = ConfigLoader::getAlertOptions();
    // No font is loaded yet, so none is embedded.
    EXPECT_FALSE(alert->labelOptions->fontOptions->embedFont);
    EXPECT_EQ(ConfigLoader::getPopupOptions(true, true), alert->popupOptions);
    EXPECT_TRUE(alert->popupOptions->modal);

    FontDecorator::fonts = QStringList{"Myriad Pro", "SimHei"};
    // Goes to 1 and back to 0, so that both steps change something. `alert` was fetched before
    // there were fonts; that it names the new family shows that the presets are updated in place
    // and not replaced.
    for (const int index : {1, 0}) {
        AppConfig::currentFontIndex = index;
        ASSERT_EQ(ConfigLoader::getAlertOptions(), alert);
        for (const auto& font :
             {alert->labelOptions->fontOptions, alert->buttonOptions->labelOptions->fontOptions,
              ConfigLoader::getDialogFontOptions()}) {
            EXPECT_EQ(font->fontFamily, FontDecorator::fonts[index]);
            EXPECT_TRUE(font->embedFont);
        }
    }
}

TEST(DialogPresets, HoldTheValuesOfTheDesign) {
    // The popup preset takes its screen size and scale from these three, so they are set before
    // the presets are fetched.
    AppConfig::appWidth = 1280;
    AppConfig::appHeight = 720;
    AppConfig::scaleFactor = 1.5;
    const auto alert = ConfigLoader::getAlertOptions();
    const auto confirm = ConfigLoader::getConfirmOptions();
    const auto popup = ConfigLoader::getPopupOptions();
    const auto font = ConfigLoader::getFontOptions();
    const auto rowFont = ConfigLoader::getDialogFontOptions();
    const auto label = ConfigLoader::getLabelOptions();
    const auto button = ConfigLoader::getButtonOptions();
    // References into the records, which `alert` and `button` keep alive until the end of the
    // test.
    const UIContainerOptions& box = *alert->containerOptions;
    const UIContainerOptions& buttonBox = *button->containerOptions;

    // Each row is a name, the actual value and the expected one; the name is printed when the row
    // fails. Colours fit in here because a double holds such integers exactly.
    const std::tuple<const char*, double, double> numbers[] = {
        {"padding left", box.padding->left, 10},
        {"padding right", box.padding->right, 10},
        {"padding top", box.padding->top, 20},
        {"padding bottom", box.padding->bottom, 0},
        {"box width", box.containerWidth, 380},
        {"box height", box.containerHeight, 0},
        {"button box width", buttonBox.containerWidth, 120},
        {"button box height", buttonBox.containerHeight, 0},
        {"button padding left", buttonBox.padding->left, 10},
        {"button padding right", buttonBox.padding->right, 10},
        {"button padding top", buttonBox.padding->top, 5},
        {"button padding bottom", buttonBox.padding->bottom, 5},
        {"alert gap", alert->gap, 10},
        {"confirm vertical gap", confirm->verticalGap, 16},
        {"confirm horizontal gap", confirm->horizontalGap, 10},
        {"shade colour", popup->shadowColor, 0x000000},
        {"shade opacity", popup->shadowOpacity, 0.7},
        {"screen width", popup->screenWidth, 1280},
        {"screen height", popup->screenHeight, 720},
        {"scale factor", popup->scaleFactor, 1.5},
        {"font colour", font->color, 0xFFFFFF},
        {"font size", font->fontSize, 20},
        {"font sharpness", font->sharpness, 0},
        {"row colour", rowFont->color, 0x000000},
        {"row size", rowFont->fontSize, 26},
        {"label line height", label->lineHeight, 0},
        {"label width", label->labelWidth, 0}};
    for (const auto& [what, value, expected] : numbers)
        EXPECT_DOUBLE_EQ(value, expected) << what;

    const std::tuple<const char*, QString, QString> texts[] = {
        {"box skin", box.backgroundSkin, "alertback_mc"},
        {"box across", box.horizPosition, "center"},
        {"box down", box.verticalPosition, "middle"},
        {"button skin", buttonBox.backgroundSkin, "iosbtnbg_mc"},
        {"button across", buttonBox.horizPosition, "center"},
        {"button down", buttonBox.verticalPosition, "middle"},
        {"label alignment", label->textAlign, "left"}};
    for (const auto& [what, value, expected] : texts)
        EXPECT_EQ(value, expected) << what;

    const std::tuple<const char*, bool, bool> flags[] = {
        {"box sized by its content", box.supportBgSize, false},
        {"button sized by its skin", buttonBox.supportBgSize, true},
        {"bold", font->bold, false},
        {"italic", font->italic, false},
        {"smoothed", font->antializing, true},
        {"row bold", rowFont->bold, false},
        {"row smoothed", rowFont->antializing, true},
        {"underlined", label->isUnderline, false},
        {"HTML", label->isHTML, false}};
    for (const auto& [what, value, expected] : flags)
        EXPECT_EQ(value, expected) << what;

    // Which records are shared and which are copies.
    EXPECT_NE(confirm->containerOptions, alert->containerOptions);
    // The confirm has a box record of its own, but the padding inside is the same object, so a
    // change to it shows in both dialogs.
    EXPECT_EQ(confirm->containerOptions->padding, alert->containerOptions->padding);
    EXPECT_EQ(confirm->popupOptions, popup);
    // One record serves both buttons: they cannot be styled apart without a copy.
    EXPECT_EQ(confirm->cancelButtonOptions, confirm->okButtonOptions);
    EXPECT_EQ(alert->buttonOptions, button);
    EXPECT_EQ(label->fontOptions, font);
    // The label and font of the button are separate records, so changing them leaves the plain
    // label alone.
    EXPECT_NE(button->labelOptions, label);
    EXPECT_NE(button->labelOptions->fontOptions, font);
}

}  // namespace
