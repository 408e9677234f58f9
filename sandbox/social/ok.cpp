// OK: sign-in by OAuth 2.0's authorisation-code grant, the exchange of the code for a token with the
// application's secret, and the REST call users.getCurrentUser, signed with MD5 of the token and the secret.
// Its faults come with HTTP 200: {"error", "error_description"} from the exchange, {"error_code",
// "error_msg"} from the REST calls. A REST call that does not ask for JSON gets XML, as there.

#include <algorithm>

#include "encoding.h"
#include "http/json.h"
#include "social/authorization.h"
#include "social/issued.h"

namespace sandbox {
namespace {

// What the user consented to, kept first under a code and then, copied whole by exchange, under
// the access token. `person` is a Person::number, which rest looks up again.
struct OkGrant {
    std::string person;
    bool email = false;    ///< Whether the scope held GET_EMAIL.
    std::string redirect;  ///< Of the code: the exchange must name it again.
};

std::string okIdOf(const Person& person) {
    return "57200000000" + person.number;
}

// Semicolons are put around the scope so that only a whole entry matches: "A;GET_EMAIL" becomes
// ";A;GET_EMAIL;" and is found, while "GET_EMAIL_X" is not.
bool asksForEmail(const Fields& fields) {
    return (";" + fieldOf(fields, "scope") + ";").find(";GET_EMAIL;") != std::string::npos;
}

Json okUser(const Person& person, bool withEmail) {
    char birthday[16];
    std::snprintf(birthday, sizeof birthday, "%04d-%02d-%02d", person.bornYear, person.bornMonth,
                  person.bornDay);
    Json user = {
        {"uid", okIdOf(person)},
        {"birthday", birthday},
        {"age", person.age()},
        {"first_name", person.firstName},
        {"last_name", person.lastName},
        {"name", person.fullName()},
        {"gender", person.woman ? "female" : "male"},
        {"locale", "ru"},
        {"has_email", true},
        {"online", "mobile"},
    };
    if (withEmail)
        user["email"] = person.email;
    // A cityId of 0 means that no city was given; location is then left out altogether rather than
    // sent empty.
    if (person.cityId != 0)
        user["location"] = {{"city", person.cityName},
                            {"country", "RUSSIAN_FEDERATION"},
                            {"countryCode", "RU"},
                            {"countryName", "Russia"}};
    return user;
}

// Meant for text between tags: quotes stay as they are, so the result does not suit an attribute
// value. Each character is looked at once, so the ampersand of a replacement is not escaped again.
std::string xmlEscaped(const std::string& text) {
    std::string xml;
    for (const char letter : text)
        xml += letter == '&'   ? "&amp;"
               : letter == '<' ? "&lt;"
               : letter == '>' ? "&gt;"
                               : std::string(1, letter);
    return xml;
}

// Calls itself for each member of an object, so that nested JSON becomes nested elements, as with
// city inside location. Member names go in unescaped and must be valid element names. An array
// would not be split up but written as its JSON text.
std::string toXml(const std::string& name, const Json& value) {
    std::string inner;
    if (value.is_object()) {
        for (const auto& member : value.items())
            inner += toXml(member.key(), member.value());
    } else {
        // dump would put quotes around a string, so strings are taken out raw; other values keep
        // their JSON spelling, such as true, 34 or null.
        inner = xmlEscaped(value.is_string() ? value.get<std::string>() : value.dump());
    }
    return "<" + name + ">" + inner + "</" + name + ">";
}

/// In JSON when the call asks for it, else in XML under `root`.
Reply okReply(const Fields& fields, const std::string& root, const Json& content) {
    if (lowerCase(fieldOf(fields, "format")) == "json")
        return jsonReply(content);
    return {.type = "application/xml; charset=utf-8",
            .body = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>" + toXml(root, content)};
}

// Goes through okReply, so a fault comes in the format that the call asked for. In XML the null
// error_data becomes the text "null".
Reply okError(const Fields& fields, int code, const std::string& message) {
    return okReply(fields, "error_response",
                   {{"error_code", code}, {"error_data", nullptr}, {"error_msg", message}});
}

Reply exchangeError(const std::string& error, const std::string& description) {
    return jsonReply({{"error", error}, {"error_description", description}});
}

// Carries a sign-in through three calls: grantCode issues a code, exchange swaps it for a token,
// and rest answers calls that bear the token. Codes and tokens lie in separate stores, so that one
// is not found where the other is expected.
class OkApi {
public:
    explicit OkApi(const Applications& applications) : applications_(applications) {}

    // The redirect_uri is stored with the code because exchange compares it later.
    // permissions_granted repeats the scope as it was sent, and is absent when there was none.
    Pairs grantCode(const Person& person, const Fields& fields) {
        Pairs answer = {
            {"code", codes_.add({person.number, asksForEmail(fields), fieldOf(fields, "redirect_uri")})}};
        if (fields.contains("scope"))
            answer.emplace_back("permissions_granted", fields.at("scope"));
        return answer;
    }

    Reply exchange(const Request& request) {
        const Fields fields = request.parameters();
        // The checks of the client and the grant type come before the code is taken, so a call
        // refused by them leaves the code usable.
        if (fieldOf(fields, "client_id") != applications_.okId ||
            fieldOf(fields, "client_secret") != applications_.okSecret)
            return exchangeError("invalid_client", "Bad client id or secret");
        if (fieldOf(fields, "grant_type") != "authorization_code")
            return exchangeError("unsupported_grant_type", "Only authorization_code is supported");
        // A code serves once, even when the exchange then fails.
        const std::optional<OkGrant> grant = codes_.take(fieldOf(fields, "code"));
        if (!grant)
            return exchangeError("invalid_grant", "Expired code");
        // The texts must be equal character for character; even an added slash at the end is a
        // mismatch.
        if (fieldOf(fields, "redirect_uri") != grant->redirect)
            return exchangeError("invalid_grant", "Redirect uri does not match the one of the code");
        return jsonReply({{"access_token", tokens_.add(*grant)},
                          {"token_type", "session"},
                          {"refresh_token", randomCode(32)},
                          {"expires_in", "1800"}});
    }

    // The order of the checks matters: signature reads the token with at(), which throws when the
    // field is missing, so the test for an empty token must come first. The token is looked up,
    // not taken, so a call does not use it up.
    Reply rest(const Request& request) const {
        const Fields fields = request.parameters();
        if (fieldOf(fields, "application_key") != applications_.okPublicKey)
            return okError(fields, 101, "PARAM_API_KEY : Application key is invalid");
        if (fieldOf(fields, "access_token").empty())
            return okError(fields, 100, "PARAM : Missing required parameter access_token");
        if (fieldOf(fields, "sig") != signature(fields))
            return okError(fields, 104, "PARAM_SIGNATURE : Invalid signature");
        const std::optional<OkGrant> grant = tokens_.find(fields.at("access_token"));
        if (!grant)
            return okError(fields, 102, "PARAM_SESSION_EXPIRED : Session expired");
        if (fieldOf(fields, "method") != "users.getCurrentUser")
            return okError(fields, 3, "METHOD : Method is unknown");
        // value() relies on the grant holding the number of a Person passed to grantCode; a number
        // that people() does not list would throw here.
        return okReply(fields, "users_getCurrentUser_response",
                       okUser(personNumbered(grant->person).value(), grant->email));
    }

private:
    /// Every field but the token and the signature, sorted by name, then the MD5 of the token and the secret.
    std::string signature(const Fields& fields) const {
        // Names and values are joined without separators: application_key=K and method=M give
        // "application_key=Kmethod=M", and the inner MD5 follows. Unknown fields count too, so a
        // client must sign whatever extra it sends.
        std::string text;
        for (const auto& [name, value] : fields) {
            if (name != "sig" && name != "access_token")
                text += name + "=" + value;
        }
        return md5(text + md5(fields.at("access_token") + applications_.okSecret));
    }

    // Held by reference, so the Applications object must outlive every handler that shares this
    // OkApi.
    const Applications& applications_;
    Issued<OkGrant> codes_;
    Issued<OkGrant> tokens_;
};

}  // namespace

// The handlers hold copies of one shared pointer, which keep the OkApi alive after this function
// returns and let exchange find the codes that grantCode issued.
void addOk(Network& network) {
    const auto api = std::make_shared<OkApi>(network.applications);
    addAuthorization(network.router, {.network = "OK",
                                      .path = "/oauth/authorize",
                                      .clientId = network.applications.okId,
                                      .redirect = network.redirectPage(),
                                      .responseType = "code",
                                      .reach =
                                          [](const Fields& fields) {
                                              return std::string("your name, sex, birth date and city") +
                                                     (asksForEmail(fields) ? ", and your email address" : "");
                                          },
                                      .allow = std::bind_front(&OkApi::grantCode, api),
                                      .deny = {{"error", "access_denied"}}});
    network.router.post("/oauth/token.do", std::bind_front(&OkApi::exchange, api));
    for (const auto add : {&Router::get, &Router::post})
        (network.router.*add)("/fb.do", std::bind_front(&OkApi::rest, api));
}

}  // namespace sandbox
