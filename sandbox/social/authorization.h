// The sign-in page of a network that follows OAuth 2.0 (RFC 6749): a GET shows the consent page, and the
// user's choice, posted back, sends the browser to the registered redirect page with the network's answer.
#pragma once

#include <functional>
#include <optional>

#include "social/network.h"
#include "social/people.h"

namespace sandbox {

/// Why a request cannot go on: the OAuth error code and its description.
struct OAuthError {
    std::string code;
    std::string description;
};

struct Authorization {
    std::string network;       ///< Its name, lettered on its pages.
    std::string path;          ///< Of the page, on the network's host.
    std::string clientId;      ///< The application's, the only one that the network knows.
    std::string redirect;      ///< The one address that the application registered.
    std::string responseType;  ///< "token": the answer goes in the fragment; "code": in the query.
    /// What the application is to see, from the request's fields.
    std::function<std::string(const Fields&)> reach;
    /// A further check of the request's fields, such as its scope.
    std::function<std::optional<OAuthError>(const Fields&)> check = [](const Fields&) {
        return std::nullopt;
    };
    /// The answer to a consent: a token or a code for the person chosen.
    std::function<Pairs(const Person&, const Fields&)> allow;
    Pairs deny;  ///< The answer to a refusal.
};

void addAuthorization(Router& router, Authorization authorization);

}  // namespace sandbox
