// The vocabulary of the one event channel between a room and its host.
#pragma once

#include <QString>

namespace screens {

/// Of these names the hosts act on only a few; the rest are for the rooms among their own parts.
struct AppEvents {
    // Declared with `constexpr auto`, these names are plain `const char*` pointers. Comparing two
    // of them with `==` compares addresses, which need not agree for equal texts; compare through
    // a QString, which looks at the characters. This name also begins with the whole of the next
    // one, so match entire strings and not beginnings.
    static constexpr auto GAME_EVENT_CHANGE_ROOM_CLICK = "gameEventChangeRoomClick";
    static constexpr auto GAME_EVENT_CHANGE_ROOM = "gameEventChangeRoom";
    static constexpr auto GAME_EVENT_WRONG_POSITION_SORT = "gameEventWrongPositionSort";
    // Distinct from `GAME_EVENT_PRIVATEDIALOG_CLOSE` further down: the two strings differ, so a
    // listener for one does not receive the other.
    static constexpr auto GAME_EVENT_PRIVATE_CLOSE = "gameEventPrivateClose";
    static constexpr auto GAME_EVENT_PRIVATE_OPEN = "gameEventPrivateOpen";
    /// The type of every event that a room dispatches. All other names are values of its `message.type`.
    static constexpr auto GAME_EVENT = "gameEvent";
    // The event type "gameEvent" is itself the beginning of nearly all the message names. A test
    // for that beginning therefore says nothing about which message has come. This name is
    // likewise the start of the one after it.
    static constexpr auto GAME_EVENT_ENTER_GAME = "gameEventEnterGame";
    static constexpr auto GAME_EVENT_ENTER_GAME_PREPARE = "gameEventEnterGamePrepare";
    // The value is spelled with a single "p", as the name is. Code that writes the string out,
    // instead of using the constant, has to spell it the same way or the comparison fails.
    static constexpr auto GAME_EVENT_BOTTLE_STOPED = "gameEventBottleStoped";
    static constexpr auto GAME_EVENT_BUTTON_TOUCHED = "gameEventButtonTouched";
    static constexpr auto GAME_EVENT_BUTTON_PUSHED = "gameEventButtonPushed";
    static constexpr auto GAME_EVENT_CHOOSED_TASK = "gameEventChoosedTask";
    static constexpr auto GAME_EVENT_EXIT = "gameEventExit";
    static constexpr auto GAME_EVENT_CHAT_SEND = "gameEventChatSend";
    static constexpr auto GAME_EVENT_KISS_CHOICE = "gameEventKissChoice";
    static constexpr auto GAME_EVENT_VOTE_CHOICE = "gameEventVoteChoice";
    static constexpr auto GAME_EVENT_MIC_ON = "gameEventMicOn";
    static constexpr auto GAME_EVENT_MIC_OFF = "gameEventMicOff";
    static constexpr auto GAME_EVENT_SHOW_COMPLAINT_NOTICE = "gameEventShowComplaintNotice";
    static constexpr auto GAME_EVENT_SEND_COMPLAINT = "gameEventSendComplaint";
    static constexpr auto GAME_EVENT_SOCIAL_SHOW = "gameEventSocialShow";
    // Four further names begin like this one: for agreeing and paying, answering, cancelling the
    // wait and prolonging. A fifth, ending in "InviteInviteme", contains this value whole, as the
    // answer does, so only a full comparison tells the invitation from them.
    static constexpr auto GAME_EVENT_PRIVATEROOM_INVITE = "gameEventPrivateroomInvite";
    static constexpr auto GAME_EVENT_PRIVATEDIALOG_CLOSE = "gameEventPrivatedialogClose";
    static constexpr auto GAME_EVENT_CHECK_BALANCE = "gameEventCheckBalance";
    static constexpr auto GAME_EVENT_ADD_BALANCE = "gameEventAddBalance";
    static constexpr auto GAME_EVENT_PRIVATEROOM_AGREE_INVITE_AND_PAY =
        "gameEventPrivateroomAgreeInviteAndPay";
    static constexpr auto GAME_EVENT_PRIVATEROOM_INVITE_ANSWER = "gameEventPrivateroomInviteAnswer";
    static constexpr auto GAME_EVENT_PRIVATEROOM_CANCEL_WAIT = "gameEventPrivateroomCancelWait";
    static constexpr auto GAME_EVENT_ENTER_PRIVATE_ROOM = "gameEventEnterPrivateRoom";
    // The public and the private form are separate messages. Neither string contains the other,
    // and a handler that should react to both has to name both.
    static constexpr auto GAME_EVENT_LEAVE_ROOM = "gameEventLeaveRoom";
    static constexpr auto GAME_EVENT_LEAVE_PRIVATE_ROOM = "gameEventLeavePrivateRoom";
    static constexpr auto GAME_EVENT_PRIVATEROOM_PROLONG = "gameEventPrivateroomProlong";
    static constexpr auto GAME_EVENT_PRIVATEROOM_INVITE_INVITEME = "gameEventPrivateroomInviteInviteme";
    static constexpr auto GAME_EVENT_GIFT_MENU = "gameEventGiftMenu";
    // One of three values without the "gameEvent" beginning; the others are `THROW_OUT_SELECT` and
    // `GAME_EVENT_SET_VIP`. Filtering messages by that beginning would drop all three.
    static constexpr auto GIFT_SEND_SELECT = "giftSendSelect";
    static constexpr auto GAME_EVENT_GIFT_SEND = "gameEventGiftSend";
    static constexpr auto GAME_EVENT_FB_PAYMENT = "gameEventFbPayment";
    static constexpr auto GAME_EVENT_NUDE_ROOM_PAY_AGREE = "gameEventNudeRoomPayAgree";
    static constexpr auto GAME_EVENT_NUDE_ROOM_PROLONG = "gameEventNudeRoomProlong";
    static constexpr auto GAME_EVENT_SUNDREL = "gameEventSundrel";
    static constexpr auto GAME_EVENT_SUNDREL_INSTALL = "gameEventSundrelInstall";
    static constexpr auto GAME_EVENT_THROW_OUT_MENU = "gameEventThrowOutMenu";
    // Sits between a menu name and an action name, as `GIFT_SEND_SELECT` does. The three strings
    // differ, so opening the menu, selecting and acting can be told apart by type alone.
    static constexpr auto THROW_OUT_SELECT = "throwOutSelect";
    static constexpr auto GAME_EVENT_THROW_OUT = "gameEventThrowOut";
    static constexpr auto GAME_EVENT_SHOW_MODER_MENU = "gameEventShowModerMenu";
    static constexpr auto GAME_EVENT_MODER_BAN = "gameEventModerBan";
    static constexpr auto GAME_EVENT_SHOW_BANNED = "gameEventShowBanned";
    static constexpr auto GAME_EVENT_SPY_MENU = "gameEventSpyMenu";
    static constexpr auto GAME_EVENT_SPY_PAY = "gameEventSpyPay";
    static constexpr auto GAME_EVENT_SHOW_INFO = "gameEventShowInfo";
    static constexpr auto GAME_EVENT_GUN_SHOW_STORE = "gameEventGunShowStore";
    static constexpr auto GAME_EVENT_GUN_ARSENAL_ORDER = "gameEventGunArsenalOrder";
    static constexpr auto GAME_EVENT_GUN_AIM = "gameEventGunAim";
    static constexpr auto GAME_EVENT_GUN_SHOT = "gameEventGunShot";
    static constexpr auto GAME_EVENT_GUN_ARSENAL_PAY = "gameEventGunArsenalPay";
    static constexpr auto GAME_EVENT_ATTENTION_MENU = "gameEventAttentionMenu";
    static constexpr auto GAME_EVENT_ATTENTION_SEND = "gameEventAttentionSend";
    static constexpr auto GAME_EVENT_ATTENTION_PAY = "gameEventAttentionPay";
    static constexpr auto GAME_EVENT_BANNER_OPEN = "gameEventBannerOpen";
    static constexpr auto GAME_EVENT_INVITE_FRIENDS = "gameEventInviteFriends";
    static constexpr auto GAME_EVENT_SEND_ANSWER = "gameEventSendAnswer";
    static constexpr auto GAME_EVENT_TIME_OVER = "gameEventTimeOver";
    static constexpr auto GAME_EVENT_BALLAST = "gameEventBallast";
    static constexpr auto GAME_EVENT_SHOW_STORE_QUERY = "gameEventShowStoreQuery";
    static constexpr auto GAME_EVENT_FIGHT_INVITE = "gameEventFightInvite";
    // The letters of "Anwser" are in this order in both the name and the value, unlike in
    // `GAME_EVENT_SEND_ANSWER` and `GAME_EVENT_PRIVATEROOM_INVITE_ANSWER`. Changing the value
    // alone would part it from any code that holds the string as text.
    static constexpr auto GAME_EVENT_FIGHT_INVITE_ANWSER = "gameEventFightInviteAnwser";
    static constexpr auto GAME_EVENT_FIGHT_INVITE_SEND = "gameEventFightInviteSend";
    static constexpr auto GAME_EVENT_FIGHT_CLOSE_DIALOG = "gameEventFightCloseDialog";
    // Not the general `GAME_EVENT_SHOW_MESSAGE` at the end of the list:
    // "gameEventFightShowMessage" and "gameEventShowMessage" never compare equal.
    static constexpr auto GAME_EVENT_FIGHT_SHOW_MESSAGE = "gameEventFightShowMessage";
    static constexpr auto GAME_EVENT_FIGHT_WATCH = "gameEventFightWatch";
    static constexpr auto GAME_EVENT_SOUND_USERS_VOLUME = "gameEventSoundUsersVolume";
    static constexpr auto GAME_EVENT_BREAK_KISS = "gameEventBreakKiss";
    static constexpr auto GAME_EVENT_SHOW_FIGHT_QUERY = "gameEventShowFightQuery";
    static constexpr auto GAME_EVENT_BELT_USER = "gameEventBeltUser";
    static constexpr auto GAME_EVENT_SERVICE_PAID = "gameEventServicePaid";
    static constexpr auto GAME_EVENT_SHOW_ORDER_VIP = "gameEventShowOrderVip";
    static constexpr auto GAME_EVENT_SHOW_WHO_WHERE = "gameEventShowWhoWhere";
    static constexpr auto GAME_EVENT_NEED_VIP = "gameEventNeedVip";
    // The value does not follow from the name: a log or a comparison shows "setVipStatus". Search
    // for the string as well as the constant when tracing this message.
    static constexpr auto GAME_EVENT_SET_VIP = "setVipStatus";
    // The value has a "Show" that the name lacks. Deriving the string from the constant's name
    // would give "gameEventVipOwned", which matches nothing here.
    static constexpr auto GAME_EVENT_VIP_OWNED = "gameEventShowVipOwned";
    static constexpr auto GAME_EVENT_TRANSLATION_CHANGE = "gameEventTranslationChange";
    static constexpr auto GAME_EVENT_VIP_USER = "gameEventVipUser";
    static constexpr auto GAME_EVENT_CALL_EXTERNAL_FUNCTION = "gameEventCallExternalFunction";
    static constexpr auto GAME_EVENT_EMOTIONS_SEND = "gameEventEmotionsSend";
    static constexpr auto GAME_EVENT_IDEAL_CHOICE = "gameEventIdealChoice";
    static constexpr auto GAME_EVENT_GUN_DAMAGE = "gameEventGunDamage";
    // The value has a capital "S" inside "SnapShot", where the name has a single word. QString
    // compares with case by default, so "gameEventMakeSnapshot" would not match.
    static constexpr auto GAME_EVENT_MAKE_SNAPSHOT = "gameEventMakeSnapShot";
    static constexpr auto GAME_EVENT_IMMUNITY_USER = "gameEventImmunityUser";
    // One of three names about the same subject, with `GAME_EVENT_SHOW_WHO_WHERE` and
    // `GAME_EVENT_SHOW_ORDER_WHO_WHERE`. Each has its own string, so handling one leaves the other
    // two unhandled.
    static constexpr auto GAME_EVENT_CHECK_WHO_WHERE = "gameEventCheckWhoWhere";
    static constexpr auto GAME_EVENT_SHOW_ORDER_WHO_WHERE = "gameEventShowOrderWhoWhere";
    static constexpr auto GAME_EVENT_MODER_PIN = "gameEventModerPin";
    static constexpr auto GAME_EVENT_SHOW_ARMORY = "gameEventShowArmory";
    static constexpr auto GAME_EVENT_SHOW_MESSAGE = "gameEventShowMessage";
    /// The game screen compares with what this holds when the message arrives.
    static inline QString GAME_EVENT_SHOW_ALERT = "gameEventShowAlert";
};

}  // namespace screens
