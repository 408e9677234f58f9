#include "accounts/places.h"

#include "database.h"

namespace sandbox {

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

}  // namespace sandbox
