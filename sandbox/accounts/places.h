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

}  // namespace sandbox
