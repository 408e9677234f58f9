/*
 * Choosing a tile fills a single reused card, puts it into the tile list beside that tile and, for
 * a VIP, also shows the player in the detail line and offers the room. A press is handled in the
 * capture phase and removes the card, so a new choice starts without the old one.
 */
#include "screens/search/who_where_view.h"

#include "screens/base/shortcuts.h"

namespace screens {
namespace {

[[maybe_unused]] const bool registered = Navigation::add<WhoWhereView>();

const PlayerSearchView::Look LOOK = {.title = &LangObjNew::and_whowhere_lbl,
                                     .description = &LangObjNew::and_whowhere_toknow,
                                     .columns = 7,
                                     .margin = 5,
                                     .detailWidth = 200,
                                     .activateVip = &LangObjNew::and_whowhere_activatevip,
                                     .selectUser = &LangObjNew::and_whowhere_selectuser,
                                     .localized = false};

}  // namespace

WhoWhereView::WhoWhereView(const Ptr<Container>& stageRef, const QString& direction)
    : PlayerSearchView(stageRef, direction, LOOK) {}

void WhoWhereView::init() {
    PlayerSearchView::init();
    on(PointerEvent::DOWN, this, &WhoWhereView::onCarouseMouseDownHandler, {.capture = true});
}

void WhoWhereView::destroy() {
    off(PointerEvent::DOWN, this);
    PlayerSearchView::destroy();
}

void WhoWhereView::onCarouseMouseDownHandler(const PointerEvent& event) {
    hideCard();
    if (!buttonActivateVip || !buttonActivateVip->visible())
        return;
    // The button must outlast a press inside it to receive its click; a press whose target is no
    // node hides it too.
    const auto pressed = event.targetAs<Node>();
    if (!pressed || !pressed->isInside(*buttonActivateVip))
        buttonActivateVip->setVisible(false);
}

void WhoWhereView::hideCard() {
    if (hover)
        hover->removeFromParent();
}

void WhoWhereView::onUserItemSelected(const ListEvent& event) {
    const Value user = event.item->data();
    if (!hover) {
        // Built at the first choice and reused, so tile steps and lock are settled here.
        hover = make<WhoWhereCard>(listUsers->itemWidth(), listUsers->itemHeight(), !isVip());
        hover->setName("hover");
    }
    // Added again for each choice, because `hideCard` takes it out of the list.
    listUsers->addChild(hover);
    hover->showPlayer(user);
    room_id = roomOf(user);
    // Pages count from zero: on page 2 of a carousel 700 wide, the right edge is (2 + 1) * 700 =
    // 2100.
    hover->placeBeside(*event.item, (carouselUsers->page() + 1) * carouselUsers->width());
    // The chosen tile shows on the card's background.
    listUsers->addChild(event.item);
    if (isVip()) {
        showDetail(nickOf(user) + " " + user["age"].toText() + ", " + user["city"].toText());
        offerRoom();
    }
}

}  // namespace screens
