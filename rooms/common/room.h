// The body that all rooms share: a title with the balance, a table and a menu.
#pragma once

#include "common/table.h"
#include "core/session/auth_manager.h"
#include "platform/net/http.h"
#include "platform/text/text_field.h"
#include "screens/room/room_module.h"

namespace rooms {

class Room : public RoomModule {
public:
    explicit Room(TableSetting setting) : setting_(std::move(setting)) {}

    void initParams(const Value& params) override;
    void setBalance(double balance) override;
    void buyService(const QString& service, const Value& data) override;
    void destroyRoom() override;
    /// A room makes no sound; these hold and release what moves in it.
    void stopSounds() override;
    void startSounds() override;

protected:
    virtual QString title() const = 0;
    /// Those of all who are playing that sit at this table.
    virtual QList<Value> guestsAmong(const QList<Value>& players) const = 0;
    /// Adds the room's own buttons under the common ones, once the guests are seated.
    virtual void extendMenu() = 0;
    /// Whether the host acts on alerts and on news of the VIP status.
    virtual bool hostTakesNotices() const = 0;

    const Value& params() const { return params_; }
    Value partner() const { return table_->partner(); }
    void addButton(const QString& name, const QString& label, Callback<> action);
    void send(const QString& type, Value message = {});

private:
    void build();
    void showBalance();
    void checkSession();
    void onSessionChecked(CEvent& event);
    void onPlayers(const HttpResponse& reply);
    void onPurchaseReply(const QString& text);
    void grantVip(int seconds);
    void tell(const QString& text);
    bool isHeard() const { return table_ && hostTakesNotices(); }

    TableSetting setting_;
    Value params_;
    std::optional<double> balance_;
    // These exist only while the room runs.
    Ptr<Table> table_;
    Ptr<Container> menu_;
    Ptr<TextField> balanceCaption_;
    Ptr<AuthManager> sessionCheck_;
    HttpCall playerSearch_;
};

}  // namespace rooms
