// The screen that sells the VIP status for three, ten or thirty days, and shows what the status gives.
#pragma once

#include <map>

#include "account/vip/request_vip.h"
#include "platform/time/timer.h"
#include "screens/base/lobby_view.h"
#include "ui/buttons/ui_button.h"
#include "ui/buttons/ui_toggle_bar.h"

namespace screens {

/// Outside a room it buys through the payment service; inside one it hands the order to the running room
/// and goes back to it.
class VipAccountView : public LobbyView {
public:
    static constexpr auto VIEW_NAME = views::VIP;
    /// Between two feature hints.
    static constexpr Millis ROTATION = 5000ms;
    static constexpr Glow BORDER{.color = 0xB3251F, .alpha = 1, .blur = 5, .strength = 5};

    /// `data` is a room's order: {id_user, id_from, name_from, end_time}, each counting when not 0 nor empty.
    VipAccountView(const Ptr<Container>& stageRef, const QString& direction = {}, Value data = {})
        : LobbyView(stageRef, direction), data_(std::move(data)) {}

    void destroy() override;

    /// The text of a feature: its bold title and its hint, each on one line.
    static QString featureText(int index);
    /// Days from now to the end of the status: rounded up, or cut off for `truncate`.
    static int daysLeft(bool truncate = false);

    /// Once per run, when the stored end of the status is a day away or less: offers to prolong it, and
    /// buys the chosen pack on OK. Nothing on the screen starts it.
    void remindExpiry();

protected:
    void init() override;
    void reload() override;
    QString directionTo(const QString& name) const override;

private:
    void onPrices(const AnswerData& answer);
    void buildContent();
    void addLabels();
    void addToggleBar();
    void addFeatures();
    void placeContent();
    void writeStatus();
    void centerLabels();

    void onPackChanged();
    void onBalance();
    void highlight(int index);
    void highlightNext() { highlight((current_ + 1) % int(thumbs_.size())); }

    void buy();
    void buyInRoom(const Value& price);
    void onPurchase(int ticket, const QString& text);
    void onPurchaseFailure(int ticket, const QString& description);

    /// The gift fields that count.
    QString giftField(const char* name) const;
    bool isGiftForOther() const;
    bool isGiftReceived() const;
    /// Absent while the toggle chosen has no pack.
    Value chosenPrice() const;

    Value data_;
    Ptr<RequestVip> request_;
    QList<VipPack> packs_;
    /// The purchases whose answer has yet to come, by ticket.
    std::map<int, Ptr<AuthAPITirrasol>> purchases_;
    int nextPurchase_ = 0;

    Ptr<Container> content_;
    Ptr<Node> logo_;
    Ptr<UILabel> title_;
    Ptr<UIToggleBar> toggles_;
    Ptr<UILabel> price_;
    Ptr<UILabel> balance_;
    Ptr<UIButton> buy_btn;
    Ptr<Container> group_;
    std::vector<Ptr<Node>> thumbs_;
    Ptr<UILabel> description_;
    int current_ = 0;
    Timer rotation_;
};

}  // namespace screens
