// The game-info document: the one in the www folder, with this server's address in every room.

#include "endpoints/game_info.h"

namespace sandbox {
namespace {

constexpr const char* documentPath = "files/game_info.v2.json";
constexpr int httpsPort = 443;

int portOf(const std::string& host) {
    const std::size_t colon = host.rfind(':');
    // "localhost:8443" gives 8443; a host without a colon gives 443.
    return colon == host.npos ? httpsPort : std::stoi(host.substr(colon + 1));
}

}  // namespace

Json gameInfo(const Site& site, const Request& request) {
    // Read anew for each request, so an edited document is served without a restart.
    const std::optional<std::string> text = readFile(site.www / documentPath);
    if (!text)
        return nullptr;
    const std::string host = request.header("host");
    Json document = Json::parse(*text);
    // The rooms are changed in place. In a document without "rooms" the lookup adds a null, over
    // which the loop runs zero times.
    for (Json& room : document["rooms"]) {
        // The address comes from the request, so each client is sent to the host name it asked
        // for.
        room["ip_vs"] = host + "/live";
        room["port_ms"] = portOf(host);
        room["bottle_path"] = request.origin() + room.value("bottle_path", "");
    }
    return document;
}

void addGameInfo(Site& site) {
    site.router.get(std::string("/") + documentPath, [&site](const Request& request) {
        const Json document = gameInfo(site, request);
        return document.is_null() ? notFound() : jsonReply(document);
    });
}

}  // namespace sandbox
