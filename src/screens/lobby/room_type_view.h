// The lobby's home screen, on which the user chooses between the kiss rooms and the photo-kiss rooms.
#pragma once

#include "screens/base/lobby_view.h"

namespace screens {

class RoomTypeBoard;
class WriteOffOffer;

/// The tiles appear after three steps, each waiting for the one before: fresh game info, the write-off
/// check, and the question about a private room in which a partner waits.
class RoomTypeView : public LobbyView {
public:
    static constexpr auto VIEW_NAME = views::ROOM_TYPE;

    using LobbyView::LobbyView;

    void destroy() override;
    /// Shows the application's page in the app store, in the system browser. No control calls it.
    static void openStorePage();

protected:
    void init() override;
    void reload() override;
    /// Nothing lies behind this screen, so it offers to quit.
    void goBack() override;

private:
    void loadGameInfo();
    void onGameInfoLoaded();
    void onGameInfoFailed();
    void refreshBalance();

    void checkPrivateRoom();
    void onPrivateRoomAnswer(bool accepted);

    void addBoard();
    void onKissTap();
    void onSelvarinTap();
    void openRoomList();

    Ptr<WriteOffOffer> offer_;
    Ptr<RoomTypeBoard> board_;
};

}  // namespace screens
