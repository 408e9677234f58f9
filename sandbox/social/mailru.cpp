// MailRu: sign-in by OAuth 2.0's implicit grant, and its REST API on https, whose calls are signed with MD5
// and the application's secret. The API answers its faults with HTTP 400 and an "error" record; a call over
// plain http is one, since its token and signature have already been seen by whoever listened.

#include <algorithm>

#include "encoding.h"
#include "http/json.h"
#include "social/authorization.h"
#include "social/issued.h"

namespace sandbox {
namespace {

using MailruTokens = Issued<std::string>;  ///< The number of the person who signed in.

std::string mailruIdOf(const Person& person) {
    return "154107731911726359" + person.number;
}

/// "DD.MM.YYYY"
std::string birthdayOf(const Person& person) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", person.bornDay, person.bornMonth, person.bornYear);
    return text;
}

Json mailruUser(const Person& person) {
    Json user = {
        {"uid", mailruIdOf(person)},
        {"first_name", person.firstName},
        {"last_name", person.lastName},
        {"nick", person.screenName},
        {"email", person.email},
        {"sex", person.woman ? 1 : 0},
        {"birthday", birthdayOf(person)},
        {"age", person.age()},
        {"has_pic", 0},
        {"app_installed", 1},
    };
    if (person.cityId != 0)
        user["location"] = {{"country", {{"name", "Russia"}, {"id", "24"}}},
                            {"city", {{"name", person.cityName}, {"id", std::to_string(person.cityId)}}}};
    return user;
}

Reply mailruError(int code, const std::string& message) {
    Reply reply = jsonReply({{"error", {{"error_code", code}, {"error_msg", message}}}});
    reply.status = 400;
    return reply;
}

/// Server-to-server calls (secure=1) sign every field but "sig", sorted by name, with the secret at the end.
std::string mailruSignature(const Fields& fields, const std::string& secret) {
    std::string text;
    for (const auto& [name, value] : fields) {
        if (name != "sig")
            text += name + "=" + value;
    }
    return md5(text + secret);
}

class MailruApi {
public:
    MailruApi(const Applications& applications, std::shared_ptr<MailruTokens> tokens)
        : applications_(applications), tokens_(std::move(tokens)) {}

    Reply answer(const Request& request) const {
        if (!request.encrypted)
            return mailruError(100, "The API is served over https only");
        const Fields fields = request.parameters();
        if (fieldOf(fields, "app_id") != applications_.mailruId)
            return mailruError(101, "Application lookup failed");
        if (fieldOf(fields, "secure") != "1" ||
            fieldOf(fields, "sig") != mailruSignature(fields, applications_.mailruSecret))
            return mailruError(104, "Invalid signature");
        const std::optional<std::string> signedIn = tokens_->find(fieldOf(fields, "session_key"));
        if (!signedIn)
            return mailruError(102, "User authorization failed: invalid session key");
        if (fieldOf(fields, "method") != "users.getInfo")
            return mailruError(3, "Unknown method called");
        return usersGetInfo(*signedIn, fieldOf(fields, "uids"));
    }

private:
    static Reply usersGetInfo(const std::string& signedIn, const std::string& uids) {
        Json users = Json::array();
        for (const Person& person : people()) {
            const bool asked = uids.empty()
                                   ? person.number == signedIn
                                   : ("," + uids + ",").find("," + mailruIdOf(person) + ",") != uids.npos;
            if (asked)
                users.push_back(mailruUser(person));
        }
        return jsonReply(users);
    }

    const Applications& applications_;
    std::shared_ptr<MailruTokens> tokens_;
};

}  // namespace

void addMailru(Network& network) {
    const auto tokens = std::make_shared<MailruTokens>();
    addAuthorization(
        network.router,
        {.network = "MailRu",
         .path = "/oauth/authorize",
         .clientId = network.applications.mailruId,
         .redirect = network.redirectPage(),
         .responseType = "token",
         .reach = [](const Fields&) { return "your name, sex, birth date, city and email address"; },
         .allow = [tokens](const Person& person, const Fields&) -> Pairs {
             return {{"access_token", tokens->add(person.number)},
                     {"token_type", "bearer"},
                     {"expires_in", "86400"},
                     {"refresh_token", randomCode(32)},
                     {"x_mailru_vid", mailruIdOf(person)}};
         },
         .deny = {{"error", "access_denied"}, {"error_description", "The user denied access"}}});

    const auto api = std::make_shared<const MailruApi>(network.applications, tokens);
    network.router.get("/platform/api", std::bind_front(&MailruApi::answer, api));
    network.router.post("/platform/api", std::bind_front(&MailruApi::answer, api));
}

}  // namespace sandbox
