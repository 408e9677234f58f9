/*
 * Turns taps on the top panel into navigation. addPanelView subscribes to the panel and destroy
 * unsubscribes, while a tap goes either to goBack or through a table to goTo. Going back prefers a
 * room that is still running over the room lists.
 */
#include "screens/base/lobby_view.h"

#include "core/config/app_config.h"
#include "screens/base/view_manager.h"

namespace screens {

void LobbyView::addPanelView(const QString& title, const QString& view) {
    // The base creates panelView, so it has to run before the subscription.
    BaseView::addPanelView(title, view);
    panelView->on(PanelButtonEvent::BUTTON_CLICKED, this, &LobbyView::onPanelButtonClicked);
}

void LobbyView::destroy() {
    if (panelView)
        panelView->off(this);
}

void LobbyView::onPanelButtonClicked(const PanelButtonEvent& event) {
    // Panel names and screen names differ: a tap on "ChargeView" opens "ChargeBalanceView".
    static const QMap<QString, QString> targets = {{PanelButtonEvent::CHARGE, views::SHOP},
                                                   {PanelButtonEvent::VIP, views::VIP},
                                                   {PanelButtonEvent::PROFILE, views::PROFILE},
                                                   {PanelButtonEvent::SPY, views::SPY},
                                                   {PanelButtonEvent::WHOWHERE, views::WHO_WHERE}};
    // Back has no fixed target, so it skips the table. An empty or unlisted name yields an empty
    // target and is ignored.
    if (event.view == PanelButtonEvent::BACK)
        goBack();
    else if (const QString name = targets.value(event.view); !name.isEmpty() && name != className())
        goTo(name, directionTo(name));
}

void LobbyView::goBack() {
    if (!returnToRoom())
        goTo(AppConfig::inTypeRoom ? views::ROOM_TYPE : views::ROOM_LIST, MOVE_R);
}

bool LobbyView::returnToRoom() {
    const Ptr<KeptView> room = ViewManager::runningRoom();
    if (!room)
        return false;
    // Only a room that does come back is started again at the end of its slide.
    if (goTo(AppConfig::isInGame ? views::GAME : views::PRIVATE, MOVE_R))
        room->stopSounds();
    // True even if goTo refused, so that goBack does not open a room list while a room runs.
    return true;
}

}  // namespace screens
