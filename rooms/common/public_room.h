// A numbered room of the room list, with eight seats.
#pragma once

#include "common/room.h"

namespace rooms {

class PublicRoom : public Room {
public:
    explicit PublicRoom(QStringList smiles);

    void closeRoom() override;

protected:
    QString title() const override;
    QList<Value> guestsAmong(const QList<Value>& players) const override;
    void extendMenu() override;
    bool hostTakesNotices() const override { return true; }

private:
    int roomId() const { return params()["selected_id_room"].toInt(); }
    /// The room after this one in the list, which is a ring; none when there is no other.
    std::optional<int> nextRoomId() const;
    void enterPrivateRoom();
};

}  // namespace rooms
