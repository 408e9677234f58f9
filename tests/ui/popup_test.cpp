/*
 * Shows content in a popup and follows how it is placed, closed, reported and given the focus.
 * Form writes to the fixture's log when it is disposed, and the callback passed by show() writes
 * when the popup reports its content closed, so the log gives the order of both. One popup is open
 * at a time: showing another first closes the current one, whose callback may itself open a popup,
 * and the show in progress still wins. A popup's handle affects only its own popup.
 */
#include "platform/symbols/symbol.h"
#include "platform/text/text_field.h"
#include "support/stage_test.h"
#include "ui/dialog/popup_view.h"
#include "ui/dialog/preloader_dialog.h"

namespace ui {
namespace {

class Form : public Container, public IPopUpViewContainer {
public:
    explicit Form(QStringList& log) : log_(log) {}

    // Announces its closing from within its disposal, which is itself part of a close. The popup
    // must not take this for a second close and report twice.
    void dispose() override {
        log_ << name() + " disposed";
        dispatch(PopUpView::CONTENT_CLOSED);
    }

private:
    QStringList& log_;
};

class Popup : public support::StageTest {
protected:
    Ptr<Form> form(const QString& name) {
        auto content = make<Form>(log);
        content->setName(name);
        content->fillRect({0, 0, 510, 246}, 0xFFFFFF);
        return content;
    }
    Ptr<IDialog> show(const Ptr<Form>& content) {
        const auto note = [this](Ptr<IPopUpViewContainer> closed) {
            // By the time of the report the content must already be out of the popup, so that the
            // callback may use it elsewhere.
            EXPECT_FALSE(closed->displayObject()->parent());
            log << closed->displayObject()->name() + " reported";
        };
        return PopUpView::show(stage, content, options, {owner, note});
    }

