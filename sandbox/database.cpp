#include "database.h"

#include <sqlite3.h>

namespace sandbox {
namespace {

int bindValue(sqlite3_stmt* statement, int index, const Json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return sqlite3_bind_int64(statement, index,
                              value.is_boolean() ? value.get<bool>() : value.get<std::int64_t>());
}

Json readValue(sqlite3_stmt* statement, int column) {
    const char* declared = sqlite3_column_decltype(statement, column);
    if (declared && std::string_view(declared) == "BOOLEAN")
        return sqlite3_column_int(statement, column) != 0;
    if (sqlite3_column_type(statement, column) == SQLITE_INTEGER)
        return sqlite3_column_int64(statement, column);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? Json(std::string(text, sqlite3_column_bytes(statement, column))) : Json();
}

Json readRow(sqlite3_stmt* statement) {
    Json row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column)
        row[sqlite3_column_name(statement, column)] = readValue(statement, column);
    return row;
}

}  // namespace

Database::Database(const std::filesystem::path& file, Access access) : connection_(nullptr, sqlite3_close) {
    const int flags =
        access == Access::Read ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    sqlite3* opened = nullptr;
    const int result = sqlite3_open_v2(file.c_str(), &opened, flags, nullptr);
    connection_.reset(opened);
    require(result == SQLITE_OK);
}

std::vector<Json> Database::run(const std::string& sql, const Json& values) const {
    sqlite3_stmt* statement = nullptr;
    require(sqlite3_prepare_v2(connection_.get(), sql.c_str(), -1, &statement, nullptr) == SQLITE_OK);
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);

    for (int index = 1; index <= sqlite3_bind_parameter_count(statement); ++index) {
        const char* name = sqlite3_bind_parameter_name(statement, index) + 1;
        require(bindValue(statement, index, values.at(name)) == SQLITE_OK);
    }
    std::vector<Json> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW)
        rows.push_back(readRow(statement));
    require(result == SQLITE_DONE);
    return rows;
}

void Database::require(bool succeeded) const {
    if (!succeeded)
        throw std::runtime_error(std::string("database: ") + sqlite3_errmsg(connection_.get()));
}

}  // namespace sandbox
