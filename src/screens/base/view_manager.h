// Keeps the game screen and the private-room screen alive while the user visits other screens.
#pragma once

#include "screens/base/lobby_view.h"

namespace screens {

/// What other screens may ask of a screen that hosts a room.
class KeptView : public LobbyView {
public:
    using LobbyView::LobbyView;

    virtual void buyService(const QString& service, const Value& data) = 0;
    virtual void stopSounds() = 0;
    virtual void startSounds() = 0;
    /// Ends the room and forgets the screen.
    virtual void destroyRoom() = 0;

    /// A kept screen comes back, so leaving it releases nothing.
    void destroy() override {}

protected:
    /// False once the keeper has forgotten it.
    bool isKept() const override;
};

class ViewManager {
public:
    /// The kept screen of that class, aimed at this container and direction; a new one when none is kept.
    template <class View>
    static Ptr<View> getCache(const Ptr<Container>& stageRef, const QString& direction = {}) {
        if (const auto view = as<View>(find(View::VIEW_NAME))) {
            view->stageRef = stageRef;
            view->setDirection(direction);
            return view;
        }
        const auto view = make<View>(stageRef, direction);
        keep(View::VIEW_NAME, view);
        return view;
    }

    /// Like `Navigation::add`, for a screen that is kept.
    template <class View>
    static bool add() {
        return Navigation::add(View::VIEW_NAME, [](const Arrival& arrival) -> Ptr<BaseView> {
            return getCache<View>(arrival.stageRef, arrival.direction);
        });
    }

    /// Forgets the screen named and does nothing else to it. To leave it as well, call `goTo` first.
    static void clearCache(const QString& name) { keep(name, nullptr); }
    /// Null when no such screen is kept.
    static Ptr<KeptView> find(const QString& name);
    /// The screen on which a room runs, the game's before the private one; null when none runs.
    static Ptr<KeptView> runningRoom();

private:
    static void keep(const QString& name, Ptr<KeptView> view);
};

}  // namespace screens
