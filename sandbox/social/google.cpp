// Google: sign-in by OAuth 2.0's implicit grant, and the userinfo call of its OAuth API. An unknown token
// gets HTTP 401, as there.

#include <algorithm>
#include <set>

#include "encoding.h"
#include "http/json.h"
#include "social/authorization.h"
#include "social/issued.h"

namespace sandbox {
namespace {

struct GoogleGrant {
    std::string person;
    bool email = false;
    bool profile = false;
};

using GoogleTokens = Issued<GoogleGrant>;

std::string googleIdOf(const Person& person) {
    return "10457219830145000000" + person.number;
}

std::set<std::string> scopesOf(const Fields& fields) {
    std::set<std::string> scopes;
    const std::string text = fieldOf(fields, "scope");
    for (std::string_view rest = text; !rest.empty();) {
        if (const std::string_view scope = takeUntil(rest, " "); !scope.empty())
            scopes.emplace(scope);
    }
    return scopes;
}

class GoogleScopes {
public:
    /// The long names of the scopes are addresses on the APIs host.
    explicit GoogleScopes(const std::string& host)
        : email_{"email", "https://" + host + "/auth/userinfo.email"},
          profile_{"profile", "https://" + host + "/auth/userinfo.profile"} {}

    std::optional<OAuthError> check(const Fields& fields) const {
        const std::set<std::string> scopes = scopesOf(fields);
        if (scopes.empty())
            return OAuthError{"invalid_request", "Missing required parameter: scope"};
        for (const std::string& scope : scopes) {
            if (!email_.contains(scope) && !profile_.contains(scope) && scope != "openid")
                return OAuthError{"invalid_scope", "Some requested scopes were invalid: " + scope};
        }
        return std::nullopt;
    }

    GoogleGrant grant(const Person& person, const Fields& fields) const {
        const std::set<std::string> scopes = scopesOf(fields);
        const auto asks = [&](const std::set<std::string>& names) {
            return std::ranges::any_of(names, [&](const std::string& name) { return scopes.contains(name); });
        };
        return {person.number, asks(email_), asks(profile_)};
    }

    std::string reach(const Fields& fields) const {
        const GoogleGrant asked = grant(Person(), fields);
        if (asked.email && asked.profile)
            return "your name and email address";
        return asked.email ? "your email address" : "your name";
    }

private:
    std::set<std::string> email_;
    std::set<std::string> profile_;
};

Reply unauthorized(const std::string& message) {
    Reply reply = jsonReply({{"error",
                              {{"errors", Json::array({{{"domain", "global"},
                                                        {"reason", "authError"},
                                                        {"message", message},
                                                        {"locationType", "header"},
                                                        {"location", "Authorization"}}})},
                               {"code", 401},
                               {"message", message}}}});
    reply.status = 401;
    reply.headers.emplace_back("WWW-Authenticate", "Bearer error=\"invalid_token\"");
    return reply;
}

/// The token of the query, or of an "Authorization: Bearer" header.
std::string tokenOf(const Request& request) {
    std::string token = fieldOf(request.parameters(), "access_token");
    const std::string header = request.header("authorization");
    if (token.empty() && header.starts_with("Bearer "))
        token = header.substr(7);
    return token;
}

Reply userinfo(const GoogleTokens& tokens, const Request& request) {
    const std::string token = tokenOf(request);
    if (token.empty())
        return unauthorized("Login Required");
    const std::optional<GoogleGrant> grant = tokens.find(token);
    if (!grant)
        return unauthorized("Invalid Credentials");
    const Person person = personNumbered(grant->person).value();
    Json user = {{"id", googleIdOf(person)}};
    if (grant->email)
        user.update({{"email", person.email}, {"verified_email", true}});
    if (grant->profile)
        user.update({{"name", person.fullName()},
                     {"given_name", person.firstName},
                     {"family_name", person.lastName},
                     {"locale", "en"}});
    return jsonReply(user);
}

}  // namespace

void addGoogle(Network& network) {
    const auto tokens = std::make_shared<GoogleTokens>();
    const auto scopes = std::make_shared<const GoogleScopes>(network.host);
    addAuthorization(
        network.router,
        {.network = "Google",
         .path = "/o/oauth2/auth",
         .clientId = network.applications.googleId,
         .redirect = network.redirectPage(),
         .responseType = "token",
         .reach = std::bind_front(&GoogleScopes::reach, scopes),
         .check = std::bind_front(&GoogleScopes::check, scopes),
         .allow = [tokens, scopes](const Person& person, const Fields& fields) -> Pairs {
             return {{"access_token", tokens->add(scopes->grant(person, fields))},
                     {"token_type", "Bearer"},
                     {"expires_in", "3599"},
                     {"scope", fieldOf(fields, "scope")}};
         },
         .deny = {{"error", "access_denied"}, {"error_description", "The user did not allow access"}}});
    network.router.get("/oauth2/v1/userinfo",
                       [tokens](const Request& request) { return userinfo(*tokens, request); });
}

}  // namespace sandbox
