// Twitter: sign-in by OAuth 1.0a, each request signed with HMAC-SHA1 and checked here as RFC 5849 says: a
// request token, the user's consent, the exchange for an access token, and account/verify_credentials.
// Faults come as there: HTTP 401 (403 for a callback that is not registered, the https redirect page being
// the only one) and {"errors": [...]}.

#include <charconv>
#include <chrono>
#include <cstdlib>

#include "encoding.h"
#include "http/json.h"
#include "social/issued.h"
#include "social/oauth1.h"
#include "social/pages.h"
#include "social/people.h"

namespace sandbox {
namespace {

// Applies in both directions: a stamp 300 seconds early or late still passes, one 301 seconds off
// is refused.
constexpr std::int64_t timestampSlack = 300;  ///< Seconds that a client's clock may be off.
constexpr const char* expiredToken = "This page is no longer valid: the sign-in has expired or was used.";

// A sign-in between its first request and the exchange. requestToken fills in secret and callback,
// decide adds person and verifier, and accessToken uses the whole up.
struct RequestToken {
    std::string secret;
    std::string callback;
    std::string person;  ///< Who allowed it; empty until then.
    std::string verifier;
};

struct AccessToken {
    std::string secret;
    std::string person;
};

// The values go out as they are in the "code" member of an error, so changing a number changes
// what the client sees.
enum TwitterCode {
    CouldNotAuthenticate = 32,
    InvalidToken = 89,
    TimestampOutOfBounds = 135,
    CallbackNotApproved = 415,
};

/// Larger than a double holds exactly, as the network's own ids are.
std::string twitterIdOf(const Person& person) {
    // Eighteen digits and a number of one digit make nineteen, which fits a signed 64-bit integer.
    // A number of two digits would make twenty, and std::stoll in twitterUser would throw.
    return "146012345678901230" + person.number;
}

// "errors" is an array holding a single object, and the status is set afterwards because jsonReply
// is given only the content.
Reply twitterError(int status, TwitterCode code, const std::string& message) {
    Reply reply = jsonReply({{"errors", Json::array({{{"code", code}, {"message", message}}})}});
    reply.status = status;
    return reply;
}

// Successful token calls answer with form text, as in oauth_token=T&oauth_token_secret=S, in the
// order of the pairs; the faults are JSON.
Reply tokenReply(const Pairs& pairs) {
    return {.type = "text/html; charset=utf-8", .body = formText(pairs)};
}

// The id is sent twice, as a number and as a string, because a reader that turns JSON numbers into
// doubles would round the first.
Json twitterUser(const Person& person, bool withEmail) {
    Json user = {
        {"id", std::stoll(twitterIdOf(person))},
        {"id_str", twitterIdOf(person)},
        {"name", person.fullName()},
        {"screen_name", person.screenName},
        {"location", person.cityName},
        {"description", ""},
        {"url", nullptr},
        {"protected", false},
        {"followers_count", 48},
        {"friends_count", 51},
        {"created_at", "Mon Mar 04 10:12:45 +0000 2019"},
        {"verified", false},
    };
    if (withEmail)
        user["email"] = person.email;
    return user;
}

std::int64_t unixNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Runs the sign-in in the order requestToken, showConsent, decide, accessToken, verifyCredentials.
// The application calls the first and the last two with signed requests; the browser calls the two
// between, which are tied to the sign-in by the request token alone. Request tokens and access
// tokens have separate stores.
class Twitter {
public:
    explicit Twitter(const Network& network)
        : key_(network.applications.twitterKey),
          secret_(network.applications.twitterSecret),
          callback_(network.redirectPage()) {}

    Reply requestToken(const Request& request) {
        const Fields fields = oauthFields(request);
        // No token exists yet, so the signature is checked with an empty token secret.
        if (auto refusal = refuseSignature(request, fields, ""))
            return std::move(*refusal);
        const std::string callback = fieldOf(fields, "oauth_callback");
        if (callback != callback_)
            return twitterError(403, CallbackNotApproved,
                                "Callback URL not approved for this client application.");
        const std::string secret = randomCode(32);
        const std::string token = requestTokens_.add({.secret = secret, .callback = callback});
        return tokenReply(
            {{"oauth_token", token}, {"oauth_token_secret", secret}, {"oauth_callback_confirmed", "true"}});
    }

