/*
 * Runs SQLite statements on one worker thread and gives the answers on the event thread. Each
 * piece of work gets a ticket; its callback waits in `waiting_` while the task runs, and the
 * posted result finds it there again. Cancelling removes the callbacks and raises `firstWanted_`,
 * by which the worker thread skips or cuts short work that is no longer wanted. The connection is
 * made, used and removed on that thread, in the order in which the tasks were queued.
 */
#include "platform/sql/database.h"

#include <atomic>
#include <map>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThreadPool>

#include "platform/base/event_loop.h"
#include "platform/storage/files.h"

namespace platform {
namespace {

QVariant toParameter(const Value& value) {
    if (!value.isPresent())
        return {};
    if (value.isWholeNumber() || value.isBool())
        return static_cast<qlonglong>(value.toInt64());
    if (value.isNumber())
        return value.toNumber();
    const QString text = value.toText();
    // A null QString would be bound as NULL; an empty text must stay a text.
    return text.isNull() ? QString("") : text;
}

// NULL becomes an absent value, and whatever is neither a whole number nor a double is read as
// text.
Value toValue(const QVariant& cell) {
    if (cell.isNull())
        return nullptr;
    switch (cell.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return cell.toLongLong();
    case QMetaType::Double:
        return cell.toDouble();
    default:
        return cell.toString();
    }
}

Value toRow(const QSqlRecord& record) {
    Value row = Value::record();
    for (int column = 0; column < record.count(); ++column)
        row.set(record.fieldName(column), toValue(record.value(column)));
    return row;
}

SqlResult failure(const QSqlError& error) {
    return {.error = "Database error: " + error.text()};
}

}  // namespace

/// Callbacks never leave the event thread: the worker thread knows a piece of work only by its ticket.
class Database::Worker : public Object {
public:
    using Done = Callback<const SqlResult&>;

    ~Worker() override { close(); }

    void open(const QString& path, Mode mode, Done opened) {
        // Looked for here on the event thread, where the storage may drop a link that stands in for the file.
        const bool found = Files::isFile(path);
        enqueue(OPENING, std::move(opened), [this, path, mode, found] {
            return found ? connect(path, mode) : SqlResult{.error = "There is no database at " + path};
        });
    }

    void query(const QString& sql, const QVariantList& parameters, Done done) {
        // Tickets of queries start at 1, because 0 belongs to the opening.
        const quint64 ticket = ++lastTicket_;
        enqueue(ticket, std::move(done), [=, this] { return execute(sql, parameters, ticket); });
    }

    // Looks for tickets above `OPENING`, so a database that is still being opened does not count
    // as busy.
    bool isBusy() const { return waiting_.upper_bound(OPENING) != waiting_.end(); }

    void cancel() {
        // Every ticket given so far falls below the mark: after queries 1 to 3 it becomes 4, which
        // is the next query's ticket. The opening is spared, because later queries need the
        // connection.
        firstWanted_ = lastTicket_ + 1;
        waiting_.erase(waiting_.upper_bound(OPENING), waiting_.end());
    }

    /// Waits for the thread, which is what lets its tasks use `this`.
    void close() {
        // Makes queued statements return at once and a running one stop at its next row, which
        // shortens the wait below.
        cancel();
        waiting_.clear();
        if (!thread_)
            return;
        // Queued last and on the thread that owns the connection, so no statement still uses it
        // when it is removed.
        thread_->start([this] { QSqlDatabase::removeDatabase(connectionName()); });
        // Destroying the pool waits until its tasks are done.
        thread_.reset();
    }

private:
    static constexpr quint64 OPENING = 0;

    void init() override {
        // A connection belongs to the thread that made it, so there is one thread and it never expires.
        thread_ = std::make_unique<QThreadPool>();
        thread_->setMaxThreadCount(1);
        thread_->setExpiryTimeout(-1);
        atShutdown({this, &Worker::close});
    }

    void enqueue(quint64 ticket, Done done, std::function<SqlResult()> work) {
        // Once closed, work is dropped and its callback is not called.
        if (!thread_)
            return;
        waiting_[ticket] = std::move(done);
        thread_->start([this, owner = Owner(this), ticket, work = std::move(work)] {
            // `work` runs here, on the worker thread, while the capture is being built; only
            // `answer` runs on the event thread.
            postToEventLoop({owner, [this, ticket, result = work()] { answer(ticket, result); }});
        });
    }

    void answer(quint64 ticket, const SqlResult& result) {
        // A cancelled ticket is no longer in the map, so its late result is discarded. The entry
        // is taken out before the call, which leaves the callback free to query or cancel.
        if (const auto due = waiting_.extract(ticket))
            due.mapped()(result);
    }

    // These run on the worker thread.

    QString connectionName() const { return QString::number(reinterpret_cast<quintptr>(this)); }
    bool isWanted(quint64 ticket) const { return ticket == OPENING || ticket >= firstWanted_; }

    SqlResult connect(const QString& path, Mode mode) {
        QSqlDatabase connection = QSqlDatabase::addDatabase("QSQLITE", connectionName());
        connection.setDatabaseName(path);
        if (mode == Mode::Read)
            connection.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (!connection.open())
            return failure(connection.lastError());
        // SQLite looks at the file only when it is first asked something.
        return {.error = execute("SELECT count(*) FROM sqlite_master", {}, OPENING).error};
    }

    SqlResult execute(const QString& sql, const QVariantList& parameters, quint64 ticket) {
        const QSqlDatabase connection = QSqlDatabase::database(connectionName(), false);
        // Cancelled work gets this error too, but nobody sees it: its callback is already gone.
        if (!connection.isOpen() || !isWanted(ticket))
            return {.error = "The database is not open"};

        QSqlQuery statement(connection);
        statement.setForwardOnly(true);
        if (!statement.prepare(sql))
            return failure(statement.lastError());
        // Bound by position: the first value goes to the first placeholder.
        for (const QVariant& parameter : parameters)
            statement.addBindValue(parameter);
        if (!statement.exec())
            return failure(statement.lastError());

        SqlResult result;
        // Asked before each row, so cancelling stops a long result midway; `answer` then drops the
        // partial rows.
        while (isWanted(ticket) && statement.next())
            result.rows.append(toRow(statement.record()));
        // `next` returns false both at the end and on a failure; the last error tells which it
        // was.
        return statement.lastError().isValid() ? failure(statement.lastError()) : result;
    }

    // Null once closed.
    std::unique_ptr<QThreadPool> thread_;
    std::map<quint64, Done> waiting_;
    quint64 lastTicket_ = OPENING;
    // Written on the event thread while the worker thread reads it, hence atomic.
    std::atomic<quint64> firstWanted_ = OPENING;
};

Database::Database(const QString& path, Mode mode, Callback<const SqlResult&> opened)
    : worker_(make<Worker>()) {
    worker_->open(path, mode, std::move(opened));
}

Database::~Database() {
    // Blocks until the worker thread has finished its current step.
    worker_->close();
}

void Database::query(const QString& sql, const QList<Value>& values, Callback<const SqlResult&> done) {
    QVariantList parameters;
    // Converted before queueing, so the worker thread gets plain Qt values.
    for (const Value& value : values)
        parameters.append(toParameter(value));
    worker_->query(sql, parameters, std::move(done));
}

bool Database::isBusy() const {
    return worker_->isBusy();
}

void Database::cancel() {
    worker_->cancel();
}

}  // namespace platform
