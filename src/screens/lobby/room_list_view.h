// The rooms of the chosen category in two columns. A pick leads through the photo dialog into the game.
#pragma once

#include "screens/base/lobby_view.h"
#include "ui/list/ui_list.h"

namespace photo {
class AvatarForm;
}

namespace screens {

class RoomListView : public LobbyView {
public:
    static constexpr auto VIEW_NAME = views::ROOM_LIST;

    using LobbyView::LobbyView;

    void destroy() override;

protected:
    void init() override;
    void goBack() override;

private:
    void loadRooms();
    void onLoadFailed();
    void showRooms();
    /// Answers where the frame's origin stands.
    QPointF addFrame();
    Ptr<UIList> addList(const QString& name, QPointF position);

    void pickRoom(const ListItemEvent& event);
    void openPhotoDialog();
    void enterRoom();

    Weak<AvatarForm> avatarForm_;
};

}  // namespace screens
