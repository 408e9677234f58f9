#include "social/authorization.h"

#include "social/pages.h"

namespace sandbox {
namespace {

/// The fields that the consent page adds to those of the request.
const std::string choiceFields[] = {"person", "decision"};

class AuthorizationPage {
public:
    explicit AuthorizationPage(Authorization rules) : rules_(std::move(rules)) {}

    Reply show(const Request& request) const {
        const Fields fields = request.parameters();
        if (auto refusal = refuse(fields))
            return std::move(*refusal);
        Fields carried = fields;
        for (const std::string& name : choiceFields)
            carried.erase(name);
        return consentPage({.network = rules_.network,
                            .action = rules_.path,
                            .carried = std::move(carried),
                            .reach = rules_.reach(fields)});
    }

    Reply decide(const Request& request) const {
        const Fields fields = request.parameters();
        if (auto refusal = refuse(fields))
            return std::move(*refusal);
        const std::string decision = fieldOf(fields, "decision");
        const std::optional<Person> person = personNumbered(fieldOf(fields, "person"));
        if (decision == "allow" && person)
            return answer(fields, rules_.allow(*person, fields));
        if (decision == "deny")
            return answer(fields, rules_.deny);
        return refusalPage(rules_.network, "Please choose a person and press Allow or Deny.");
    }

private:
    /// What the network says instead of asking the user, when it does not go on with the request. An
    /// application or an address that it cannot trust gets a page of its own: sending the user on to such an
    /// address could hand a stranger the answer.
    std::optional<Reply> refuse(const Fields& fields) const {
        if (fieldOf(fields, "client_id") != rules_.clientId)
            return refusalPage(rules_.network, "This application is not known here (client_id).");
        if (fieldOf(fields, "redirect_uri") != rules_.redirect)
            return refusalPage(rules_.network,
                               "The address to return to is not the one that the application registered.");
        if (fieldOf(fields, "response_type") != rules_.responseType)
            return sendBack(fields, {"unsupported_response_type",
                                     "Use response_type=" + rules_.responseType + " with this application."});
        if (const std::optional<OAuthError> error = rules_.check(fields))
            return sendBack(fields, *error);
        return std::nullopt;
    }

    Reply sendBack(const Fields& fields, const OAuthError& error) const {
        return answer(fields, {{"error", error.code}, {"error_description", error.description}});
    }

    Reply answer(const Fields& fields, Pairs pairs) const {
        if (fields.contains("state"))
            pairs.emplace_back("state", fields.at("state"));
        const char* mark = rules_.responseType == "token" ? "#" : "?";
        return redirectTo(rules_.redirect + mark + formText(pairs));
    }

    Authorization rules_;
};

}  // namespace

void addAuthorization(Router& router, Authorization authorization) {
    const std::string path = authorization.path;
    const auto page = std::make_shared<const AuthorizationPage>(std::move(authorization));
    router.get(path, std::bind_front(&AuthorizationPage::show, page));
    router.post(path, std::bind_front(&AuthorizationPage::decide, page));
}

}  // namespace sandbox
