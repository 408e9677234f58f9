// What the game screen and the private-room screen share: loading a room, running it and obeying it.
#pragma once

#include "account/api/auth_api_tirrasol.h"
#include "screens/base/view_manager.h"
#include "screens/room/room_module.h"

namespace screens {

/// A room may send a message from within any call into it, and the message may end the room. The room object
/// therefore lives as long as its screen does, whether or not it is still a child.
class RoomHost : public KeptView {
public:
    void checkBalance();
    void buyService(const QString& service, const Value& data) override;
    void stopSounds() override;
    void startSounds() override;
    void destroyRoom() override;

    /// Notes the ban of a room's `message` and leaves for the start screen, which counts it down.
    virtual void exitLogin(const Value& message);

    void blockPanel() { panelView->setPointerChildren(false); }
    void unblockPanel() { panelView->setPointerChildren(true); }

protected:
    /// `running` is the flag by which other screens know that this kind of room runs.
    RoomHost(const Ptr<Container>& stageRef, const QString& direction, bool& running)
        : KeptView(stageRef, direction), running_(running) {}

    void init() override;
    void addPanelView(const QString& title, const QString& view) override;
    void reload() override;
    void goBack() override;

    /// Loads the module `name`, downloaded under `cacheKey`, once the screen has been put on the stage.
    void loadModule(const QString& cacheKey, const QString& name);
    /// Puts the loaded room on the screen and starts it.
    virtual void startModule();
    virtual void startRoom();
    virtual Value roomParams() const = 0;
    /// Handles the messages that mean the same on both screens; an override adds its own.
    virtual void onMessage(const QString& type, const Value& message);

    /// Stops the room and takes it off the screen.
    void endRoom();
    /// Ends the room and opens another screen; this one is not kept any longer.
    void leaveFor(const QString& name, const QString& direction);
    void forget();

    /// The room's last request for the VIP screen.
    Value vipdata;

private:
    void onModuleRefused();
    void stopRoom();
    void onGameEvent(Event& event);
    void onBalanceReply(const QString& text);
    void onBalanceFailure(const QString& description);

    bool& running_;
    /// Null until the module has loaded.
    Ptr<RoomModule> room;
    bool roomExit = true;
    bool refused_ = false;
    Ptr<AuthAPITirrasol> authApi;
};

}  // namespace screens
