// The screen that hosts a private room for two.
#pragma once

#include "screens/room/room_host.h"

namespace screens {

/// Made only by `ViewManager::getCache`. It stays kept across a ban, and starts the same room again when it
/// next slides in.
class PrivateView : public RoomHost {
public:
    static constexpr auto VIEW_NAME = views::PRIVATE;

    explicit PrivateView(const Ptr<Container>& stageRef, const QString& direction = {});

    /// Ends the room and leads to the room list.
    void exit() { leaveFor(views::ROOM_LIST, MOVE_D); }

    // For controls other than the panel's.
    void openWhoWhere() { goTo(views::WHO_WHERE, MOVE_R); }
    void openSpy() { goTo(views::SPY, MOVE_R); }
    void openProfile() { goTo(views::PROFILE, MOVE_R); }
    using RoomHost::goBack;

protected:
    void init() override;
    void startModule() override;
    Value roomParams() const override;
    void onMessage(const QString& type, const Value& message) override;

private:
    void openShop();
    void leavePrivateRoom(int nextRoomId);
};

}  // namespace screens
