// The who-where screen: the players in the rooms as tiles, and a card about the one chosen.
#pragma once

#include "screens/search/player_search_view.h"
#include "screens/search/who_where_card.h"

namespace screens {

/// Without VIP the card's details lie under a lock; a VIP reads them and can go to the player's room. A
/// press anywhere puts the card away, and the action button too unless the press was on it.
class WhoWhereView : public PlayerSearchView {
public:
    static constexpr auto VIEW_NAME = views::WHO_WHERE;

    explicit WhoWhereView(const Ptr<Container>& stageRef, const QString& direction = {});

    /// Null before the first choice.
    const Ptr<WhoWhereCard>& card() const { return hover; }

    void destroy() override;

protected:
    void init() override;
    void onReplyArrived() override { hideCard(); }
    /// Such a reply is dropped: the screen stays as it was, and the refresh cycle ends.
    void onUnreadableReply() override {}
    void onUserItemSelected(const ListEvent& event) override;

private:
    void onCarouseMouseDownHandler(const PointerEvent& event);
    void hideCard();

    Ptr<WhoWhereCard> hover;
};

}  // namespace screens
