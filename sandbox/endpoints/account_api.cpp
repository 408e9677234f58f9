#include "endpoints/account_api.h"

#include <charconv>

#include "accounts/places.h"
#include "encoding.h"

namespace sandbox {
namespace {

const std::string cookieName = "sid";

}  // namespace

Reply apiReply(Code code, Json content) {
    content["error"] = {{"code", code}};
    return jsonReply(content);
}

bool isSigned(const Fields& fields, const std::string& keyCode) {
    std::string text;
    for (const auto& [name, value] : fields) {
        if (name != "sig")
            text += name + "=" + value;
    }
    return fields.contains("sig") && fields.at("sig") == md5(text + keyCode);
}

void postSigned(Site& site, std::string path, Reply (*endpoint)(Site&, const Fields&)) {
    site.router.post(std::move(path), [&site, endpoint](const Request& request) {
        const Fields fields = parseForm(request.body);
        if (!isSigned(fields, site.keyCode))
            return apiReply(Code::WrongSignature);
        try {
            return endpoint(site, fields);
        } catch (const Refusal& refusal) {
            return apiReply(refusal.code);
        }
    });
}

const std::string& requiredText(const Fields& fields, const std::string& name) {
    const auto found = fields.find(name);
    if (found == fields.end() || found->second.empty())
        throw Refusal{Code::BadParameter};
    return found->second;
}

std::int64_t requiredNumber(const Fields& fields, const std::string& name, std::int64_t least,
                            std::int64_t most) {
    const std::string& text = requiredText(fields, name);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size() || number < least || number > most)
        throw Refusal{Code::BadParameter};
    return number;
}

Account requiredUser(const Site& site, const Fields& fields) {
    const std::optional<Account> account = site.accounts.bySiteId(requiredText(fields, "userid"));
    if (!account)
        throw Refusal{Code::UserNotFound};
    return *account;
}

Reply signIn(Site& site, const Account& account, const std::string& lang) {
    const Json user = {
        {"userid", account.siteId},
        {"name", account.name},
        {"sex", account.sex},
        {"email", account.email},
        {"bdate", std::to_string(account.born)},
        {"age", account.age()},
        {"country_id", account.countryId},
        {"region_id", account.regionId},
        {"town_id", account.cityId},
        {"town", findCity(site.www, account.cityId, lang).value_or(City()).title},
    };
    Reply reply = apiReply(Code::Success, {{"user", user}});
    const std::string token = site.accounts.openSession(account.id);
    reply.headers.emplace_back("Set-Cookie", cookieName + "=" + token + "; Path=/; Secure; HttpOnly");
    return reply;
}

std::optional<Account> accountOfCookie(const Site& site, const Request& request) {
    std::string header = request.header("cookie");
    std::erase(header, ' ');
    for (std::string_view cookies = header; !cookies.empty();) {
        std::string_view cookie = takeUntil(cookies, ";");
        if (takeUntil(cookie, "=") == cookieName)
            return site.accounts.bySession(std::string(cookie));
    }
    return std::nullopt;
}

}  // namespace sandbox
