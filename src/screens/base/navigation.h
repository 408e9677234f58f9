// How screens make each other by name, so that none has to include another.
#pragma once

#include "platform/base/value.h"
#include "platform/display/container.h"
#include "screens/prelude.h"

namespace screens {

class BaseView;

/// The `VIEW_NAME` of each screen that can be opened.
namespace views {
constexpr auto START = "StartView";
constexpr auto REGISTER = "RegisterView";
constexpr auto ROOM_TYPE = "RoomTypeView";
constexpr auto ROOM_LIST = "RoomListView";
constexpr auto GAME = "StartGameView";
constexpr auto PRIVATE = "PrivateView";
constexpr auto SHOP = "ChargeBalanceView";
constexpr auto VIP = "VipAccountView";
constexpr auto PROFILE = "UserProfileView";
constexpr auto SPY = "SpyView";
constexpr auto WHO_WHERE = "WhoWhereView";
}  // namespace views

/// What a screen is opened with.
struct Arrival {
    Ptr<Container> stageRef;
    QString direction;
    /// The class name of the screen that opens it.
    QString from;
    Value data;
};

class Navigation {
public:
    using Factory = Ptr<BaseView> (*)(const Arrival&);

    /// Makes a screen known; its source file initializes a constant with the answer.
    static bool add(const QString& name, Factory factory);
    /// The same for a screen that is made anew from the container and the direction.
    template <class View>
    static bool add() {
        return add(View::VIEW_NAME, [](const Arrival& arrival) -> Ptr<BaseView> {
            return make<View>(arrival.stageRef, arrival.direction);
        });
    }

    /// Empty for a name that no screen has.
    static Factory find(const QString& name);
};

}  // namespace screens
