// The translation service: whole language files and single messages, both from www/lang.

#include <nlohmann/json.hpp>

#include "endpoints/endpoints.h"

namespace sandbox {
namespace {

/// Answered as the download that it is, with its date and its "not modified".
Reply languageFile(const Site& site, Request request) {
    const std::string code = request.parameters()["lang"];
    if (code.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != code.npos)
        return notFound();
    request.path = "/lang/" + code + ".json";
    return site.router.answer(request);
}

/// A text without a translation is its own answer.
Reply singleMessage(const Site& site, const Request& request) {
    const Reply file = languageFile(site, {.method = "GET", .query = request.query});
    if (file.status != 200)
        return file;
    const std::string text = request.parameters()["msg"];
    const nlohmann::json answer = {{"msg", nlohmann::json::parse(file.body).at("msgs").value(text, text)}};
    return {.type = "application/json", .body = answer.dump()};
}

}  // namespace

void addTranslator(Site& site) {
    site.router.get("/translator/get-translate-for-categories",
                    std::bind_front(languageFile, std::cref(site)));
    site.router.get("/translator/index", std::bind_front(singleMessage, std::cref(site)));
}

}  // namespace sandbox
