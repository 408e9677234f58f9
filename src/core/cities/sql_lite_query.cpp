/*
 * Turns requests for places into parameterized statements on the `city` table and runs them
 * through the client's single query slot. Lists are copied into a static member and announced by
 * an event. A location takes three queries in a row: the city's answer starts the query for its
 * region and that answer the one for the country, each following the `parent` column. As a new
 * query replaces the one in progress, a list request made during this walk ends it without an
 * event.
 */
#include "core/cities/sql_lite_query.h"

#include "core/cache/list_file_cache.h"

namespace core {
namespace {

// %1 is the title column.
constexpr auto LIST_BY_PARENT = "SELECT %1 AS title, id FROM city WHERE parent = ?";
constexpr auto LOCATION_BY_ID = "SELECT parent, %1 AS title, id FROM city WHERE id = ?";
// `QString::arg` replaces both marks, so the name is compared in the column that is shown: with
// "_en" the condition is title_en = ?.
constexpr auto LOCATION_BY_NAME = "SELECT parent, %1 AS title, id FROM city WHERE %1 = ?";

}  // namespace

void SQLLiteQuery::init() {
    // Set before connecting, so that an older object already fails `isConnected` when the
    // connection is replaced.
    newest_ = share(this);
    if (const auto client = SQLLiteClient::connect(ListFileCache::cachedURL.value(CACHE_KEY)))
        client->on(CONNECTION_ESTABLISHED, this, &SQLLiteQuery::onConnected, {.once = true});
}

void SQLLiteQuery::getCountries(const QString& lang) {
    getData(PARENT_OF_COUNTRIES, storeIn(countries, COUNTRIES_RECEIVED), lang);
}

void SQLLiteQuery::getRegions(int id) {
    getData(id, storeIn(regions, REGIONS_RECEIVED));
}

void SQLLiteQuery::getCities(int id) {
    getData(id, storeIn(cities, CITIES_RECEIVED));
}

void SQLLiteQuery::getLocationDataByCityId(int city_id, const QString& lang) {
    if (!isConnected())
        return;
    // Emptied first, so that no level of an earlier place remains if this walk stops halfway.
    locationData = Value::record();
    getLocationById(city_id, {this, &SQLLiteQuery::onCity}, lang);
}

void SQLLiteQuery::getLocationDataByCity(const QString& city, const QString& lang) {
    if (!isConnected())
        return;
    locationData = Value::record();
    getCityByString(city, {this, &SQLLiteQuery::onCity}, lang);
}

void SQLLiteQuery::getRegionById(int id) {
    getLocationById(id, {this, &SQLLiteQuery::onRegion});
}

void SQLLiteQuery::getData(int parent, ResultFunction callback, const QString& lang) {
    select(LIST_BY_PARENT, lang, parent, std::move(callback));
}

void SQLLiteQuery::getCityByString(const QString& cityName, ResultFunction callback, const QString& lang) {
    select(LOCATION_BY_NAME, lang, cityName, std::move(callback));
}

void SQLLiteQuery::getLocationById(int id, ResultFunction callback, const QString& lang) {
    select(LOCATION_BY_ID, lang, id, std::move(callback));
}

void SQLLiteQuery::closeConnection() {
    if (isConnected())
        SQLLiteClient::closeConnection();
}

bool SQLLiteQuery::isConnected() const {
    return newest_.lock().get() == this && SQLLiteClient::isReady();
}

void SQLLiteQuery::onConnected() {
    if (isConnected())
        dispatch(CONNECTION_ESTABLISHED);
}

void SQLLiteQuery::select(const QString& sql, const QString& lang, const Value& parameter,
                          ResultFunction callback) {
    // A column name cannot be bound to a "?" mark, so it goes into the text, limited by
    // `titleColumn`. The value is bound and never becomes part of the statement.
    if (isConnected())
        SQLLiteClient::callQuery({sql.arg(titleColumn(lang)), {parameter}}, std::move(callback));
}

SQLLiteQuery::ResultFunction SQLLiteQuery::storeIn(QList<Value>& list, const char* eventType) {
    // `list` is captured by reference and must outlive the query, which the static lists do.
    return {this, [this, &list, eventType](const QList<Value>& rows) {
                list = rows;
                dispatch(eventType);
            }};
}

void SQLLiteQuery::onCity(const QList<Value>& rows) {
    // `first` needs a row: an empty answer has already sent `DATA_FAILED` and returned false. Of
    // several cities with one name, the first row is taken.
    if (storeLocation("city", rows))
        getRegionById(rows.first()["parent"].toInt());
}

void SQLLiteQuery::onRegion(const QList<Value>& rows) {
    if (storeLocation("region", rows))
        getLocationById(rows.first()["parent"].toInt(), {this, &SQLLiteQuery::onCountry});
}

void SQLLiteQuery::onCountry(const QList<Value>& rows) {
    if (storeLocation("country", rows))
        dispatch(DATA_RECEIVED);
}

bool SQLLiteQuery::storeLocation(const QString& level, const QList<Value>& rows) {
    if (rows.isEmpty())
        dispatch(DATA_FAILED);
    else
        locationData.set(level, rows.first());
    return !rows.isEmpty();
}

}  // namespace core
