// The private room: a table for two.

#include "common/room.h"
#include "i18n/lang_obj_new.h"
#include "platform/symbols/library.h"
#include "platform/time/timer.h"
#include "screens/base/app_events.h"

namespace rooms {

class PrivateRoom : public Room {
public:
    PrivateRoom()
        : Room({.centreX = 400, .guestSeats = {0}, .smiles = {"smile_love", "smile_kiss", "smile_shy"}}) {}

    void initParams(const Value& params) override {
        Room::initParams(params);
        const auto backdrop = Library::create("private_bg");
        backdrop->setSize(params["appWidth"].toNumber(), params["appGameHeight"].toNumber());
        addChildAt(backdrop, 0);
        // This room's host fetches the balance only when asked, and does not listen yet.
        callLater({}, {this, [this] { send(AppEvents::GAME_EVENT_CHECK_BALANCE); }});
    }

    void closeRoom() override {
        send(AppEvents::GAME_EVENT_LEAVE_PRIVATE_ROOM,
             Value::record({{"from_room", params()["selected_id_room"]}}));
    }

protected:
    QString title() const override { return trans(LangObjNew::and_private_room); }

    /// A room that the server opened is named after no player; it seats the first one of the list.
    QList<Value> guestsAmong(const QList<Value>& players) const override {
        const auto invited = std::ranges::find(players, params()["id_pr"].toInt(),
                                               [](const Value& player) { return player["id"].toInt(); });
        return invited == players.end() ? players.mid(0, 1) : QList<Value>{*invited};
    }

    void extendMenu() override {
        addButton("leave_btn", trans(LangObjNew::and_leave_privat), {this, &PrivateRoom::closeRoom});
    }

    bool hostTakesNotices() const override { return false; }
};

}  // namespace rooms

extern "C" void tirrasol_make_room(platform::Ptr<screens::RoomModule>& room) {
    room = platform::make<rooms::PrivateRoom>();
}