    // Only looks the token up, so the page can be loaded again without spoiling the sign-in.
    Reply showConsent(const Request& request) const {
        const std::string token = fieldOf(request.parameters(), "oauth_token");
        if (!requestTokens_.find(token))
            return refusalPage("Twitter", expiredToken);
        return consentPage({.network = "Twitter",
                            .action = "/oauth/authorize",
                            .carried = {{"oauth_token", token}},
                            .reach = "your name, screen name and location"});
    }

    Reply decide(const Request& request) {
        const Fields fields = request.parameters();
        const std::string token = fieldOf(fields, "oauth_token");
        const std::optional<RequestToken> asked = requestTokens_.find(token);
        const std::optional<Person> person = personNumbered(fieldOf(fields, "person"));
        const std::string decision = fieldOf(fields, "decision");
        if (!asked)
            return refusalPage("Twitter", expiredToken);
        if (decision == "deny") {
            // A refusal uses up the request token, so it can be neither allowed nor exchanged
            // afterwards. `asked` is a copy, so its callback can still be read.
            requestTokens_.take(token);
            return redirectTo(asked->callback + "?" + formText({{"denied", token}}));
        }
        // An unknown person or any other decision changes nothing: the token stays, and the form
        // can be sent again.
        if (decision != "allow" || !person)
            return refusalPage("Twitter", "Please choose a person and press Allow or Deny.");
        const std::string verifier = randomCode(32);
        // The token is updated rather than taken, because accessToken still needs its secret,
        // person and verifier.
        requestTokens_.update(token, [&](RequestToken& stored) {
            stored.person = person->number;
            stored.verifier = verifier;
        });
        // The verifier comes last: the client takes all that follows its name.
        return redirectTo(asked->callback + "?" +
                          formText({{"oauth_token", token}, {"oauth_verifier", verifier}}));
    }

    // The token is looked up before the signature is checked, since its secret is part of the
    // signing key. A call refused for its signature or verifier leaves the token in place for
    // another try.
    Reply accessToken(const Request& request) {
        const Fields fields = oauthFields(request);
        const std::string token = fieldOf(fields, "oauth_token");
        const std::optional<RequestToken> asked = requestTokens_.find(token);
        if (!asked)
            return twitterError(401, InvalidToken, "Invalid or expired token.");
        if (auto refusal = refuseSignature(request, fields, asked->secret))
            return std::move(*refusal);
        // The test for an empty person must stay: before the consent the stored verifier is empty
        // too, and a request without oauth_verifier would otherwise match it.
        if (asked->person.empty() || fieldOf(fields, "oauth_verifier") != asked->verifier)
            return twitterError(401, InvalidToken, "Invalid oauth_verifier parameter.");
        // Taking the token can still fail although it was found above, when another request has
        // taken it in between; only the one that gets it goes on to an access token.
        if (!requestTokens_.take(token))
            return twitterError(401, InvalidToken, "Invalid or expired token.");
        const std::string secret = randomCode(45);
        // value() does not throw here, because decide stores only the number of a person it has
        // found.
        const Person person = personNumbered(asked->person).value();
        return tokenReply({{"oauth_token", accessTokens_.add({secret, person.number})},
                           {"oauth_token_secret", secret},
                           {"user_id", twitterIdOf(person)},
                           {"screen_name", person.screenName}});
    }

