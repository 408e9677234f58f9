// The game screen, which hosts the kiss or photo-kiss room that the user has chosen.
#pragma once

#include "screens/room/room_host.h"

namespace screens {

/// Made only by `ViewManager::getCache`.
class StartGameView : public RoomHost {
public:
    static constexpr auto VIEW_NAME = views::GAME;

    explicit StartGameView(const Ptr<Container>& stageRef, const QString& direction = {});

    /// Changes in place to the listed room with this id. Any other id leads to the room list.
    void exit(int to_room_id = 0);
    void exitLogin(const Value& message) override;
    void exitRoom() {}

protected:
    void init() override;
    void startModule() override;
    void startRoom() override;
    Value roomParams() const override;
    void onMessage(const QString& type, const Value& message) override;

private:
    void enterPrivateRoom(int roomId);
};

}  // namespace screens
