// An SQLite file, queried off the event thread.
#pragma once

#include <memory>

#include <QList>
#include <QString>

#include "platform/base/callback.h"
#include "platform/base/value.h"

namespace platform {

struct SqlResult {
    /// One record for each row, keyed by column name.
    QList<Value> rows;
    /// Empty on success.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

/// Work is done in the order asked, and every callback arrives later on the event thread. Destroying the
/// database closes it and drops the answers still due; that may happen from within a callback.
class Database {
public:
    enum class Mode { Read, Update };

    /// Opens an existing file. `opened` gets an error when it is missing or is no database.
    Database(const QString& path, Mode mode, Callback<const SqlResult&> opened);
    ~Database();

    /// Runs one statement with `values` bound to its "?" marks.
    void query(const QString& sql, const QList<Value>& values, Callback<const SqlResult&> done);
    /// Whether a query has yet to answer.
    bool isBusy() const;
    /// The queries under way will not answer.
    void cancel();

private:
    class Worker;
    std::shared_ptr<Worker> worker_;
};

}  // namespace platform
