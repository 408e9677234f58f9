#include "accounts/places.h"

#include "database.h"

namespace sandbox {
namespace {

/// Countries lie in this one, which is no row.
constexpr std::int64_t world = 0;

std::optional<std::int64_t> parentOf(const Database& cities, std::int64_t id) {
    const std::vector<Json> rows = cities.run("SELECT parent FROM city WHERE id = :id", {{"id", id}});
    return rows.empty() ? std::nullopt : std::optional<std::int64_t>(rows.front().at("parent"));
}

}  // namespace

std::optional<City> findCity(const std::filesystem::path& www, std::int64_t id, const std::string& lang) {
    try {
        const Database cities(www / "swf/mobile/cities.db", Database::Access::Read);
        const Json row = cities.run("SELECT * FROM city WHERE id = :id", {{"id", id}}).at(0);
        const std::string column = lang == "ru" ? "title" : "title_" + lang;
        return City{.title = row.at(row.contains(column) ? column : "title_en"),
                    .regionId = row.at("parent")};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool placesFit(const std::filesystem::path& www, std::int64_t countryId, std::int64_t regionId,
               std::int64_t cityId) {
    try {
        const Database cities(www / "swf/mobile/cities.db", Database::Access::Read);
        return parentOf(cities, cityId) == regionId && parentOf(cities, regionId) == countryId &&
               parentOf(cities, countryId) == world;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace sandbox
