// The player search: who of the players in the www folder sits in which room of the game-info document.
// Their streams are on the media server.

#include <locale>

#include "endpoints/game_info.h"

namespace sandbox {
namespace {

constexpr const char* playersPath = "files/players.json";
constexpr int kissRoomType = 1;

const Fields sexByGenderFilter = {{"1", "male"}, {"2", "female"}};

/// UTF-8 text in the small letters of any alphabet; nothing when it is no UTF-8.
std::optional<std::wstring> smallLetters(const std::string& text) {
    static const std::locale unicode("C.UTF-8");
    std::wstring letters(text.size(), L'\0');
    std::mbstate_t state{};
    const char* read = nullptr;
    wchar_t* written = nullptr;
    const auto result = std::use_facet<std::codecvt<wchar_t, char, std::mbstate_t>>(unicode).in(
        state, text.data(), text.data() + text.size(), read, letters.data(), letters.data() + letters.size(),
        written);
    if (result != std::codecvt_base::ok || !std::mbsinit(&state))
        return std::nullopt;
    letters.resize(written - letters.data());
    for (wchar_t& letter : letters)
        letter = std::tolower(letter, unicode);
    return letters;
}

bool hasNick(const Json& player, const std::string& part) {
    const std::optional<std::wstring> wanted = smallLetters(part);
    return wanted && smallLetters(player.at("name")).value().find(*wanted) != std::wstring::npos;
}

bool hasGender(const Json& player, const std::string& filter) {
    const auto wanted = sexByGenderFilter.find(filter);
    return wanted == sexByGenderFilter.end() || player.at("sex") == wanted->second;
}

Json playerRecord(const Json& player, const Json& room, const std::string& mediaServer) {
    const std::string kind = room.at("type") == kissRoomType ? "Kiss " : "Photo kiss ";
    Json record = {{"room_name", kind + room.at("room_num").dump()}, {"server_ip", mediaServer}};
    for (const char* field : {"name", "age", "city", "sex", "id_room", "vc_id"})
        record[field] = player.at(field);
    return record;
}

Reply searchPlayers(const Site& site, const Request& request) {
    Fields fields = request.parameters();
    if (fields["action"] != "filter")
        return notFound();

    Json rooms = gameInfo(site, request)["rooms"];
    const std::string mediaServer = site.media.address();
    const Json players = Json::parse(readFile(site.www / playersPath).value_or("{}"));
    Json users = Json::object();
    for (const auto& [id, player] : players.items()) {
        const Json& room = rooms[player.at("id_room").dump()];
        // As in the room list, nobody sees into the rooms of another age group.
        const bool visible = room.is_object() && room.at("age_group").dump() == fields["age"];
        if (visible && hasGender(player, fields["filters[gender]"]) &&
            hasNick(player, fields["filters[nick]"]))
            users[id] = playerRecord(player, room, mediaServer);
    }
    return jsonReply({{"result", true}, {"users", users}});
}

}  // namespace

void addPlayerSearch(Site& site) {
    site.router.post("/ajax/common/?mod=Prying", std::bind_front(searchPlayers, std::cref(site)));
}

}  // namespace sandbox
