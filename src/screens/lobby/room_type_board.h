// What the room-type screen shows: the logo, a tile for each kind of rooms, and how many people are online.
#pragma once

#include "screens/prelude.h"
#include "ui/status/ui_type_room_button.h"

namespace screens {

/// Laid out once, in design pixels, with the counts that `ConfigLoader` holds then.
class RoomTypeBoard : public Container {
public:
    explicit RoomTypeBoard(QString font) : font_(std::move(font)) {}

    Ptr<UITypeRoomButton> kiss_btn;
    Ptr<UITypeRoomButton> selvarin_btn;

protected:
    void init() override;

private:
    Ptr<Node> addLogo();
    Ptr<UITypeRoomButton> addTile(const QString& name, const QString& icon, const QString& title,
                                  const QString& sublabel);
    Ptr<Node> addTotalCounter();
    void addCounterUnder(const Ptr<Node>& tile, const QString& name, uint men, uint women);

    Ptr<UIButtonOptions> lettering(uint size) const;
    Ptr<UIButtonOptions> counterStyle() const;

    QString font_;
};

}  // namespace screens
