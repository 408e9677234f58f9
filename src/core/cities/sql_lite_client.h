// The client's one connection to the cities database, which runs one query at a time.
#pragma once

#include "core/prelude.h"
#include "platform/events/event_dispatcher.h"
#include "platform/sql/database.h"

namespace core {

struct SqlErrorEvent : Event {
    static constexpr auto ERROR = "error";

    explicit SqlErrorEvent(QString text) : Event(ERROR), text(std::move(text)) {}

    QString text;
};

/// Any error is logged, closes the connection and is sent by `dispatcher`; no result follows it. The file
/// then loses its download date.
class SQLLiteClient : public EventDispatcher {
public:
    static constexpr auto CONNECTION_ESTABLISHED = "ConnectionEstablished";

    struct Query {
        QString text;
        /// Bound to the "?" marks of the text.
        QList<Value> values = {};
    };
    using ResultFunction = Callback<const QList<Value>&>;

    /// The source of `SqlErrorEvent`. Every `connect` makes a new one.
    static inline Ptr<EventDispatcher> dispatcher;

    /// Opens the file in place of the current connection, read-only unless `sqlMode` is "update". The
    /// instance sends `CONNECTION_ESTABLISHED` later. Null when there is no file to try.
    static Ptr<SQLLiteClient> connect(const QString& file, const QString& sqlMode = "read");
    static void closeConnection();
    /// Whether the connection is established and takes queries.
    static bool isReady();

    /// Runs the query in place of the one in progress, which never answers. Dropped unless `isReady`.
    static void callQuery(const Query& query, ResultFunction resultFunction = {});
    /// Also true while no query can be run.
    static bool isExecuting();
    /// Cancels the query in progress.
    static void release();

private:
    /// `file` is the database at fault, if any.
    static void fail(const QString& error, const QString& file = {});
    void onOpened(const SqlResult& result);

    static inline Ptr<SQLLiteClient> instance_;
    QString file_;
    std::unique_ptr<Database> connection_;
    bool ready_ = false;
};

}  // namespace core
