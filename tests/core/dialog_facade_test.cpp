#include "core/config/app_config.h"
#include "core/config/config_loader.h"
#include "core/fonts/font_decorator.h"
#include "core/main/tirrasol.h"
#include "support/stage_test.h"
#include "ui/dialog/popup_view.h"

namespace {

using namespace core;
using testing::ElementsAre;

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
    root->showConfirm("Sure?", {owner, [&](bool yes) { heard += yes ? "yes" : "no"; }});
    root->showAlert("Unread", {owner, [&] { heard += "unread"; }});
    root->showPopup(make<Form>(), {owner, [&] { heard += "form"; }}, true, true);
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
    root->closeDialog();
    EXPECT_THAT(openDialogs(), ElementsAre("popup"));

    root->showConfirm("Sure?", showBusy);
    root->showAlert("Newest");
    EXPECT_THAT(openDialogs(), ElementsAre("alert"));
    root->closeDialog();
    root->closeDialog();
    EXPECT_THAT(openDialogs(), ElementsAre());
}

TEST_F(DialogFacade, ADialogThatAlwaysComesBackGivesWay) {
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
        form->on(Event::ADDED_TO_STAGE, owner, request);
        root->showPopup(form, {owner, [&] { ++closes; }});
        EXPECT_EQ(openDialogs(), open);
        EXPECT_EQ(closes, 1);
        root->closeDialog();
        EXPECT_THAT(openDialogs(), ElementsAre());
    }
}

TEST_F(DialogFacade, DoesNotOutliveItsStage) {
    EXPECT_EQ(tirrasol::facade, root.get());
    root->showPreloader();
    root.reset();
    stage.reset();
    EXPECT_EQ(tirrasol::facade, nullptr);
}

TEST(DialogPresets, StayTheSameRecordsAndFollowTheFont) {
    const auto alert = ConfigLoader::getAlertOptions();
    EXPECT_FALSE(alert->labelOptions->fontOptions->embedFont);
    EXPECT_EQ(ConfigLoader::getPopupOptions(true, true), alert->popupOptions);
    EXPECT_TRUE(alert->popupOptions->modal);

    FontDecorator::fonts = QStringList{"Myriad Pro", "SimHei"};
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

}  // namespace
