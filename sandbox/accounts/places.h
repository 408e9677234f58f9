// Looks cities up in the database that clients download.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace sandbox {

struct City {
    std::string title;
    std::int64_t regionId = 0;
};

/// The city, titled in `lang`. Gives nothing if it is unknown or `www` has no readable database.
std::optional<City> findCity(const std::filesystem::path& www, std::int64_t id,
                             const std::string& lang = "en");

/// Whether the city lies in the region and the region in the country, each a row of that database. False when
/// `www` has no readable database.
bool placesFit(const std::filesystem::path& www, std::int64_t countryId, std::int64_t regionId,
               std::int64_t cityId);

}  // namespace sandbox
