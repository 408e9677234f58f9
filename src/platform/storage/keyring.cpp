/*
 * Holds the secrets in memory as one record of Base64 texts and mirrors it, as JSON, in a single
 * entry of the system keyring. `open` fills the record, and until it has finished, reads and
 * changes are refused. Afterwards reads are answered from memory, while a change alters the record
 * first and is written later, so true from `set` or `clear` means accepted, not stored.
 */
#include "platform/storage/keyring.h"

#include <QCoreApplication>
#include <QMap>
#include <qt6keychain/keychain.h>

#include "platform/base/event_loop.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/device/session_bus.h"
#include "platform/storage/files.h"

namespace platform {
namespace {

constexpr auto SERVICE = "Tirrasol";

struct Entry {
    bool supported = false;
    /// Set while the entry is being read: those who wait for it.
    std::optional<std::vector<Callback<>>> waiting;
    /// Key to secret, as Base64.
    Value secrets;
    /// Whether `secrets` holds a change that has not been handed to the keyring.
    bool changed = false;
    bool writing = false;
};

Entry& entry() {
    static Entry instance;
    return instance;
}

/// Starts a job on this storage's entry. The job deletes itself after `done`.
void run(QKeychain::Job* job, std::function<void()> done) {
    job->setParent(qApp);
    // Asked anew for each job: if the storage root changed after `open`, the record would be
    // written to another storage's entry.
    job->setKey(Files::storagePath());
    // Without a usable keyring the job fails instead of storing the secrets unencrypted.
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, job, [done = std::move(done)] { guarded(done); });
    job->start();
}

QKeychain::Job* newSavingJob() {
    if (entry().secrets.size() == 0)
        return new QKeychain::DeletePasswordJob(SERVICE);
    auto* job = new QKeychain::WritePasswordJob(SERVICE);
    job->setTextData(QString::fromUtf8(toJson(entry().secrets)));
    return job;
}

/// One write at a time; the changes made meanwhile go out together in the next.
void writeBehind() {
    // `changed` is lowered before the job copies the record, so a change made during the job
    // raises it again. Three calls of `set` in a row make two jobs: the first holds one secret,
    // the second, started when the first has answered, all three.
    if (entry().writing || !std::exchange(entry().changed, false))
        return;
    entry().writing = true;
    QKeychain::Job* job = newSavingJob();
    run(job, [job] {
        if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
            writeLog("The keyring refused a change: " + job->errorString());
        entry().writing = false;
        writeBehind();
    });
}

}  // namespace

void Keyring::open(Callback<> done) {
    entry().supported = false;
    if (!hasSessionBus())
        return postToEventLoop(std::move(done));

    entry().waiting = std::vector{std::move(done)};
    auto* job = new QKeychain::ReadPasswordJob(SERVICE);
    run(job, [job] {
        // A missing entry means a working keyring that holds no secrets yet.
        entry().supported = job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
        entry().secrets = parseJson(job->textData().toUtf8()).value_or(Value());
        // The list is taken out before the calls, so a waiter that calls `whenOpen` is answered at
        // once and does not grow the list being walked.
        for (const auto& waiter : std::exchange(entry().waiting, {}).value_or(std::vector<Callback<>>()))
            guarded(waiter);
    });
}

void Keyring::whenOpen(Callback<> done) {
    if (entry().waiting)
        entry().waiting->push_back(std::move(done));
    else
        done();
}

bool Keyring::isSupported() {
    return entry().supported;
}

std::optional<QByteArray> Keyring::get(const QString& key) {
    if (!isSupported() || !entry().secrets.has(key))
        return std::nullopt;
    return QByteArray::fromBase64(entry().secrets[key].toText().toLatin1());
}

bool Keyring::set(const QString& key, const QByteArray& secret) {
    if (!isSupported())
        return false;
    entry().secrets.set(key, QString::fromLatin1(secret.toBase64()));
    entry().changed = true;
    writeBehind();
    return true;
}

bool Keyring::clear() {
    if (!isSupported())
        return false;
    if (std::exchange(entry().secrets, Value()).size() > 0) {
        entry().changed = true;
        writeBehind();
    }
    return true;
}

bool Keyring::isWriting() {
    return entry().writing;
}

}  // namespace platform
