#include "core/cities/sql_lite_client.h"

#include "core/cache/file_cache.h"
#include "core/log/mlogger.h"

namespace core {

Ptr<SQLLiteClient> SQLLiteClient::connect(const QString& file, const QString& sqlMode) {
    dispatcher = make<EventDispatcher>();
    if (file.isEmpty()) {
        fail("The cities database has not been downloaded");
        return nullptr;
    }
    if (!instance_)
        instance_ = make<SQLLiteClient>();
    instance_->ready_ = false;
    instance_->file_ = file;
    instance_->connection_ =
        std::make_unique<Database>(file, sqlMode == "update" ? Database::Mode::Update : Database::Mode::Read,
                                   Callback<const SqlResult&>{instance_.get(), &SQLLiteClient::onOpened});
    return instance_;
}

void SQLLiteClient::closeConnection() {
    if (const auto client = std::exchange(instance_, nullptr))
        client->connection_.reset();
}

bool SQLLiteClient::isReady() {
    return instance_ && instance_->ready_;
}

void SQLLiteClient::callQuery(const Query& query, ResultFunction resultFunction) {
    if (!isReady())
        return;
    release();
    const auto onResult = [resultFunction = std::move(resultFunction),
                           file = instance_->file_](const SqlResult& result) {
        if (result.ok())
            resultFunction(result.rows);
        else
            fail(result.error, file);
    };
    instance_->connection_->query(query.text, query.values, {instance_, onResult});
}

bool SQLLiteClient::isExecuting() {
    return !isReady() || instance_->connection_->isBusy();
}

void SQLLiteClient::release() {
    if (isReady())
        instance_->connection_->cancel();
}

void SQLLiteClient::fail(const QString& error, const QString& file) {
    MLogger::log("SQLLiteClient", error);
    // A file that is no database, or a damaged one, is fetched whole at the next start.
    FileCache::forgetDate(file);
    // Closed first, so that a listener may connect again.
    closeConnection();
    dispatcher->dispatch(SqlErrorEvent(error));
}

void SQLLiteClient::onOpened(const SqlResult& result) {
    if (!result.ok())
        return fail(result.error, file_);
    ready_ = true;
    dispatch(CONNECTION_ESTABLISHED);
}

}  // namespace core
