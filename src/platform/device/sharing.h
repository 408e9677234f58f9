// The system's social-sharing extension: sign-in with a social network and posts through the system's own
// sheets.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/base/value.h"
#include "platform/events/event.h"
#include "platform/events/event_dispatcher.h"

namespace platform {

/// Every answer of the extension. Which members count depends on the type.
class SharingEvent : public Event {
public:
    static constexpr auto LOGGED_IN = "sharingLoggedIn";
    static constexpr auto LOGGED_OUT = "sharingLoggedOut";
    static constexpr auto LOGIN_CANCELLED = "sharingLoginCancelled";
    static constexpr auto LOGIN_FAILED = "sharingLoginFailed";
    static constexpr auto DIALOG_FINISHED = "sharingDialogFinished";
    static constexpr auto DIALOG_CANCELLED = "sharingDialogCancelled";
    static constexpr auto DIALOG_FAILED = "sharingDialogFailed";
    static constexpr auto REQUEST_FAILED = "sharingRequestFailed";
    /// The raw answer to a profile request.
    static constexpr auto GRAPH_RESPONSE = "sharingGraphResponse";

    explicit SharingEvent(std::string_view type, QString graphPath = {}, Value people = {})
        : Event(type), graphPath(std::move(graphPath)), people(std::move(people)) {}

    /// Of a graph response: the path asked for, such as "me", and the list of the people it returned, each
    /// a record of their properties.
    const QString graphPath;
    const Value people;
};

/// As it stands, this is a device without the extension, as every desktop is: it answers "not supported"
/// and does nothing. A port derives from it. Answers are dispatched later, on the event thread.
class Sharing : public EventDispatcher {
public:
    static Sharing& current() { return *installed(); }
    static void install(Ptr<Sharing> sharing) { installed() = std::move(sharing); }

    virtual bool isSupported() const { return false; }
    virtual bool offersFacebook() const { return false; }
    virtual void initFacebook(const QString& /*applicationId*/) {}
    virtual bool isFacebookAuthenticated() const { return false; }
    /// Answers LOGGED_IN, LOGIN_CANCELLED or LOGIN_FAILED.
    virtual void logInToFacebook(const QStringList& /*permissions*/) {}
    /// Asks for the profile at `graphPath` with these fields; answers GRAPH_RESPONSE or REQUEST_FAILED.
    virtual void requestFacebookProfile(const QString& /*graphPath*/, const QStringList& /*fields*/) {}

private:
    static Ptr<Sharing>& installed() {
        static Ptr<Sharing> sharing = make<Sharing>();
        return sharing;
    }
};

}  // namespace platform
