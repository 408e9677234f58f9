// What a screen asks of the cities database: the lists to choose from, and where a city lies.
#pragma once

#include "core/cities/sql_lite_client.h"
#include "core/cities/title_suffix.h"

namespace core {

/// Connects as it is made. Every operation does nothing before `CONNECTION_ESTABLISHED` and after an error,
/// and a new query cancels the one in progress. Events carry nothing; the results are the static members.
///
/// Only the newest object is connected: a screen that is still sliding out can neither cancel the queries
/// of the next one nor overwrite their results.
///
/// `lang` is a suffix from `titleSuffix`. Where there is no such parameter, names are in Russian.
class SQLLiteQuery : public EventDispatcher {
public:
    using ResultFunction = SQLLiteClient::ResultFunction;

    static constexpr auto CONNECTION_ESTABLISHED = SQLLiteClient::CONNECTION_ESTABLISHED;
    static constexpr auto COUNTRIES_RECEIVED = "CountriesReceived";
    static constexpr auto REGIONS_RECEIVED = "RegionsReceived";
    static constexpr auto CITIES_RECEIVED = "CitiesReceived";
    static constexpr auto DATA_RECEIVED = "DataReceived";
    static constexpr auto DATA_FAILED = "DataFailed";

    /// The key under which the download cache publishes the file.
    static constexpr auto CACHE_KEY = "cities";
    static constexpr int PARENT_OF_COUNTRIES = 0;

    /// List rows: records of "title" and "id".
    static inline QList<Value> countries;
    static inline QList<Value> regions;
    static inline QList<Value> cities;
    /// "city", "region" and "country", each a location row: a record of "parent", "title" and "id".
    static inline Value locationData = Value::record();

    void getCountries(const QString& lang = {});
    void getRegions(int id);
    void getCities(int id);

    /// These fill `locationData` from the city upward and send `DATA_RECEIVED`, or `DATA_FAILED` at the
    /// first missing row. Only the city's name follows `lang`.
    void getLocationDataByCityId(int city_id, const QString& lang = {});
    void getLocationDataByCity(const QString& city, const QString& lang = {});
    /// The same from the region upward, keeping the city.
    void getRegionById(int id);

    /// The list rows of the places inside `parent`.
    void getData(int parent, ResultFunction callback, const QString& lang = {});
    /// The location rows with that name, or that id.
    void getCityByString(const QString& cityName, ResultFunction callback, const QString& lang = {});
    void getLocationById(int id, ResultFunction callback, const QString& lang = {});

    void closeConnection();

protected:
    void init() override;

private:
    bool isConnected() const;
    void onConnected();
    void select(const QString& sql, const QString& lang, const Value& parameter, ResultFunction callback);
    ResultFunction storeIn(QList<Value>& list, const char* eventType);

    void onCity(const QList<Value>& rows);
    void onRegion(const QList<Value>& rows);
    void onCountry(const QList<Value>& rows);
    bool storeLocation(const QString& level, const QList<Value>& rows);

    static inline Weak<SQLLiteQuery> newest_;
};

}  // namespace core
