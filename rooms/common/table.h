// The table, the seats around it and the bottle that picks one of them.
#pragma once

#include <QList>

#include "common/seat.h"
#include "platform/base/value.h"
#include "platform/time/tween.h"

namespace rooms {

struct TableSetting {
    /// Where the table stands across the room.
    double centreX = 0;
    /// The directions of the other players' seats, in degrees clockwise from the top, in the order in
    /// which they fill. The user sits at the bottom.
    QList<int> guestSeats;
    /// The symbols of which the chosen player gets one.
    QStringList smiles;
};

/// Its origin is the centre of the table.
class Table : public Container {
public:
    /// The seats keep within `height`.
    Table(TableSetting setting, double height) : setting_(std::move(setting)), height_(height) {}

    /// The first of the addresses that gives a picture shows on the user's seat.
    void seatUser(const QString& userName, const QStringList& pictureUrls);
    /// Seats as many of the player records as there is room for, and brings the bottle.
    void seatGuests(const QList<Value>& players);
    /// The player whom the bottle or a tap chose, until then the first one; absent at an empty table.
    Value partner() const;

    /// A spin that is paused goes on to the same player.
    void pause();
    void resume();

protected:
    void init() override;

private:
    Ptr<Seat> addSeat(const QString& name, int direction);
    void addBottle();
    void spin();
    void turnBottle();
    void onBottleStopped();
    void choose(qsizetype guest);
    Seat& chosenSeat() const;

    TableSetting setting_;
    double height_;
    Ptr<Seat> mySeat_;
    QList<Ptr<Seat>> guestSeats_;
    /// In the order of their seats.
    QList<Value> guests_;
    qsizetype chosen_ = 0;
    Ptr<Container> bottle_;
    /// Where the spin under way will end.
    std::optional<double> finalRotation_;
    Tween turning_;
};

}  // namespace rooms