    Ptr<UIPopupOptions> options = shared(UIPopupOptions{.pivotCenter = false, .scaleFactor = 2});
    QStringList log;
};

TEST_F(Popup, CentresTheBoundsOrTheOriginAndFollowsAResize) {
    const auto content = form("a");
    show(content);
    // The bounds are centred on the 800 by 480 stage: (800 - 510) / 2 = 145 and (480 - 246) / 2 =
    // 117. The scaleFactor of 2 does not enlarge the content.
    EXPECT_EQ(content->stageBounds(), QRectF(145, 117, 510, 246));
    EXPECT_EQ(content->parent()->children().front()->name(), "shadow_bg");

    // Has no effect on the open popup: after the resize the bounds are still centred, (800 - 600)
    // / 2 = 100 and (480 - 300) / 2 = 90. Only the next show() puts the origin at the centre.
    options->pivotCenter = true;
    content->fillRect({0, 0, 600, 300}, 0);
    content->dispatch(PopUpView::CONTENT_RESIZED);
    EXPECT_EQ(content->position(), QPointF(100, 90));
    show(content);
    EXPECT_EQ(content->position(), QPointF(400, 240));
}

TEST_F(Popup, EveryKindOfCloseDisposesAndThenReportsOnce) {
    const std::function<void(IDialog&, Form&)> ways[] = {
        [](IDialog& handle, Form&) { handle.close(); },
        [](IDialog&, Form& content) { content.dispatch(PopUpView::CONTENT_CLOSED); },
        [&](IDialog&, Form&) {
            tap({5, 5});
        },
        [&](IDialog&, Form&) { EXPECT_FALSE(PopUpView::show(stage, nullptr)); }};
    for (const auto& close : ways) {
        log.clear();
        const auto content = form("a");
        const auto handle = show(content);
        EXPECT_TRUE(handle->isOpen());
        close(*handle, *content);
        EXPECT_EQ(stage->childCount(), 0);
        EXPECT_FALSE(handle->isOpen());
        // A second close must add nothing to the log.
        handle->close();
        EXPECT_EQ(log.join(", "), "a disposed, a reported");
    }
}

TEST_F(Popup, SurvivesTapsOnItsContentOnAModalShadeAndAnOldHandle) {
    const auto old = show(form("a"));
    tap({400, 240});
    EXPECT_TRUE(log.isEmpty());
    options->modal = true;
    show(form("b"));
    tap({5, 5});
    // This handle belongs to the replaced popup "a", so "b" has to stay open.
    old->close();
    EXPECT_EQ(log.join(", "), "a disposed, a reported");
    EXPECT_EQ(stage->childCount(), 1);
}

TEST_F(Popup, CallbackMayOpenTheNextButAShowInProgressWins) {
    const PopUpView::ClosedCallback openNext{owner, [&] { show(form("next")); }};
    // The callback here is openNext and not the one that logs, which is why "a reported" is
    // missing from the log below.
    PopUpView::show(stage, form("a"), {}, openNext)->close();
    EXPECT_EQ(stage->childCount(), 1);

    PopUpView::show(stage, form("b"), {}, openNext);
    const auto last = form("last");
    // Closes "b", whose callback opens "next"; that is closed in turn before "last" goes up.
    show(last);
    EXPECT_EQ(log.join(", "),
              "a disposed, next disposed, next reported, b disposed, next disposed, next reported");
    EXPECT_EQ(stage->childCount(), 1);
    EXPECT_TRUE(last->stage());
}

TEST_F(Popup, ContentMayCloseOrReplaceItselfWhileItIsAdded) {
    for (const auto* moment : {Event::ADDED, Event::ADDED_TO_STAGE}) {
        log.clear();
        const auto closing = form("a");
        closing->on(moment, owner, [&] { closing->dispatch(PopUpView::CONTENT_CLOSED); });
        show(closing);
        EXPECT_EQ(stage->childCount(), 0) << moment;

        const auto replacing = form("b");
        // Showing "c" closes "b" in the middle of its own show(). When that outer call resumes, it
        // must leave "c" alone.
        replacing->on(moment, owner, [&] { show(form("c")); });
        show(replacing);
        EXPECT_EQ(stage->childCount(), 1) << moment;
        // Closes "c" by its shade, which shows that it is a working popup and not just a leftover
        // node.
        tap({5, 5});
        EXPECT_EQ(log.join(", "), "a disposed, a reported, b disposed, b reported, c disposed, c reported");
    }
}

TEST_F(Popup, TakesTheFocusFromBelowButLeavesItToItsContent) {
    stage->setFocus(stage->add<TextField>("below"));
    show(form("a"));
    EXPECT_FALSE(stage->focus());

    const auto content = form("b");
    const auto field = content->add<TextField>("field");
    // The content takes the focus while it is being added, so the popup must not clear it
    // afterwards.
    content->on(Event::ADDED_TO_STAGE, owner, [&] { stage->setFocus(field); });
    show(content);
    EXPECT_EQ(stage->focus(), field);
}

TEST_F(Popup, GivesTheFocusBackToTheFieldBelowOnEveryClose) {
    const auto below = stage->add<TextField>("below");
    const std::function<void(IDialog&, Form&)> ways[] = {
        [](IDialog& handle, Form&) { handle.close(); },
        [](IDialog&, Form& content) { content.dispatch(PopUpView::CONTENT_CLOSED); },
        [&](IDialog&, Form&) {
            tap({5, 5});
        }};
    for (const auto& close : ways) {
        stage->setFocus(below);
        const auto content = form("a");
        const auto field = content->add<TextField>("field");
        const auto handle = show(content);
        // The focus is inside the popup when it closes, and still has to return to the field that
        // had it before.
        stage->setFocus(field);
        close(*handle, *content);
        EXPECT_EQ(stage->focus(), below);
    }
}

TEST_F(Popup, BusyIndicatorRunsUntilItIsDismissed) {
    const auto busy = make<PreloaderDialog>();
    const auto animation = as<Clip>(busy->children().front());
    PopUpView::show(stage, busy);
    EXPECT_TRUE(animation->isPlaying());
    tap({5, 5});
    // Must be harmless even if the tap has disposed of the dialog already.
    busy->dispose();
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_EQ(busy->childCount(), 0);
}

}  // namespace
}  // namespace ui
