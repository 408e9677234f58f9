// The card that the who-where screen opens beside a chosen tile: nick, city, age, gender and room.
#pragma once

#include <array>

#include "platform/base/value.h"
#include "platform/display/container.h"
#include "screens/search/player_record.h"
#include "ui/text/ui_label.h"

namespace screens {

/// Lies inside the tile list, so that it moves with the tiles, and takes no pointer events. Names and
/// places are shown as text, never read as markup.
class WhoWhereCard : public Container {
public:
    /// Around the tile, and between the tile and the card's edges.
    static constexpr int MARGIN = 5;

    /// `columnStep` and `rowStep` are those of the tile list. A locked card hides its details under a lock.
    WhoWhereCard(double columnStep, double rowStep, bool locked)
        : columnStep_(columnStep), rowStep_(rowStep), locked_(locked) {}

    void showPlayer(const Value& user);
    /// Sizes the card and lays it over `tile`, with the details to the right of it, or to the left when they
    /// would pass `pageRight`, the right edge of the page in the list's coordinates.
    void placeBeside(const Node& tile, double pageRight);

    Ptr<UILabel> lblNickName;
    Ptr<UILabel> lblLocation;
    Ptr<UILabel> lblAge;
    Ptr<UILabel> lblGender;
    Ptr<UILabel> lblRoom;
    /// Null on a card that is not locked.
    Ptr<Node> lock_right;
    Ptr<Node> lock_left;

protected:
    void init() override;

private:
    void showLabels();
    void addLocks();
    std::array<Ptr<UILabel>, 5> labels() const {
        return {lblNickName, lblLocation, lblAge, lblGender, lblRoom};
    }
    void stackLabels();

    double columnStep_;
    double rowStep_;
    bool locked_;
    Ptr<Node> whiteBg;
};

}  // namespace screens
