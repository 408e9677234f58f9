/*
 * Stores each account as one row whose columns bear the names of the struct's members, so that
 * JSON carries it in both directions without a mapping by hand. Lookups go through find, and
 * changes to an account rewrite its whole row through store. Methods that check and then write
 * hold the mutex throughout. It is recursive because they call one another: credit calls update,
 * which calls byId.
 */
#include "accounts/accounts.h"

#include "encoding.h"

namespace sandbox {

// Each member is stored in the column of its name.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Account, id, siteId, login, email, salt, passwordHash, name, sex, born,
                                   countryId, regionId, cityId, status, avatar, balance, writtenOff, vipUntil,
                                   pendingBan, bannedUntil, privateRoom, fromRoom)

namespace {

constexpr std::int64_t firstId = 1001;
constexpr std::size_t secretLength = 32;

// Run at every start. Existing tables are left as they are, so a member added to Account needs its
// column both here and in database files made earlier.
constexpr const char* setUp[] = {
    // Still safe against the end of the process, and spares every test the wait for the disk.
    "PRAGMA synchronous = OFF",
    R"(CREATE TABLE IF NOT EXISTS account (
        id INTEGER PRIMARY KEY, siteId TEXT UNIQUE, login TEXT COLLATE NOCASE UNIQUE,
        email TEXT COLLATE NOCASE, salt TEXT, passwordHash TEXT,
        name TEXT, sex INTEGER, born INTEGER, countryId INTEGER, regionId INTEGER, cityId INTEGER,
        status TEXT, avatar TEXT,
        balance INTEGER, writtenOff BOOLEAN, vipUntil INTEGER, pendingBan INTEGER, bannedUntil INTEGER,
        privateRoom INTEGER, fromRoom INTEGER))",
    "CREATE TABLE IF NOT EXISTS session (token TEXT PRIMARY KEY, account INTEGER)",
    "CREATE TABLE IF NOT EXISTS credit (orderId TEXT PRIMARY KEY, account INTEGER, coins INTEGER)",
};

// Builds both lists from the same members in the same order, such as "id, login" and ":id,
// :login"; the JSON object then supplies the values by name.
void store(const Database& database, const Json& account) {
    std::string columns;
    std::string values;
    for (const auto& member : account.items()) {
        columns += (columns.empty() ? "" : ", ") + member.key();
        values += (values.empty() ? ":" : ", :") + member.key();
    }
    // A new id inserts a row and a known one overwrites it. The clause covers conflicts of the id
    // alone, so a login or siteId that another row holds still makes the statement fail.
    database.run("INSERT INTO account (" + columns + ") VALUES (" + values +
                     ") ON CONFLICT (id) DO UPDATE SET (" + columns + ") = (" + values + ")",
                 account);
}

}  // namespace

Accounts::Accounts(const std::filesystem::path& file) : database_(file, Database::Access::Write) {
    for (const char* statement : setUp)
        database_.run(statement);
}

std::optional<Account> Accounts::byId(std::int64_t id) const {
    return find("id = :key", id);
}

std::optional<Account> Accounts::bySiteId(const std::string& siteId) const {
    return find("siteId = :key", siteId);
}

std::optional<Account> Accounts::byLogin(const std::string& login) const {
    return find("login = :key", login);
}

std::optional<Account> Accounts::byEmail(const std::string& email) const {
    // Accounts without an address are not found by it; otherwise add would refuse the second such
    // account.
    return find("email = :key AND email != ''", email);
}

std::optional<Account> Accounts::bySession(const std::string& token) const {
    // For an unknown token the inner query gives NULL, which equals no id, so the result is empty.
    return find("id = (SELECT account FROM session WHERE token = :key)", token);
}

std::optional<Account> Accounts::add(Account account) {
    // Held from the check to the insert, so two simultaneous calls cannot both find the same login
    // free.
    const std::lock_guard lock(mutex_);
    if (byLogin(account.login) || byEmail(account.email))
        return std::nullopt;
    // In an empty table max(id) is NULL and so is the sum, which gives 1001; the next account gets
    // 1002.
    account.id = database_.run("SELECT ifnull(max(id) + 1, :first) AS next FROM account",
                               {{"first", firstId}})[0]["next"];
    account.siteId = randomCode(secretLength);
    store(database_, account);
    return account;
}

Account Accounts::update(std::int64_t id, const std::function<void(Account&)>& change) {
    const std::lock_guard lock(mutex_);
    // An unknown id throws here, before `change` has run.
    Account account = byId(id).value();
    // Works on a copy, so if it throws, nothing is stored. The lock is held meanwhile, so a slow
    // `change` keeps other threads waiting.
    change(account);
    store(database_, account);
    return account;
}

bool Accounts::credit(std::int64_t id, const std::string& orderId, std::int64_t coins) {
    const std::lock_guard lock(mutex_);
    // In one transaction, so that an order never counts as credited without its coins, or the reverse.
    database_.run("BEGIN IMMEDIATE");
    try {
        // A repeated order inserts nothing and therefore returns no row. The order id alone is the
        // key, whichever account it names.
        const bool isNew = !database_
                                .run(
                                    "INSERT INTO credit VALUES (:order, :id, :coins) ON CONFLICT DO NOTHING "
                                    "RETURNING orderId",
                                    {{"order", orderId}, {"id", id}, {"coins", coins}})
                                .empty();
        // This runs inside the open transaction: if the account does not exist, update throws and
        // the credit row is undone too, leaving the order free for another attempt.
        if (isNew)
            update(id, [&](Account& account) { account.balance += coins; });
        database_.run("COMMIT");
        return isNew;
    } catch (...) {
        // Without this the connection would stay inside the transaction, and the next BEGIN would
        // fail.
        database_.run("ROLLBACK");
        throw;
    }
}

std::string Accounts::openSession(std::int64_t id) {
    const std::string token = randomCode(secretLength);
    const std::lock_guard lock(mutex_);
    database_.run("INSERT INTO session VALUES (:token, :id)", {{"token", token}, {"id", id}});
    return token;
}

// `condition` becomes part of the SQL text, so callers pass fixed strings and hand over the value
// as `key`, which is bound.
std::optional<Account> Accounts::find(const std::string& condition, const Json& key) const {
    const std::lock_guard lock(mutex_);
    const std::vector<Json> rows = database_.run("SELECT * FROM account WHERE " + condition, {{"key", key}});
    return rows.empty() ? std::nullopt : std::optional(rows.front().get<Account>());
}

}  // namespace sandbox
