/*
 * Downloads the game info, keeps it parsed and derives from it the global values and the list of
 * rooms for this user. After `init`, the reply is parsed, the global values are read and the list
 * is built. `callFilter` builds the list again from the kept document, which serves a changed room
 * type or age group without another download. Listeners get `COMPLETE` when the list is ready and
 * `IO_ERROR` when the transfer fails.
 */
#include "core/config/config_loader.h"

#include <algorithm>

#include "core/config/app_config.h"
#include "core/log/logger.h"
#include "platform/base/json.h"
#include "platform/net/http.h"

namespace core {
namespace {

constexpr auto MEN = "1";
constexpr auto WOMEN = "2";

// Must stay above the definition of `ConfigLoader::dispatcher`, which dereferences it: objects in
// one file are initialized in the order of their definitions.
const Ptr<EventDispatcher> events = make<EventDispatcher>();
HttpCall request;
/// Absent until a load has completed.
Value document;

void logFault(const QString& reason) {
    Logger::ttrace("The game info could not be read: " + reason);
}

Value sortedBy(const QString& key, QList<Value> records) {
    // Keys are compared as numbers, so 2 comes before 10, which text order would reverse. Records
    // with equal keys keep their order.
    std::ranges::stable_sort(records, {}, [&](const Value& record) { return record[key].toInt64(); });
    return Value::list(records);
}

// Depends on the age group at the time of the call, so a list built before `AppConfig::setAge` has
// to be built again.
bool isOpenToUser(const QString& id, const Value& room) {
    return id != "-1" && room["age_group"].toInt() == AppConfig::selectedAgeGroup &&
           room["country"].toText() == "int";
}

void countPlayers(int type, const Value& users) {
    const bool kiss = type == AppConfig::ROOM_KISS;
    (kiss ? ConfigLoader::kiss_gamem : ConfigLoader::selvarin_gamem) += uint(users[MEN].toInt());
    (kiss ? ConfigLoader::kiss_gamew : ConfigLoader::selvarin_gamew) += uint(users[WOMEN].toInt());
}

/// Lists the rooms of the chosen type, and counts their players and those of the other category.
void buildRoomList() {
    const int chosen = int(AppConfig::ROOM_NUMBER_TYPE());
    // With type 7 chosen, type 1 is the other one; with any other choice it is type 7.
    const int other = chosen == AppConfig::ROOM_SELVARIN ? AppConfig::ROOM_KISS : AppConfig::ROOM_SELVARIN;
    // `countPlayers` adds to these, so without the reset each rebuild would count the same players
    // again.
    ConfigLoader::kiss_gamem = ConfigLoader::kiss_gamew = 0;
    ConfigLoader::selvarin_gamem = ConfigLoader::selvarin_gamew = 0;
    ConfigLoader::totalRooms = 0;
    ConfigLoader::selvarinRoomList = Value::list();

    for (auto [id, room] : document["rooms"].fields()) {
        const int type = room["type"].toInt();
        if (!isOpenToUser(id, room) || (type != chosen && type != other))
            continue;
        if (!room["users"].isPresent())
            return logFault("a room has no users");
        countPlayers(type, room["users"]);
        if (type == chosen) {
            // In the document the id is only the field's name. It is written into the record
            // because `searchRoomNumber` looks for it there.
            room.set("room_id", id);
            ConfigLoader::selvarinRoomList.append(room);
            ++ConfigLoader::totalRooms;
        }
    }
    ConfigLoader::selvarinRoomList = sortedBy("room_num", ConfigLoader::selvarinRoomList.items());
    // Sent last, so that listeners find the sorted list and the final counts.
    events->dispatch(Event::COMPLETE);
}

void readGlobalValues() {
    ConfigLoader::gamem = uint(document["online_users"][MEN].toInt());
    ConfigLoader::gamew = uint(document["online_users"][WOMEN].toInt());
    // Optional fields: one that is missing leaves the value in force, such as the initial version
    // "0.0.0".
    if (const Value version = document["android_version"]; version.isPresent())
        ConfigLoader::serverVersion = version.toText();
    if (const Value price = document["write_off_end_month_price"]; price.isPresent())
        AppConfig::maxEndPrice = uint(price.toInt());
    if (const Value days = document["write_off_end_day"]; days.isPresent())
        AppConfig::offEndDay = uint(days.toInt());

    QList<Value> groups;
    for (const auto& [id, ages] : document["age_group"].fields())
        groups.append(Value::record({{"id", id}, {"ages", ages}}));
    AppConfig::ageGroups = sortedBy("id", groups);
}

void onReply(const HttpResponse& reply) {
    if (!reply.ok()) {
        logFault(reply.error);
        events->dispatch(Event::IO_ERROR);
        return;
    }
    QString fault = "it does not say who is online";
    const std::optional<Value> parsed = parseJson(reply.body, &fault);
    // Anything but a JSON object becomes an empty record, in which the next check finds no counts.
    document = parsed && parsed->isRecord() ? *parsed : Value::record();
    if (!document["online_users"].isPresent())
        return logFault(fault);
    readGlobalValues();
    buildRoomList();
}

}  // namespace

EventDispatcher& ConfigLoader::dispatcher = *events;
Value ConfigLoader::selvarinRoomList;
QString ConfigLoader::serverVersion = "0.0.0";

void ConfigLoader::init(const QString& url) {
    // Stops an earlier load, whose late reply could otherwise replace the newer document.
    request.cancel();
    request = Http::fetch(HttpRequest::get(url), {Owner::process(), &onReply});
}

void ConfigLoader::callFilter(const QString& url) {
    // With a document at hand, `COMPLETE` is sent within this call, so listeners have to be
    // attached before it.
    if (document.isAbsent())
        init(url);
    else
        buildRoomList();
}

int ConfigLoader::searchRoomNumber(uint room_id) {
    // Remains -1 for a room outside the current list, which holds only open rooms of the chosen
    // type.
    int number = -1;
    for (const Value& room : selvarinRoomList.items()) {
        if (room["room_id"].toInt64() == room_id)
            number = room["room_num"].toInt();
    }
    return number;
}

}  // namespace core
