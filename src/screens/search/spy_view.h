// The peeping screen: the players in the rooms as tiles, and a muted live preview of the one chosen.
#pragma once

#include "screens/search/player_search_view.h"
#include "video/connection.h"
#include "video/video_channel_in1.h"

namespace screens {

/// Every user gets the preview; without VIP it lies under a lock that leads to the VIP screen, and only a
/// VIP sees who the player is and can go to the player's room. Each choice plays over a new connection.
class SpyView : public PlayerSearchView {
public:
    static constexpr auto VIEW_NAME = views::SPY;
    static constexpr QSize VIDEO_SIZE{295, 220};
    /// What a reply that is no JSON brings.
    static constexpr auto JSON_ERROR = "Sorry some JSON server error";

    explicit SpyView(const Ptr<Container>& stageRef, const QString& direction = {});

    void destroy() override;

    /// The preview's connection and channel; null before the first choice and after leaving.
    const Ptr<video::Connection>& con() const { return con_; }
    const Ptr<video::VideoChannelIn1>& vcIn() const { return vcIn_; }

protected:
    void addBeside(double top) override;
    QSizeF besideSize() const override;
    double tilesGap() const override { return 5; }
    double emptyLabelGap() const override { return 10; }
    void onUnreadableReply() override;
    void onUserItemSelected(const ListEvent& event) override;

private:
    void showPlayer(const Value& user);
    void onShowClick();
    void destroyStream(bool doReconnect = true);
    void doCon();
    void doStream();

    /// Of the chosen player: the media server, and the channel id of the stream.
    QString server;
    QString url;

    Ptr<Node> placeholder_;
    Ptr<Node> maskLock;
    /// Where the channel goes: just inside the lock cover's corner.
    QPointF videoAt_;
    Ptr<video::Connection> con_;
    Ptr<video::VideoChannelIn1> vcIn_;
};

}  // namespace screens
