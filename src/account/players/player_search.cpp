#include "account/players/player_search.h"

#include "core/config/app_config.h"
#include "core/settings.h"
#include "platform/base/json.h"

namespace account {

HttpRequest playerSearchRequest(const PlayerFilter& filter) {
    Value fields = Value::record({{"age", AppConfig::selectedAgeGroup},
                                  {"action", "filter"},
                                  {"platform", AppConfig::SITE_TYPE_SITE},
                                  {"app", "tirrasol"},
                                  {"filters[room]", 1},
                                  {"filters[limit]", 0},
                                  {"id_user", AppConfig::user_id}});
    if (filter.localized)
        fields.set("lang", AppConfig::lang);
    if (!filter.nick.isEmpty())
        fields.set("filters[nick]", filter.nick);
    if (filter.gender != 0)
        fields.set("filters[gender]", filter.gender);
    return HttpRequest::post("https://" + settings().videoHost + "/ajax/common/?mod=Prying", fields);
}

std::optional<QList<Value>> playersOf(const QByteArray& reply) {
    const std::optional<Value> json = parseJson(reply);
    if (!json)
        return std::nullopt;
    QList<Value> players;
    if (!(*json)["result"].isTruthy())
        return players;
    for (auto [id, player] : (*json)["users"].fields()) {
        player.set("id", id);
        players.append(player);
    }
    return players;
}

QString snapshotUrl(const QString& id) {
    constexpr int GROUP = 3;
    if (id.isEmpty() || !std::ranges::all_of(id, [](QChar sign) { return sign >= '0' && sign <= '9'; }))
        return {};
    const QString digits = id.rightJustified((id.size() + GROUP - 1) / GROUP * GROUP, '0');
    QStringList groups;
    for (qsizetype start = 0; start < digits.size(); start += GROUP)
        groups.append(digits.mid(start, GROUP));
    return "http://" + settings().contentHost + "/tirrasol/video/snapshot/" + groups.join('/') + ".jpg";
}

}  // namespace account
