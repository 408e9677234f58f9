#include <deque>

#include <QDir>
#include <QDirIterator>

#include <signal.h>
#include <sys/resource.h>

#include "account/api/signature.h"
#include "core/log/logger.h"
#include "core/storage/mshared_object.h"
#include "platform/base/json.h"
#include "platform/storage/files.h"
#include "screen_test.h"
#include "screens/base/view_manager.h"
#include "screens/shop/charge_balance_view.h"
#include "screens/shop/coin_billing.h"
#include "screens/shop/pending_credits.h"
#include "screens/shop/purchase_list_dialog.h"
#include "ui/buttons/ui_button.h"
#include "ui/dialog/alert.h"

namespace screens {
namespace {

using support::SeenRequest;

constexpr auto ADD_BALANCE = "/mobile-api/add-balance";
constexpr auto USER = "5";
constexpr auto CREDITED = R"({"error":{"code":0}})";
constexpr auto REPEATED = R"({"error":{"code":12}})";

/// While it lives, no file of the process may grow past a few bytes, as on a full disk; reading still works.
class DiskFull {
public:
    DiskFull() {
        getrlimit(RLIMIT_FSIZE, &before_);
        signal(SIGXFSZ, SIG_IGN);
        const rlimit full{.rlim_cur = 8, .rlim_max = before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~DiskFull() {
        setrlimit(RLIMIT_FSIZE, &before_);
        signal(SIGXFSZ, SIG_DFL);
    }
    DiskFull(const DiskFull&) = delete;
    DiskFull& operator=(const DiskFull&) = delete;

private:
    rlimit before_{};
};

/// What the store owns; it outlives a billing service, as a phone's store outlives the program.
struct ScriptedStore {
    QList<Purchase> owned;
    int orders = 0;
};

/// Answers nothing by itself: the test delivers each answer, in the order asked.
class ScriptedBilling : public Billing {
public:
    explicit ScriptedBilling(std::shared_ptr<ScriptedStore> store, bool supported = true)
        : store_(std::move(store)), supported_(supported) {}

    bool isSupported() const override { return supported_; }
    void start(const QString&) override { queue("start", BillingEvent(BillingEvent::SERVICE_READY)); }
    void loadInventory() override {
        calls << "inventory";
        const QList<Purchase> atCall = store_->owned;
        answers_.push_back([this, atCall] {
            BillingEvent loaded(BillingEvent::INVENTORY_LOADED);
            loaded.purchases = staleLoads ? atCall : store_->owned;
            dispatch(loaded);
        });
    }
    void buy(const QString& itemId) override {
        store_->owned.append(purchaseOf(itemId, ++store_->orders));
        BillingEvent bought(BillingEvent::PURCHASE_SUCCEEDED);
        bought.itemId = itemId;
        queue("buy " + itemId, bought);
    }
    void consume(const QString& itemId) override {
        if (consumesWhenAnswered) {
            calls << "consume " + itemId;
            answers_.push_back([this, itemId] { dispatch(consumed(itemId)); });
            return;
        }
        store_->owned.removeIf([&](const Purchase& p) { return p.itemId == itemId; });
        BillingEvent consumed(BillingEvent::CONSUME_SUCCEEDED);
        consumed.itemId = itemId;
        queue("consume " + itemId, consumed);
    }

    static Purchase purchaseOf(const QString& itemId, int order) {
        const QString orderId = "order-" + QString::number(order);
        return {.itemId = itemId,
                .itemType = "inapp",
                .jsonData = QString(R"({"orderId":"%1","itemId":"%2"})").arg(orderId, itemId),
                .orderId = orderId,
                .purchaseTime = 1000.0 + order,
                .purchaseToken = "token-" + QString::number(order),
                .signature = "c2lnbmVk"};
    }

    /// Gives the answer that waits at `index`, counted from the oldest; false when none waits there.
    bool answer(size_t index = 0) {
        if (index >= answers_.size())
            return false;
        const auto next = answers_.at(index);
        answers_.erase(answers_.begin() + qsizetype(index));
        next();
        return true;
    }
    void answerAll() {
        while (answer()) {
        }
    }
    /// Replaces the next answer with this one.
    void failNext(const BillingEvent& event) {
        answers_.front() = [this, event] { dispatch(BillingEvent(event)); };
    }

    QStringList calls;
    /// Each load answers with what the store owned when it was asked, rather than when it answers.
    bool staleLoads = false;
    /// A consume takes effect only as it is answered, so a load asked meanwhile still finds the purchase.
    /// As a real store, it then consumes the one purchase of the item that it owns, or fails without one.
    bool consumesWhenAnswered = false;

private:
    BillingEvent consumed(const QString& itemId) {
        const bool owned = store_->owned.removeIf([&](const Purchase& p) { return p.itemId == itemId; }) > 0;
        BillingEvent answer(owned ? BillingEvent::CONSUME_SUCCEEDED : BillingEvent::CONSUME_FAILED);
        answer.itemId = itemId;
        answer.errorCode = owned ? 0 : 8;
        return answer;
    }
    void queue(const QString& call, const BillingEvent& event) {
        calls << call;
        answers_.push_back([this, event] { dispatch(BillingEvent(event)); });
    }

    std::shared_ptr<ScriptedStore> store_;
    bool supported_;
    std::deque<std::function<void()>> answers_;
};

QString alertText() {
    const auto message = as<TextField>(find("message", share(tirrasol::facade)));
    return message ? message->text() : QString();
}

/// The files of the client's storage that hold `text`.
QStringList storedFilesHolding(const QString& text) {
    QStringList found;
    for (QDirIterator files(Files::storagePath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         files.hasNext();) {
        if (Files::read(files.next()).value_or(QByteArray()).contains(text.toUtf8()))
            found.append(files.fileName());
    }
    return found;
}

template <const char* const& Name>
struct Neighbour : LobbyView {
    static constexpr auto VIEW_NAME = Name;
    using LobbyView::LobbyView;
};

/// A kept screen on which a room runs.
struct RoomStandIn : KeptView {
    using KeptView::KeptView;

    void buyService(const QString&, const Value&) override {}
    void stopSounds() override { silenced = true; }
    void startSounds() override {}
    void destroyRoom() override {}

    bool silenced = false;
};

template <const char* const& Name>
struct Room : RoomStandIn {
    static constexpr auto VIEW_NAME = Name;
    using RoomStandIn::RoomStandIn;
};

/// The name of the stand-in screen, if that is what `view` is.
QString nameOf(const Ptr<BaseView>& view) {
    for (const auto& [name, is] : std::initializer_list<std::pair<const char*, bool>>{
             {views::ROOM_LIST, as<Neighbour<views::ROOM_LIST>>(view) != nullptr},
             {views::ROOM_TYPE, as<Neighbour<views::ROOM_TYPE>>(view) != nullptr},
             {views::GAME, as<Room<views::GAME>>(view) != nullptr},
             {views::PRIVATE, as<Room<views::PRIVATE>>(view) != nullptr},
             {views::VIP, as<Neighbour<views::VIP>>(view) != nullptr},
             {views::PROFILE, as<Neighbour<views::PROFILE>>(view) != nullptr},
             {views::SPY, as<Neighbour<views::SPY>>(view) != nullptr},
             {views::WHO_WHERE, as<Neighbour<views::WHO_WHERE>>(view) != nullptr}}) {
        if (is)
            return name;
    }
    return view->className();
}

class Shop : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        startUp();
        AppConfig::site_session_id = USER;
        Navigation::add<Neighbour<views::ROOM_LIST>>();
        Navigation::add<Neighbour<views::ROOM_TYPE>>();
        Navigation::add<Neighbour<views::VIP>>();
        Navigation::add<Neighbour<views::PROFILE>>();
        Navigation::add<Neighbour<views::SPY>>();
        Navigation::add<Neighbour<views::WHO_WHERE>>();
        ViewManager::add<Room<views::GAME>>();
        ViewManager::add<Room<views::PRIVATE>>();
        restart();
    }

    /// As a new run of the program: a new service on the same store, and a new shop.
    void restart(bool supported = true) {
        billing = make<ScriptedBilling>(store, supported);
        Billing::install(billing);
        open();
    }
    void open() {
        viewContainer->removeChildren();
        view = show<ChargeBalanceView>();
        // The arrival's inventory load, which `show` skips with the slide.
        if (CoinBilling::isSupported() && CoinBilling::instance().isBillingServiceCreated())
            CoinBilling::instance().reloadInventory();
        billing->answerAll();
    }

    Ptr<Node> part(const QString& name) const { return find(name, view); }
    Ptr<Node> tracker() const { return as<Container>(part("slider"))->part<Node>("tracker"); }
    Ptr<Node> trackbar() const { return as<Container>(part("slider"))->part<Node>("trackbar"); }
    /// The stage position of the track at `steps` stops from its left end.
    QPointF trackAt(double steps) const {
        const QRectF track = trackbar()->stageBounds();
        return {track.left() + steps * track.width() / 6, track.center().y()};
    }

    QList<SeenRequest> credits() const { return sandbox.requests(ADD_BALANCE); }
    void awaitCredits(qsizetype count) const {
        ASSERT_TRUE(support::eventually([&] { return credits().size() >= count; })) << count;
    }
    /// Until the web service's replies have been handled and nothing is left to send.
    void awaitSettled() const {
        ASSERT_TRUE(support::eventually([] { return PendingCredits::of(USER).isEmpty(); }));
    }
    static Value detailsOf(const SeenRequest& request) {
        return parseJson(request.parameters["details"].toUtf8()).value_or(Value());
    }

    std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();
    Ptr<ScriptedBilling> billing;
    Ptr<ChargeBalanceView> view;
};

TEST_F(Shop, TheSliderSnapsToTheNearestPackAndStartsAtTheSmallest) {
    EXPECT_EQ(view->countindex(), 0);
    const struct {
        double steps;
        int stop;
    } taps[] = {{2.4, 2}, {2.5, 3}, {0.2, 0}, {5.6, 6}};
    for (const auto& [steps, stop] : taps) {
        tap(trackAt(steps));
        EXPECT_EQ(view->countindex(), stop) << steps;
        EXPECT_DOUBLE_EQ(tracker()->x(), stop * trackbar()->width() / 6) << steps;
    }
    open();
    EXPECT_EQ(view->countindex(), 0);
}

TEST_F(Shop, ADraggedTrackerStaysOnTheTrackAndSnapsWhenReleased) {
    const struct {
        double from, to;
        int stop;
    } drags[] = {{0, -3, 0}, {0, 9, 6}, {6, 3.3, 3}, {3, 1.6, 2}};
    for (const auto& [from, to, stop] : drags) {
        stage->pressPointer(trackAt(from));
        stage->movePointer(trackAt(to));
        frames();
        stage->releasePointer(trackAt(to));
        EXPECT_EQ(view->countindex(), stop) << from << " to " << to;
        EXPECT_DOUBLE_EQ(tracker()->x(), stop * trackbar()->width() / 6);
    }
}

TEST_F(Shop, TheBuyButtonBuysTheChosenPackAndDoesNothingWithoutBilling) {
    tap(trackAt(4));
    tap(part("buy_btn"));
    EXPECT_EQ(billing->calls.last(), "buy tzc_600");
    EXPECT_EQ(as<UIButton>(part("buy_btn"))->color(), Rgb(0x000000));
    EXPECT_EQ(as<UIButton>(part("cancel_btn"))->color(), Rgb(0xFFFFFF));

    restart(/*supported=*/false);
    tap(part("buy_btn"));
    EXPECT_TRUE(billing->calls.isEmpty());
    EXPECT_FALSE(Alert::isActive());
}

TEST_F(Shop, PanelButtonsLeaveToTheLeftExceptTheShopsOwnAndBackReturnsWhereTheUserCameFrom) {
    enum class Came { FromList, FromTypes, FromGame, FromPrivate };
    const struct {
        const char* button;
        Came came;
        const char* arrives;
        const char* direction;
    } cases[] = {{"charge_btn", Came::FromList, nullptr, nullptr},
                 {"vip_btn", Came::FromList, views::VIP, BaseView::MOVE_L},
                 {"profile_btn", Came::FromList, views::PROFILE, BaseView::MOVE_L},
                 {"spy_btn", Came::FromList, views::SPY, BaseView::MOVE_L},
                 {"whowhere_btn", Came::FromList, views::WHO_WHERE, BaseView::MOVE_L},
                 {"back_btn", Came::FromList, views::ROOM_LIST, BaseView::MOVE_R},
                 {"cancel_btn", Came::FromList, views::ROOM_LIST, BaseView::MOVE_R},
                 {"cancel_btn", Came::FromTypes, views::ROOM_TYPE, BaseView::MOVE_R},
                 {"back_btn", Came::FromTypes, views::ROOM_TYPE, BaseView::MOVE_R},
                 {"cancel_btn", Came::FromGame, views::GAME, BaseView::MOVE_R},
                 {"back_btn", Came::FromPrivate, views::PRIVATE, BaseView::MOVE_R}};
    for (const auto& [button, came, arrives, direction] : cases) {
        // A room-type flag left over does not outweigh a running room.
        AppConfig::inTypeRoom = came != Came::FromList;
        AppConfig::isInGame = came == Came::FromGame;
        AppConfig::isInPrivateGame = came == Came::FromPrivate;
        Ptr<RoomStandIn> room;
        if (came == Came::FromGame)
            room = ViewManager::getCache<Room<views::GAME>>(viewContainer);
        if (came == Came::FromPrivate)
            room = ViewManager::getCache<Room<views::PRIVATE>>(viewContainer);
        open();
        const auto control = find(button, view);
        ASSERT_TRUE(support::eventually([&] { return control->stageBounds().width() > 0; })) << button;
        tap(control);
        const auto last = as<BaseView>(viewContainer->children().back());
        if (!arrives) {
            EXPECT_EQ(last, view) << button;
            continue;
        }
        EXPECT_EQ(nameOf(last), arrives) << button;
        EXPECT_EQ(last->direction(), direction) << button;
        if (room) {
            EXPECT_EQ(last, room) << button;
            EXPECT_TRUE(room->silenced) << button;
        }
    }
}

TEST_F(Shop, ABoughtPackIsConsumedThenCreditedWithASignedRecord) {
    AppConfig::PCKG_NAME = AppConfig::PCKG_NAME_SELVARIN;
    sandbox.script(ADD_BALANCE, {.body = CREDITED});
    tap(trackAt(5.9));
    tap(part("buy_btn"));
    billing->answerAll();
    awaitCredits(1);
    ASSERT_TRUE(support::eventually(Alert::isActive));

    EXPECT_EQ(billing->calls.mid(billing->calls.indexOf("buy tzc_1500")),
              (QStringList{"buy tzc_1500", "inventory", "consume tzc_1500"}));
    const SeenRequest request = credits().first();
    EXPECT_EQ(request.parameters["amount"], "1500");
    EXPECT_EQ(request.parameters["userid"], USER);
    EXPECT_EQ(request.parameters["pay_system"], "googleplay");
    EXPECT_EQ(request.parameters["aff"], AppConfig::site_type);
    EXPECT_FALSE(request.headers.contains("cookie"));
    Value signedFields = Value::record();
    for (const auto& [name, value] : request.parameters.asKeyValueRange())
        signedFields.set(name, value);
    EXPECT_EQ(withSignature(signedFields)["sig"].toText(), request.parameters["sig"]);

    const Value details = detailsOf(request);
    EXPECT_EQ(details["app"].toText(), "selvarin");
    EXPECT_EQ(details["itemId"].toText(), "tzc_1500");
    EXPECT_TRUE(details["jsonData"].isRecord());
    EXPECT_EQ(details["jsonData"]["orderId"].toText(), "order-1");
    const int ptime = MSharedObject::getLocal(AppConfig::APP_ID)->data["ptime"].toInt();
    EXPECT_GE(ptime, 0);
    EXPECT_LT(ptime, 1000);
    awaitSettled();
}

TEST_F(Shop, TheCreditRepliesThatEndARecordAndThoseThatKeepIt) {
    // Each reply is known handled by its alert, or else by the line it logs.
    const struct {
        QByteArray body;
        bool kept;
        QString alert;
        QString logged;
    } cases[] = {{REPEATED, false, "", "refused with code 12"},
                 {R"({"error":{"code":13}})", false, AppConfig::LOGIN_INFO[13], ""},
                 {R"({"error":{"code":7}})", true, "", "refused with code 7"},
                 {"<html>", true, AppConfig::LOGIN_INFO[2], ""}};
    for (const auto& [body, kept, expected, logged] : cases) {
        tirrasol::facade->closeDialog();
        const qsizetype before = credits().size();
        sandbox.script(ADD_BALANCE, {.body = body});
        tap(part("buy_btn"));
        billing->answerAll();
        awaitCredits(before + 1);
        if (expected.isEmpty())
            ASSERT_TRUE(support::eventually([&, &logged = logged] {
                return Logger::buffer().contains(logged);
            })) << logged;
        else
            ASSERT_TRUE(support::eventually(Alert::isActive)) << body.constData();
        ASSERT_TRUE(
            support::eventually([&, kept = kept] { return PendingCredits::of(USER).isEmpty() != kept; }));
        if (expected.isEmpty())
            EXPECT_FALSE(Alert::isActive()) << body.constData();
        else
            EXPECT_EQ(alertText(), expected);
        for (const Value& record : PendingCredits::of(USER))
            PendingCredits::remove(PendingCredits::tokenOf(record));
    }
}

TEST_F(Shop, InventoryAnswersTakeOnePackAtATimeAndLeaveOtherItems) {
    store->owned = {ScriptedBilling::purchaseOf("tzc_90", 1), ScriptedBilling::purchaseOf("gift_box", 2),
                    ScriptedBilling::purchaseOf("tzc_30", 3)};
    store->orders = 3;
    sandbox.script(ADD_BALANCE, {.body = CREDITED, .times = 2});
    restart();
    awaitCredits(1);
    ASSERT_TRUE(support::eventually(Alert::isActive));
    EXPECT_EQ(billing->calls.filter("consume"), QStringList{"consume tzc_90"});

    // The second pack only after the user has seen the first credited.
    tap(find("ok", share(tirrasol::facade)));
    billing->answerAll();
    awaitCredits(2);
    EXPECT_EQ(billing->calls.filter("consume"), (QStringList{"consume tzc_90", "consume tzc_30"}));
    EXPECT_EQ(store->owned.size(), 1);
    EXPECT_EQ(store->owned.first().itemId, "gift_box");
}

TEST_F(Shop, AnswersThatOverlapKeepTheRecordInFlight) {
    // A purchase while a load is outstanding: that load's answer may predate the purchase, so one more
    // load follows, at once if that answer had nothing to consume.
    for (const bool stale : {false, true}) {
        SCOPED_TRACE(stale ? "the answer predates the purchase" : "the answer lists the purchase");
        billing->staleLoads = stale;
        sandbox.script(ADD_BALANCE, {.body = CREDITED, .hold = true});
        const qsizetype loads = billing->calls.filter("inventory").size();
        const qsizetype consumed = billing->calls.filter("consume").size();
        const qsizetype sent = credits().size();
        CoinBilling::instance().reloadInventory();
        tap(part("buy_btn"));
        billing->answer(1);  // the purchase, before the load's answer
        billing->answerAll();
        EXPECT_EQ(billing->calls.filter("inventory").size(), loads + (stale ? 2 : 1));
        EXPECT_EQ(billing->calls.filter("consume").size(), consumed + 1);
        awaitCredits(sent + 1);

        // An answer that comes while the credit is on its way does not send it twice.
        CoinBilling::instance().reloadInventory();
        billing->answerAll();
        CoinBilling::instance().reloadInventory();
        billing->answerAll();
        sandbox.release(ADD_BALANCE);
        awaitSettled();
        EXPECT_EQ(credits().size(), sent + 1);
        EXPECT_EQ(billing->calls.filter("consume").size(), consumed + 1);
        ASSERT_TRUE(support::eventually(Alert::isActive));
        tap(find("ok", share(tirrasol::facade)));
        billing->answerAll();
    }
}

TEST_F(Shop, ALoadAnsweredFromBeforeAConsumeNeverConsumesThatPurchaseAgain) {
    // A load asked while a consume is on its way may still list the purchase when it answers after it. The
    // store consumes by item, so consuming it again would take a newer purchase of the same pack, if any.
    billing->staleLoads = true;
    billing->consumesWhenAnswered = true;
    const struct {
        const char* name;
        bool boughtAgain;
        /// The store consumed, but its answer said that it failed.
        bool consumeAnswerLost;
    } cases[] = {{"bought once", false, false},
                 {"bought again meanwhile", true, false},
                 {"bought again after a lost consume answer", true, true}};
    for (const auto& [name, boughtAgain, consumeAnswerLost] : cases) {
        SCOPED_TRACE(name);
        tirrasol::facade->closeDialog();
        const qsizetype sent = credits().size();
        const qsizetype consumed = billing->calls.filter("consume").size();
        const int bought = boughtAgain ? 2 : 1;
        sandbox.script(ADD_BALANCE, {.body = CREDITED, .times = bought});
        tap(part("buy_btn"));
        billing->answer();  // the purchase, whose load is asked
        billing->answer();  // the load, which asks to consume
        CoinBilling::instance().reloadInventory();
        if (consumeAnswerLost) {
            store->owned.clear();
            billing->failNext(BillingEvent(BillingEvent::CONSUME_FAILED));
        }
        billing->answer();  // the consume, before the load asked meanwhile
        if (!consumeAnswerLost)
            awaitSettled();
        if (boughtAgain) {
            tirrasol::facade->closeDialog();
            tap(part("buy_btn"));
            billing->answer(1);  // the second purchase, while the old load is still outstanding
        }
        billing->answerAll();
        awaitCredits(sent + bought);
        awaitSettled();

        QStringList orders;
        for (const SeenRequest& request : credits().mid(sent))
            orders << detailsOf(request)["orderId"].toText();
        EXPECT_EQ(orders.size(), bought) << orders.join(", ");
        EXPECT_EQ(QSet<QString>(orders.begin(), orders.end()).size(), bought) << orders.join(", ");
        EXPECT_EQ(billing->calls.filter("consume").size(), consumed + bought);
        EXPECT_TRUE(store->owned.isEmpty());
        EXPECT_EQ(alertText(), trans(LangObjNew::and_chargeform_consume_succeded));
    }
}

TEST_F(Shop, AConsumedPurchaseThatTheStoreStillListsIsNotConsumedAgainEvenAfterARestart) {
    sandbox.script(ADD_BALANCE, {.body = CREDITED});
    tap(part("buy_btn"));
    billing->answerAll();
    awaitCredits(1);
    awaitSettled();
    const Purchase first = ScriptedBilling::purchaseOf("tzc_30", store->orders);

    // A store that answers from an old state lists it still, in this run and in the next.
    for (const bool restarted : {false, true}) {
        store->owned = {first};
        if (restarted)
            restart();
        else
            open();
        EXPECT_EQ(billing->calls.filter("consume").size(), restarted ? 0 : 1) << restarted;
        EXPECT_EQ(credits().size(), 1) << restarted;
    }
    // Once it no longer lists the purchase, nothing of it is kept.
    store->owned.clear();
    open();
    EXPECT_FALSE(PendingCredits::isConsumed(first.purchaseToken));
    EXPECT_EQ(credits().size(), 1);
}

TEST_F(Shop, APurchaseWhoseConsumedMarkCannotBeSavedIsNotConsumedAgainInThisRun) {
    billing->staleLoads = true;
    billing->consumesWhenAnswered = true;
    sandbox.script(ADD_BALANCE, {.body = CREDITED});
    tap(part("buy_btn"));
    billing->answer();  // the purchase, whose load is asked
    billing->answer();  // the load, which keeps the record and asks to consume
    CoinBilling::instance().reloadInventory();
    {
        // A full disk: the store's file can still be read, with the record but no mark, and not written.
        const DiskFull full;
        billing->answer();  // the consume, before the load asked meanwhile
    }
    awaitCredits(1);
    awaitSettled();
    billing->answerAll();  // the load, which lists the purchase still
    EXPECT_EQ(billing->calls.filter("consume").size(), 1);
    EXPECT_EQ(credits().size(), 1);
}

TEST_F(Shop, AnEmptyInventoryAfterAPurchaseConsumesNothing) {
    tap(part("buy_btn"));
    billing->failNext(BillingEvent(BillingEvent::PURCHASE_SUCCEEDED));
    store->owned.clear();
    billing->answerAll();
    EXPECT_TRUE(billing->calls.filter("consume").isEmpty());
    EXPECT_TRUE(PendingCredits::of(USER).isEmpty());
}

/// Buying, with the program ended after `answered` of the store's answers (purchase, inventory, consume)
/// and the web service's reply lost, then opening the shop in a new run.
TEST_F(Shop, TheNextVisitCreditsExactlyOnceWhereverTheChainBroke) {
    for (int answered = 0; answered <= 3; ++answered) {
        // Exactly one scripted reply for each request of this round: one left over would answer the next
        // round's first request in place of the reply meant for it.
        const bool replyHeld = answered == 3;
        sandbox.script(ADD_BALANCE, {.body = CREDITED, .hold = replyHeld});
        const qsizetype before = credits().size();
        tap(part("buy_btn"));
        for (int i = 0; i < answered; ++i)
            billing->answer();
        if (replyHeld) {
            awaitCredits(before + 1);
            // The reply is held, so the program ends with the record still waiting for an answer.
            EXPECT_EQ(PendingCredits::of(USER).size(), 1);
            sandbox.script(ADD_BALANCE, {.body = REPEATED});
        }

        restart();
        awaitCredits(before + (replyHeld ? 2 : 1));
        awaitSettled();
        sandbox.release(ADD_BALANCE);
        tirrasol::facade->closeDialog();

        // Every request was for the one purchase, and a further visit sends none.
        const QList<SeenRequest> sent = credits().mid(before);
        for (const SeenRequest& request : sent)
            EXPECT_EQ(detailsOf(request)["orderId"].toText(), detailsOf(sent.first())["orderId"].toText());
        open();
        EXPECT_EQ(credits().size(), before + sent.size()) << answered;
        EXPECT_TRUE(store->owned.isEmpty()) << answered;
    }
}

TEST_F(Shop, ALostCreditReplyIsSentAgainAfterTheNextInventory) {
    sandbox.script(ADD_BALANCE, {.status = 200, .drop = support::Drop::AfterHandling});
    tap(part("buy_btn"));
    billing->answerAll();
    awaitCredits(1);
    ASSERT_TRUE(support::eventually([this] { return sandbox.requests(ADD_BALANCE).size() >= 1; }));
    ASSERT_TRUE(support::eventually([] { return Logger::buffer().contains("Add-balance failure"); }));
    EXPECT_EQ(PendingCredits::of(USER).size(), 1);

    const qsizetype lost = credits().size();
    sandbox.script(ADD_BALANCE, {.body = REPEATED});
    open();
    awaitCredits(lost + 1);
    awaitSettled();
    EXPECT_EQ(detailsOf(credits().last())["orderId"].toText(),
              detailsOf(credits().first())["orderId"].toText());
}

TEST_F(Shop, AFailedPurchaseShowsTheTextOfItsCodeOrNothing) {
    const struct {
        int code;
        const QString* text;
    } cases[] = {{-1005, &LangObjNew::and_appbilling_canceltransaction},
                 {7, &LangObjNew::and_appbilling_alreadyowned},
                 {5, nullptr},
                 {6, nullptr},
                 {1, nullptr}};
    for (const auto& [code, text] : cases) {
        tirrasol::facade->closeDialog();
        tap(part("buy_btn"));
        store->owned.clear();
        BillingEvent failed(BillingEvent::PURCHASE_FAILED);
        failed.errorCode = code;
        billing->failNext(failed);
        billing->answerAll();
        EXPECT_EQ(Alert::isActive(), text != nullptr) << code;
        if (text) {
            EXPECT_EQ(alertText(), trans(*text)) << code;
        }
        EXPECT_TRUE(billing->calls.filter("consume").isEmpty()) << code;
    }
}

TEST_F(Shop, AFailedInventoryOrConsumeAlertsAndTheNextInventoryTakesThePurchaseUp) {
    for (const char* failing : {BillingEvent::INVENTORY_FAILED, BillingEvent::CONSUME_FAILED}) {
        tirrasol::facade->closeDialog();
        const bool inventory = failing == BillingEvent::INVENTORY_FAILED;
        sandbox.script(ADD_BALANCE, {.body = CREDITED});
        const qsizetype before = credits().size();
        const qsizetype consumed = billing->calls.filter("consume").size();
        tap(part("buy_btn"));
        billing->answer();  // the purchase
        if (!inventory)
            billing->answer();  // the inventory, which asks to consume
        // Still owned at the store, whichever step failed.
        const QList<Purchase> owned =
            store->owned.isEmpty() ? QList<Purchase>{ScriptedBilling::purchaseOf("tzc_30", store->orders)}
                                   : store->owned;
        store->owned = owned;
        billing->failNext(BillingEvent(failing));
        billing->answer();
        ASSERT_TRUE(Alert::isActive()) << failing;
        EXPECT_EQ(alertText(), trans(inventory ? LangObjNew::and_chargeform_loadinventory_failed
                                               : LangObjNew::and_chargeform_consume_failed));
        EXPECT_EQ(credits().size(), before) << failing;

        // The next trigger loads again, and the purchase is consumed and credited once.
        const qsizetype loads = billing->calls.filter("inventory").size();
        CoinBilling::instance().reloadInventory();
        billing->answerAll();
        EXPECT_EQ(billing->calls.filter("inventory").size(), loads + 1) << failing;
        EXPECT_EQ(billing->calls.filter("consume").size(), consumed + (inventory ? 1 : 2)) << failing;
        awaitCredits(before + 1);
        awaitSettled();
        EXPECT_TRUE(store->owned.isEmpty()) << failing;
    }
}

TEST_F(Shop, AConsumeAnswerForAnotherItemLetsTheNextInventoryConsumeAgain) {
    for (const QString other : {"tzc_30", ""}) {
        const Purchase bought = ScriptedBilling::purchaseOf("tzc_90", ++store->orders);
        store->owned = {bought};
        sandbox.script(ADD_BALANCE, {.body = CREDITED});
        const qsizetype before = credits().size();
        CoinBilling::instance().reloadInventory();
        billing->answer();  // the inventory, which asks to consume
        store->owned = {bought};
        BillingEvent stray(BillingEvent::CONSUME_SUCCEEDED);
        stray.itemId = other;
        billing->failNext(stray);
        billing->answer();

        CoinBilling::instance().reloadInventory();
        billing->answerAll();
        awaitCredits(before + 1);
        awaitSettled();
        EXPECT_EQ(detailsOf(credits().last())["orderId"].toText(), bought.orderId) << other;
        EXPECT_TRUE(store->owned.isEmpty()) << other;
        tirrasol::facade->closeDialog();
    }
}

TEST_F(Shop, APurchaseWhoseRecordCannotBeSavedStaysOwnedUntilItCan) {
    // A folder where the record's file belongs makes every write of it fail.
    const QString file = Files::storagePath("pending_credits");
    ASSERT_TRUE(QDir().mkpath(file + "/blocked"));
    tap(part("buy_btn"));
    billing->answerAll();
    EXPECT_TRUE(billing->calls.filter("consume").isEmpty());
    EXPECT_EQ(store->owned.size(), 1);
    ASSERT_TRUE(Alert::isActive());
    EXPECT_EQ(alertText(), trans(LangObjNew::and_chargeform_consume_failed));
    EXPECT_TRUE(PendingCredits::of(USER).isEmpty());

    tirrasol::facade->closeDialog();
    ASSERT_TRUE(QDir(file).removeRecursively());
    sandbox.script(ADD_BALANCE, {.body = CREDITED});
    CoinBilling::instance().reloadInventory();
    billing->answerAll();
    awaitCredits(1);
    awaitSettled();
    EXPECT_TRUE(store->owned.isEmpty());
}

TEST_F(Shop, ACreditGoesToTheUserWhoBoughtEvenIfAnotherSignedInMeanwhile) {
    sandbox.script(ADD_BALANCE, {.body = CREDITED});
    tap(part("buy_btn"));
    billing->answer();  // the purchase
    billing->answer();  // the inventory, which asks to consume
    AppConfig::site_session_id = "6";
    billing->answer();  // the consume
    awaitCredits(1);
    EXPECT_EQ(credits().first().parameters["userid"], USER);
    AppConfig::site_session_id = USER;
    awaitSettled();
}

TEST_F(Shop, OnlyTheRecordsOfTheUserSignedInAreSentAgain) {
    const Value mine = CoinBilling::creditRecord(ScriptedBilling::purchaseOf("tzc_90", 21));
    const Value theirs = CoinBilling::creditRecord(ScriptedBilling::purchaseOf("tzc_300", 22));
    PendingCredits::keep(mine, USER);
    PendingCredits::keep(theirs, "6");
    sandbox.script(ADD_BALANCE, {.body = CREDITED, .times = 2});
    open();
    awaitCredits(1);
    awaitSettled();
    ASSERT_EQ(credits().size(), 1);
    EXPECT_EQ(detailsOf(credits().first())["orderId"].toText(), "order-21");
    EXPECT_EQ(PendingCredits::of("6").size(), 1);
}

/// The id that signs its user in, and that no other stored text holds by chance.
constexpr auto BUYER = "buyer-70412";

TEST_F(Shop, WhileACreditWaitsNoStoredFileHoldsTheIdOfItsBuyer) {
    AppConfig::site_session_id = BUYER;
    sandbox.script(ADD_BALANCE, {.body = CREDITED, .hold = true});
    tap(part("buy_btn"));
    billing->answer();  // the purchase
    billing->answer();  // the inventory, which keeps the record and asks to consume
    ASSERT_EQ(PendingCredits::of(BUYER).size(), 1);
    EXPECT_EQ(storedFilesHolding(BUYER), QStringList()) << "with the record kept";

    billing->answer();  // the consume, which marks the purchase and sends its credit
    awaitCredits(1);
    EXPECT_EQ(credits().first().parameters["userid"], BUYER);
    EXPECT_EQ(storedFilesHolding(BUYER), QStringList()) << "with the purchase marked consumed";
    EXPECT_EQ(PendingCredits::of(BUYER).size(), 1);
    EXPECT_TRUE(PendingCredits::of(USER).isEmpty());

    sandbox.release(ADD_BALANCE);
    ASSERT_TRUE(support::eventually([] { return PendingCredits::of(BUYER).isEmpty(); }));
}

/// A file of an older client kept the buyer's id itself beside each record.
TEST_F(Shop, AnOlderFileIsCreditedToItsBuyerAndLosesTheIdAtItsFirstReading) {
    for (const bool buyerSignedIn : {true, false}) {
        SCOPED_TRACE(buyerSignedIn ? "the buyer signed in" : "another signed in first");
        const Purchase purchase = ScriptedBilling::purchaseOf("tzc_90", 31 + buyerSignedIn);
        const auto file = MSharedObject::getLocal("pending_credits");
        file->data.set(purchase.purchaseToken,
                       Value::record({{"userid", BUYER}, {"record", CoinBilling::creditRecord(purchase)}}));
        ASSERT_TRUE(file->flush());
        ASSERT_EQ(storedFilesHolding(BUYER), QStringList{"pending_credits"});

        const qsizetype before = credits().size();
        sandbox.script(ADD_BALANCE, {.body = CREDITED, .hold = true});
        AppConfig::site_session_id = buyerSignedIn ? BUYER : "6";
        open();
        EXPECT_EQ(storedFilesHolding(BUYER), QStringList());
        if (!buyerSignedIn) {
            EXPECT_EQ(credits().size(), before);
            AppConfig::site_session_id = BUYER;
            open();
        }
        awaitCredits(before + 1);
        sandbox.release(ADD_BALANCE);
        ASSERT_TRUE(support::eventually([] { return PendingCredits::of(BUYER).isEmpty(); }));
        ASSERT_EQ(credits().size(), before + 1);
        EXPECT_EQ(credits().last().parameters["userid"], BUYER);
        EXPECT_EQ(detailsOf(credits().last())["orderId"].toText(), purchase.orderId);
        tirrasol::facade->closeDialog();
    }
}

TEST_F(Shop, ACreditAfterTheShopWasLeftStillStoresTheNewBalance) {
    constexpr auto BALANCE = "/mobile-api/balance";
    // The panels of the fixture's shop and of this one both ask.
    sandbox.script(BALANCE, {.body = R"({"error":{"code":0},"balance":1})", .times = 2});
    open();
    ASSERT_TRUE(support::eventually([] { return AppConfig::balance == 1; }));

    sandbox.script(ADD_BALANCE, {.body = CREDITED, .hold = true});
    tap(part("buy_btn"));
    billing->answerAll();
    awaitCredits(1);
    tap(part("cancel_btn"));
    const Weak<PanelView> panel = view->panelView;
    view.reset();
    // The slide out ends, and the shop with it.
    for (int frame = 0; frame < 120 && !panel.expired(); ++frame)
        frames();
    ASSERT_TRUE(panel.expired());

    const qsizetype asked = sandbox.requests(BALANCE).size();
    sandbox.script(BALANCE, {.body = R"({"error":{"code":0},"balance":31})"});
    sandbox.release(ADD_BALANCE);
    ASSERT_TRUE(support::eventually([] { return AppConfig::balance == 31; }));
    EXPECT_EQ(sandbox.requests(BALANCE).size(), asked + 1);
}

TEST_F(Shop, ADeviceWithoutBillingAnswersNotSupportedLater) {
    Billing::install(make<Billing>());
    bool answered = false;
    Billing::current().on(BillingEvent::NOT_SUPPORTED, view.get(), [&answered] { answered = true; });
    Billing::current().start("key");
    EXPECT_FALSE(answered);
    EXPECT_TRUE(support::eventually([&] { return answered; }));
}

TEST_F(Shop, ThePurchaseListCreditsTheChosenRowAndNothingWhenClosed) {
    const Value record = CoinBilling::creditRecord(ScriptedBilling::purchaseOf("tzc_300", 9));
    for (const bool choose : {false, true}) {
        const auto dialog =
            stage->add<UIListDialog>("list_dialog", "alertback_mc", QList<Value>{record}, itemList());
        view->listenTo(dialog);
        frames();
        const auto button = find("consume_btn", dialog);
        ASSERT_TRUE(button);
        EXPECT_EQ(as<TextField>(find("tf", dialog))->text(), "300 Tirrasol Coins (TZC)");
        tap(choose ? button : find("close_btn", dialog));
        EXPECT_EQ(billing->calls.filter("consume").size(), choose ? 1 : 0) << choose;
        stage->removeChild(dialog);
    }
    EXPECT_EQ(PendingCredits::of(USER).size(), 1);
}

}  // namespace
}  // namespace screens
