// What every social network's sign-in offers to the switch that starts it.
#pragma once

#include "account/prelude.h"
#include "account/social/html_wrapper.h"
#include "platform/events/event_dispatcher.h"

namespace account {

class ISocialOAuth {
public:
    virtual ~ISocialOAuth() = default;

    /// Runs the network's sign-in in `webView`; the outcome is one `OAuthEvents` from `target()`, or none
    /// when the user closes the window first.
    virtual void authorize(const Ptr<IHTMLWrapper>& webView) = 0;
    /// Sends the "success" and "fail" events.
    virtual Ptr<EventDispatcher> target() = 0;
    /// Stops listening to the window and closes it where it is still held, drops the requests under way,
    /// and forgets what the network's redirect brought.
    virtual void destroy() = 0;
};

}  // namespace account
