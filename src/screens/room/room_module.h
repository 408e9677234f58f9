// The contract between a downloaded room and the screen that hosts it.
#pragma once

#include "platform/base/value.h"
#include "platform/display/container.h"
#include "screens/prelude.h"

namespace screens {

/// The root node of a room. It speaks to its host by dispatching a `CEvent` of the type
/// `AppEvents::GAME_EVENT`, whose message has one of the other names of `AppEvents` as its "type".
class RoomModule : public Container {
public:
    /// Starts the room, for the first time or after `destroyRoom`. The host listens only once it returns.
    virtual void initParams(const Value& params) = 0;
    virtual void setBalance(double balance) = 0;
    /// Carries out a purchase that the user confirmed on another screen.
    virtual void buyService(const QString& service, const Value& data) = 0;
    /// The user wants to leave; the room answers with a message when it is ready to.
    virtual void closeRoom() = 0;
    virtual void destroyRoom() = 0;
    virtual void stopSounds() = 0;
    virtual void startSounds() = 0;
};

/// A module's one entry point: `extern "C" void tirrasol_make_room(Ptr<RoomModule>& room)`.
constexpr auto ROOM_ENTRY_POINT = "tirrasol_make_room";
using RoomEntryPoint = void (*)(Ptr<RoomModule>& room);

}  // namespace screens
