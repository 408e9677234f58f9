// The players' accounts and their sign-ins, kept in SQLite.
#pragma once

#include <mutex>

#include "accounts/account.h"
#include "database.h"

namespace sandbox {

/// May be called from many threads at once.
class Accounts {
public:
    explicit Accounts(const std::filesystem::path& file);

    std::optional<Account> byId(std::int64_t id) const;
    std::optional<Account> bySiteId(const std::string& siteId) const;
    /// Logins and addresses match in any case of their Latin letters.
    std::optional<Account> byLogin(const std::string& login) const;
    std::optional<Account> byEmail(const std::string& email) const;
    std::optional<Account> bySession(const std::string& token) const;

    /// Stores `account` under two new ids. Gives nothing if its login or its address is taken.
    std::optional<Account> add(Account account);
    /// Applies `change` to the stored account, with no other call in between, and gives the result.
    Account update(std::int64_t id, const std::function<void(Account&)>& change);
    /// Adds `coins` to the balance for the order `orderId`; false, changing nothing, if that order was
    /// credited before, to this account or another.
    bool credit(std::int64_t id, const std::string& orderId, std::int64_t coins);
    /// The secret token of a new sign-in.
    std::string openSession(std::int64_t id);

private:
    std::optional<Account> find(const std::string& condition, const Json& key) const;

    mutable std::recursive_mutex mutex_;
    Database database_;
};

}  // namespace sandbox
