// An SQLite database whose parameters and rows are JSON objects.
#pragma once

#include <filesystem>
#include <memory>

#include "http/json.h"

struct sqlite3;

namespace sandbox {

/// Every call throws when SQLite reports a fault.
class Database {
public:
    enum class Access { Read, Write };

    Database(const std::filesystem::path& file, Access access);

    /// Runs one statement. Each ":name" in it takes that member of `values`: a text, a whole number or a
    /// flag.
    std::vector<Json> run(const std::string& sql, const Json& values = {}) const;

private:
    void require(bool succeeded) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection_;
};

}  // namespace sandbox