    // The access token is looked up and not taken, so it serves for further calls. The email
    // address is included only when include_email is exactly "true".
    Reply verifyCredentials(const Request& request) const {
        const Fields fields = oauthFields(request);
        const std::optional<AccessToken> access = accessTokens_.find(fieldOf(fields, "oauth_token"));
        if (!access)
            return twitterError(401, InvalidToken, "Invalid or expired token.");
        if (auto refusal = refuseSignature(request, fields, access->secret))
            return std::move(*refusal);
        return jsonReply(
            twitterUser(personNumbered(access->person).value(), fieldOf(fields, "include_email") == "true"));
    }

private:
    /// The decoded parameters of the request, wherever it put them.
    static Fields oauthFields(const Request& request) {
        Fields fields;
        // A repeated name keeps its last value here. That is enough for reading single fields, but
        // not for signing, so refuseSignature calls signedParameters again.
        for (auto& [name, value] : signedParameters(request))
            fields.insert_or_assign(name, std::move(value));
        // signedParameters leaves the signature out, so it is put back for the comparison in
        // refuseSignature.
        fields["oauth_signature"] = oauthSignature(request);
        return fields;
    }

    // A signature in the Authorization header wins over one in the request's other parameters.
    static std::string oauthSignature(const Request& request) {
        for (const auto& [name, value] : authorizationFields(request)) {
            if (name == "oauth_signature")
                return value;
        }
        return fieldOf(request.parameters(), "oauth_signature");
    }

    /// Why a request is not what the application would have signed with its key and `tokenSecret`; nothing
    /// when it is. The network's API speaks https only, so the base address is an https one.
    std::optional<Reply> refuseSignature(const Request& request, const Fields& fields,
                                         const std::string& tokenSecret) const {
        // The version may be left out, but when it is given it must be "1.0".
        const std::string version = fieldOf(fields, "oauth_version");
        if (fieldOf(fields, "oauth_consumer_key") != key_ ||
            fieldOf(fields, "oauth_signature_method") != "HMAC-SHA1" ||
            !(version.empty() || version == "1.0") || fieldOf(fields, "oauth_nonce").empty())
            return twitterError(401, CouldNotAuthenticate, "Could not authenticate you.");
        std::int64_t timestamp = 0;
        const std::string stamp = fieldOf(fields, "oauth_timestamp");
        const auto [end, error] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), timestamp);
        // Comparing `end` refuses a stamp with anything after its digits, such as "1700000000x",
        // and the error code refuses an empty one or one too large for 64 bits.
        if (error != std::errc() || end != stamp.data() + stamp.size() ||
            std::abs(timestamp - unixNow()) > timestampSlack)
            return twitterError(401, TimestampOutOfBounds, "Timestamp out of bounds.");
        // The host comes from the Host header, so the client must sign the same host it sends,
        // including any port other than 443.
        const std::string base =
            signatureBaseString(request.method, baseAddress("https", request.header("host"), request.path),
                                signedParameters(request));
        if (fieldOf(fields, "oauth_signature") != hmacSha1Signature(base, secret_, tokenSecret))
            return twitterError(401, CouldNotAuthenticate, "Could not authenticate you.");
        return std::nullopt;
    }

    std::string key_;
    std::string secret_;
    std::string callback_;
    Issued<RequestToken> requestTokens_;
    Issued<AccessToken> accessTokens_;
};

}  // namespace

// One Twitter object is shared by the handlers, which keep it alive and see the same tokens. The
// signed calls accept GET and POST; at /oauth/authorize the method decides, with GET showing the
// page and POST carrying the answer.
void addTwitter(Network& network) {
    const auto twitter = std::make_shared<Twitter>(network);
    for (const auto add : {&Router::get, &Router::post}) {
        (network.router.*add)("/oauth/request_token", std::bind_front(&Twitter::requestToken, twitter));
        (network.router.*add)("/oauth/access_token", std::bind_front(&Twitter::accessToken, twitter));
        (network.router.*add)("/1.1/account/verify_credentials.json",
                              std::bind_front(&Twitter::verifyCredentials, twitter));
    }
    network.router.get("/oauth/authorize", std::bind_front(&Twitter::showConsent, twitter));
    network.router.post("/oauth/authorize", std::bind_front(&Twitter::decide, twitter));
}

}  // namespace sandbox
