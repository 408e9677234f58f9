// VK: sign-in by OAuth 2.0's implicit grant, and its API methods users.get and places.getCityById. The API
// answers its faults with HTTP 200 and an "error" record. VK's sign-in host also holds the redirect page.

#include <algorithm>

#include "encoding.h"
#include "http/json.h"
#include "social/authorization.h"
#include "social/issued.h"
#include "social/pages.h"

namespace sandbox {
namespace {

/// The permission to see the user's email address, one bit of the scope.
constexpr long emailPermission = 1L << 22;
constexpr int moscowTimezone = 3;

struct VkGrant {
    std::string person;
    long scope = 0;
};

using VkTokens = Issued<VkGrant>;

std::string vkIdOf(const Person& person) {
    return "58312000" + person.number;
}

std::optional<Person> personOfVkId(const std::string& id) {
    const auto found = std::ranges::find_if(
        people(), [&](const Person& each) { return vkIdOf(each) == id || each.screenName == id; });
    return found == people().end() ? std::nullopt : std::optional(*found);
}

long scopeOf(const Fields& fields) {
    try {
        return std::stol(fieldOf(fields, "scope"));
    } catch (const std::exception&) {
        return 0;
    }
}

Reply vkError(const Request& request, int code, const std::string& message) {
    const Fields fields = request.parameters();
    Json parameters = Json::array();
    parameters.push_back({{"key", "method"}, {"value", request.path.substr(request.path.rfind('/') + 1)}});
    parameters.push_back({{"key", "oauth"}, {"value", "1"}});
    if (fields.contains("v"))
        parameters.push_back({{"key", "v"}, {"value", fields.at("v")}});
    return jsonReply(
        {{"error", {{"error_code", code}, {"error_msg", message}, {"request_params", parameters}}}});
}

/// The fields that users.get gives whether asked for or not, and those that "fields" may ask for.
Json vkUser(const Person& person, const Fields& fields) {
    Json user = {
        {"id", std::stoll(vkIdOf(person))}, {"first_name", person.firstName}, {"last_name", person.lastName}};
    const std::string asked = "," + fieldOf(fields, "fields") + ",";
    const auto add = [&](const char* name, Json value) {
        if (asked.find(std::string(",") + name + ",") != asked.npos)
            user[name] = std::move(value);
    };
    add("nickname", "");
    add("screen_name", person.screenName);
    add("sex", person.woman ? 1 : 2);
    add("bdate", std::to_string(person.bornDay) + "." + std::to_string(person.bornMonth) + "." +
                     std::to_string(person.bornYear));
    add("timezone", moscowTimezone);
    if (person.cityId != 0)
        add("city", {{"id", person.cityId}, {"title", person.cityName}});
    return user;
}

std::vector<std::string> commaList(const std::string& text) {
    std::vector<std::string> items;
    for (std::string_view rest = text; !rest.empty();) {
        if (const std::string_view item = takeUntil(rest, ","); !item.empty())
            items.emplace_back(item);
    }
    return items;
}

class VkApi {
public:
    explicit VkApi(std::shared_ptr<VkTokens> tokens) : tokens_(std::move(tokens)) {}

    Reply usersGet(const Request& request) const {
        return call(request, [&](const VkGrant& grant, const Fields& fields) -> Reply {
            std::vector<std::string> ids = commaList(fieldOf(fields, "user_ids"));
            if (ids.empty())
                ids = commaList(fieldOf(fields, "uids"));
            Json users = Json::array();
            if (ids.empty())
                users.push_back(vkUser(personNumbered(grant.person).value(), fields));
            for (const std::string& id : ids) {
                const std::optional<Person> person = personOfVkId(id);
                if (!person)
                    return vkError(request, 113, "Invalid user id");
                users.push_back(vkUser(*person, fields));
            }
            return jsonReply({{"response", users}});
        });
    }

    Reply citiesById(const Request& request) const {
        return call(request, [&](const VkGrant&, const Fields& fields) {
            Json cities = Json::array();
            for (const std::string& id :
                 commaList(fieldOf(fields, "cids") + "," + fieldOf(fields, "city_ids"))) {
                const auto found = std::ranges::find_if(
                    people(), [&](const Person& person) { return std::to_string(person.cityId) == id; });
                if (found != people().end() && found->cityId != 0)
                    cities.push_back({{"id", found->cityId}, {"name", found->cityName}});
            }
            return jsonReply({{"response", cities}});
        });
    }

    Reply unknownMethod(const Request& request) const { return vkError(request, 3, "Unknown method passed"); }

private:
    /// Runs `method` for a request with a known token and an API version.
    template <class Method>
    Reply call(const Request& request, Method method) const {
        const Fields fields = request.parameters();
        const std::optional<VkGrant> grant = tokens_->find(fieldOf(fields, "access_token"));
        if (!grant)
            return vkError(request, 5, "User authorization failed: invalid access_token (4).");
        if (fieldOf(fields, "v").empty())
            return vkError(request, 8, "Invalid request: v (version) is required");
        return method(*grant, fields);
    }

    std::shared_ptr<VkTokens> tokens_;
};

}  // namespace

void addVk(Network& network) {
    const auto tokens = std::make_shared<VkTokens>();
    addAuthorization(network.router,
                     {.network = "VK",
                      .path = "/authorize",
                      .clientId = network.applications.vkId,
                      .redirect = network.redirectPage(),
                      .responseType = "token",
                      .reach =
                          [](const Fields& fields) {
                              return std::string("your name, sex, birth date and city") +
                                     (scopeOf(fields) & emailPermission ? ", and your email address" : "");
                          },
                      .allow =
                          [tokens](const Person& person, const Fields& fields) {
                              const long scope = scopeOf(fields);
                              Pairs answer = {{"access_token", tokens->add({person.number, scope})},
                                              {"expires_in", "86400"},
                                              {"user_id", vkIdOf(person)}};
                              if (scope & emailPermission)
                                  answer.emplace_back("email", person.email);
                              return answer;
                          },
                      .deny = {{"error", "access_denied"},
                               {"error_reason", "user_denied"},
                               {"error_description", "User denied your request"}}});

    const auto api = std::make_shared<const VkApi>(tokens);
    for (const auto& [path, method] : {std::pair{"/method/users.get", &VkApi::usersGet},
                                       {"/method/places.getCityById", &VkApi::citiesById},
                                       {"/method/*", &VkApi::unknownMethod}}) {
        network.router.get(path, std::bind_front(method, api));
        network.router.post(path, std::bind_front(method, api));
    }

    // Every network sends the user back here.
    network.router.get("/blank.html", [](const Request&) { return redirectPage(); });
}

}  // namespace sandbox
