/*
 * Sets the seats out on an oval and keeps track of the chosen guest, whom a tap or the bottle
 * picks. A spin draws the guest first and works out the angle that points at that seat; the
 * animation merely plays this out, and its end makes the choice visible. While finalRotation_ has
 * a value a spin is under way, and taps and further spins are ignored. It keeps its value through
 * a pause, which is how resume knows that there is a turn to finish.
 */
#include "common/table.h"

#include <QRandomGenerator>
#include <QtMath>

#include "account/players/player_search.h"
#include "platform/symbols/library.h"

namespace rooms {
namespace {

constexpr int BOTTOM = 180;
/// The half axes of the oval on which the seats stand, and what a seat with its name needs beyond it.
constexpr double SEATS_ACROSS = 240, SEATS_DOWN = 138, SEAT_MARGIN = 50;
constexpr double BOTTLE_REACH = 66;
constexpr int FULL_TURN = 360, TURNS = 3;
constexpr double SPIN_SECONDS = 2.4;

// An empty list gives 0, as the bound is at least 1; callers must allow for an index that has no
// element.
qsizetype anyIndexOf(const auto& list) {
    return QRandomGenerator::global()->bounded(std::max<qsizetype>(list.size(), 1));
}

}  // namespace

void Table::init() {
    addChild(Library::create("room_table"));
    for (const int direction : setting_.guestSeats)
        guestSeats_.append(addSeat("vacant_seat", direction));
    mySeat_ = addSeat("my_seat", BOTTOM);
}

Ptr<Seat> Table::addSeat(const QString& name, int direction) {
    const double angle = qDegreesToRadians(direction);
    // A low room flattens the oval: a height of 300 gives 300 / 2 - 50 = 100 instead of 138. From
    // 376 up the full 138 applies.
    const double down = std::min(SEATS_DOWN, height_ / 2 - SEAT_MARGIN);
    const auto seat = add<Seat>(name);
    // Direction 0 is the top and y grows downwards, hence the minus: 90 gives (240, 0), and 180
    // gives (0, down).
    seat->setPosition(std::round(SEATS_ACROSS * std::sin(angle)), std::round(-down * std::cos(angle)));
    return seat;
}

void Table::seatUser(const QString& userName, const QStringList& pictureUrls) {
    mySeat_->take(userName, pictureUrls);
}

void Table::seatGuests(const QList<Value>& players) {
    // From here on guest i sits on guestSeats_[i]; players beyond the number of seats are dropped,
    // and spare seats stay vacant.
    guests_ = players.mid(0, guestSeats_.size());
    for (qsizetype index = 0; index < guests_.size(); ++index) {
        Seat& seat = *guestSeats_[index];
        seat.setName("guest_seat");
        seat.take(guests_[index]["name"].toText(), {snapshotUrl(guests_[index]["id"].toText())});
        seat.setCursor(Cursor::Hand);
        seat.on(PointerEvent::CLICK, this, [this, index] { choose(index); });
    }
    addBottle();
}

Value Table::partner() const {
    return guests_.value(chosen_);
}

void Table::addBottle() {
    // The drawing is a download, and the rest of the room is of use without it.
    if (!Library::has("bottle"))
        return;
    bottle_ = add<Container>("bottle");
    // A finger need not hit the narrow neck.
    bottle_->fillRoundedRect({-BOTTLE_REACH, -BOTTLE_REACH, 2 * BOTTLE_REACH, 2 * BOTTLE_REACH}, BOTTLE_REACH,
                             0, 0);
    bottle_->addChild(Library::create("bottle"));
    bottle_->setRotation(65);
    bottle_->setPointerChildren(false);
    bottle_->setCursor(Cursor::Hand);
    bottle_->setTabIndex(0);
    bottle_->on(PointerEvent::CLICK, this, &Table::spin);
}

void Table::spin() {
    if (finalRotation_)
        return;
    // Must come before chosen_ changes, since chosenSeat() finds the lit seat through it.
    chosenSeat().clearHighlight();
    chosen_ = anyIndexOf(guests_);
    const QPointF seat = chosenSeat().position();
    // Drops the whole turns of the last spin, 1170 becoming 90. Otherwise the next spin would
    // start close to its target and hardly move.
    bottle_->setRotation(std::remainder(bottle_->rotation(), FULL_TURN));
    // Three turns plus the seat's direction clockwise from the top: a seat at (240, 0) gives 1080
    // + 90 = 1170.
    finalRotation_ = TURNS * FULL_TURN + qRadiansToDegrees(std::atan2(seat.x(), -seat.y()));
    turnBottle();
}

void Table::turnBottle() {
    // Starts from the present rotation, so a resumed spin covers what remains, again in the full
    // SPIN_SECONDS.
    turning_ = Tween::start(bottle_.get(), {.from = bottle_->rotation(),
                                            .to = *finalRotation_,
                                            .seconds = SPIN_SECONDS,
                                            .easing = QEasingCurve::OutCubic,
                                            .step = std::bind_front(&Node::setRotation, bottle_.get()),
                                            .done = {this, &Table::onBottleStopped}});
}

void Table::onBottleStopped() {
    // Has to be cleared first, because choose() does nothing while a spin is under way.
    finalRotation_.reset();
    choose(chosen_);
}

void Table::choose(qsizetype guest) {
    if (finalRotation_)
        return;
    chosenSeat().clearHighlight();
    chosen_ = guest;
    chosenSeat().highlight(setting_.smiles.value(anyIndexOf(setting_.smiles)));
}

Seat& Table::chosenSeat() const {
    // With no guests the user's own seat stands in, so the bottle can still spin and ends up
    // pointing at the user.
    return guests_.isEmpty() ? *mySeat_ : *guestSeats_[chosen_];
}

void Table::pause() {
    turning_.stop();
}

void Table::resume() {
    if (finalRotation_ && !turning_.isRunning())
        turnBottle();
}

}  // namespace rooms
