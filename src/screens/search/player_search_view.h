// What the two player searches share: the search by nick or gender, its refresh every minute, the tiles of
// the players found, the VIP bar, and the ways out.
#pragma once

#include "account/players/player_search.h"
#include "core/config/config_loader.h"
#include "platform/net/http.h"
#include "platform/time/timer.h"
#include "screens/base/lobby_view.h"
#include "ui/buttons/ui_button.h"
#include "ui/buttons/ui_toggle_bar.h"
#include "ui/list/list_events.h"
#include "ui/list/ui_horizontal_tile_list.h"
#include "ui/scroll/ui_mobile_carousel.h"
#include "ui/text/ui_input_field.h"

namespace screens {

/// Made anew for each visit. Until the first reply the screen shows only its background and the panel;
/// that reply builds the controls, and every reply arms the next refresh with the filters of its request.
/// A reply that comes after the screen was left is dropped.
class PlayerSearchView : public LobbyView {
public:
    static constexpr Millis REFRESH_DELAY = 60000ms;
    static constexpr int TILE_ROWS = 2;
    static constexpr int TILE_GAP = 6;
    /// The width of the content when the first reply lists nobody.
    static constexpr int EMPTY_WIDTH = 720;

    /// What the twins do differently.
    struct Look {
        const QString* title;
        const QString* description;
        /// Tile columns on a page, and the carousel's margin around them.
        uint32_t columns;
        uint32_t margin;
        /// The detail line of the VIP bar: its width, and its text without VIP and with VIP before a choice.
        int detailWidth;
        const QString* activateVip;
        const QString* selectUser;
        /// Whether the request asks for names in the user's language.
        bool localized;
    };

    void destroy() override;

    /// Asks for the players who match; the filters become the last ones. `gender` is 0 for all, 1 for boys
    /// and 2 for girls, and an empty nick matches everybody.
    void initData(int gender = 0, const QString& nick = {});

    int globalGender() const { return filter_.gender; }
    const QString& globalNick() const { return filter_.nick; }
    /// The players of the last reply, in its order.
    const QList<Value>& users() const { return users_; }
    /// The room of the player chosen last; 0 before a choice.
    uint chosenRoom() const { return room_id; }

protected:
    PlayerSearchView(const Ptr<Container>& stageRef, const QString& direction, const Look& look)
        : LobbyView(stageRef, direction), look_(look) {}

    void init() override;
    QString directionTo(const QString& name) const override;

    // The steps of the twins.
    /// Adds what stands left of the tiles, below the search row at `top`; nothing by default.
    virtual void addBeside(double /*top*/) {}
    /// The width and the height of that, and how far right of it the tiles and the empty-list label stand.
    virtual QSizeF besideSize() const { return {}; }
    virtual double tilesGap() const { return 0; }
    virtual double emptyLabelGap() const { return 0; }
    /// Before each reply is read.
    virtual void onReplyArrived() {}
    /// A reply that cannot be read, or that could not be shown.
    virtual void onUnreadableReply() = 0;
    /// Ends the refresh cycle; an earlier reply's refresh would otherwise still come.
    void stopRefresh() { timeout.stop(); }
    /// The number of the room with this id in the current room list: the last such room, or -1.
    static int searchRoom(uint roomId) { return ConfigLoader::searchRoomNumber(roomId); }
    virtual void onUserItemSelected(const ListEvent& event) = 0;

    static bool isVip();
    /// Shows a text of the VIP bar; plain text, never markup.
    void showDetail(const QString& text);
    /// Turns the action button into the way to the chosen room and shows it.
    void offerRoom();
    /// Leaves for the VIP screen, which comes from the right.
    void onActivateVipHandler();
    /// Sets up the chosen room, ends a running game and leaves for the room list, where the user picks.
    void onClickMoveToGameHandler();

    Ptr<Container> container;
    Ptr<UIHorizontalTileList> listUsers;
    Ptr<UIMobileCarousel> carouselUsers;
    Ptr<UILabel> titleNoUsers;
    Ptr<UILabel> titleActivateVip;
    Ptr<UIButton> buttonActivateVip;
    /// The room of the chosen player.
    uint room_id = 0;

private:
    void send(const PlayerFilter& filter);
    void onCompleteHandler(const HttpResponse& response, const PlayerFilter& filter);
    /// Gives the tiles the players of the last reply, from the first page on.
    void showUsers();
    void showEmptyLabel(bool empty);

    void initGui();
    void addTitle();
    void addSearchRow(double top);
    void addCarousel(double top);
    void addVipBar(double top, double width);
    /// What the content covers, the carousel counted by its page and not by its row of dots.
    QRectF contentExtent() const;
    void placeContainer();

    void onSearch();
    void onNickKey(KeyEvent& event);
    void onGenderChanged();
    void onActionButton();

    Look look_;
    PlayerFilter filter_;
    QList<Value> users_;
    /// The requests whose replies are still to come.
    QList<HttpCall> searches_;
    Timer timeout;
    bool built_ = false;
    /// Set by `destroy`: nothing is sent or shown any more.
    bool released_ = false;
    bool leadsToRoom_ = false;

    Ptr<UIInputField> inputSearchByNick;
    Ptr<UIButton> searchButton_;
    Ptr<UIToggleBar> toggleGenderUsers;
};

}  // namespace screens
