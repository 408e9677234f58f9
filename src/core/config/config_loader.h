// Reads the game-info document: who is online, the newest version, and the rooms open to this user.
// It also holds the shared styles of dialogs.
#pragma once

#include "core/prelude.h"
#include "platform/base/value.h"
#include "platform/events/event_dispatcher.h"
#include "ui/buttons/ui_button_options.h"
#include "ui/dialog/options.h"

namespace core {

class ConfigLoader {
public:
    /// Sends `Event::COMPLETE` once the fields are filled, or `Event::IO_ERROR`. A document that cannot be
    /// read sends nothing; the log says why.
    static EventDispatcher& dispatcher;

    /// The men and women online: in the whole game, and in each category's rooms of the user's age group.
    static inline uint gamem = 0, gamew = 0;
    static inline uint kiss_gamem = 0, kiss_gamew = 0;
    static inline uint selvarin_gamem = 0, selvarin_gamew = 0;
    /// The room records of the chosen type and the user's age group, by `room_num`; absent before a load.
    static Value selvarinRoomList;
    static inline int totalRooms = 0;
    static QString serverVersion;  ///< The newest version of the client.
    static inline double price = 0;

    /// Fetches the document, in place of any request still under way. The room type and the age group count
    /// as they are when it arrives.
    static void init(const QString& url);
    /// Filters the document last fetched again; fetches it when there is none.
    static void callFilter(const QString& url);
    /// The number of the listed room with this id; -1 when there is none.
    static int searchRoomNumber(uint room_id);

    // The styles of dialogs. Each is one record that all callers share: `clone` it to change it. Its font
    // is that of the current language.
    static Ptr<UIFontOptions> getFontOptions();
    /// For the rows of list dialogs.
    static Ptr<UIFontOptions> getDialogFontOptions();
    static Ptr<UILabelOptions> getLabelOptions();
    static Ptr<UIButtonV2Options> getButtonOptions();
    /// Every call rewrites the two flags of the one record.
    static Ptr<UIPopupOptions> getPopupOptions(bool center = false, bool modal = false);
    static Ptr<UIAlertOptions> getAlertOptions();
    static Ptr<UIConfirmOptions> getConfirmOptions();
    /// Always in the first font.
    static Ptr<UIButtonOptions> getInteractiveButtonOptions();
};

}  // namespace core
