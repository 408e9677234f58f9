/*
 * Checks what the storage classes leave on disk and in the keyring, and what they read back.
 * Shared objects are looked up by name and live on in memory, so the tests call destroy() where
 * the data has to come from the file. Keyring tests call openKeyring() before loading, because a
 * save is written in the background. Failing writes are produced for real, through a limit on file
 * size.
 */
#include <csignal>

#include <QDirIterator>

#include <sys/resource.h>

#include "core/storage/mshared_object.h"
#include "core/storage/security_storage.h"
#include "core/storage/serializer.h"
#include "platform/storage/keyring.h"
#include "support/keyring_daemon.h"
#include "support/testing.h"

namespace core {
namespace {

/// Reads the keyring as a new run of the program would.
void openKeyring() {
    // A write still under way could be missed by the reading that follows, so it is waited for
    // first.
    ASSERT_TRUE(support::eventually([] { return !Keyring::isWriting(); }));
    bool opened = false;
    const auto owner = make<Object>();
    Keyring::open({owner, [&] { opened = true; }});
    ASSERT_TRUE(support::eventually([&] { return opened; }));
}

bool storageIsEmpty() {
    return !QDirIterator(Files::storagePath(), QDir::Files, QDirIterator::Subdirectories).hasNext();
}

TEST(SharedObject, KeepsWhatWasFlushedInAFileOfItsOwn) {
    const auto store = MSharedObject::getLocal("ru.test.App");
    store->data = Value::record({{"login", "Аня"}, {"ptime", 731}});
    store->flush();
    // Only the first dot of the name becomes an underscore in the file name.
    EXPECT_TRUE(Files::exists(Files::storagePath("ru_test.App")));
    EXPECT_EQ(MSharedObject::getLocal("ru.test.App_auth")->data, Value::record());

    store->data.set("login", "unsaved");
    // A second getLocal() returns the same object but reads the file into it again, so the unsaved
    // login is lost.
    EXPECT_EQ(MSharedObject::getLocal("ru.test.App"), store);
    EXPECT_EQ(store->data["login"], Value("Аня"));

    store->destroy();
    const auto reopened = MSharedObject::getLocal("ru.test.App");
    EXPECT_NE(reopened, store);
    EXPECT_EQ(reopened->data, store->data);

    reopened->clear();
    EXPECT_EQ(reopened->data, Value::record());
    EXPECT_TRUE(storageIsEmpty());
}

TEST(SharedObject, KeepsItsDataWhenTheFileIsMissingOrDamaged) {
    const auto store = MSharedObject::getLocal("plain");
    store->data.set("key", 1);
    // Nothing was flushed, so there is no file, and clear() leaves the data in place, unlike in
    // the test above.
    store->clear();
    EXPECT_EQ(MSharedObject::getLocal("plain")->data["key"], Value(1));
    for (const char* damage : {"", "{\"key\":", "[2]"}) {
        Files::write(Files::storagePath("plain"), damage);
        EXPECT_EQ(MSharedObject::getLocal("plain")->data["key"], Value(1)) << damage;
    }
}

/// Makes every write beyond `bytes` into a file fail, as a full disk would, while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // Only the soft limit is lowered. With the hard limit kept, the destructor may raise it
        // again without privileges.
        const rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        // The limit goes before the signal handler, so no write can meet the limit while the
        // signal would end the process.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    /// Without it the process would end at the first write over the limit.
    decltype(std::signal(SIGXFSZ, SIG_IGN)) previous_ = std::signal(SIGXFSZ, SIG_IGN);
};

TEST(SharedObject, AFlushThatCannotFinishLeavesTheOldFileWhole) {
    const auto store = MSharedObject::getLocal("ru.test.App");
    store->data = Value::record({{"login", "Аня"}});
    store->flush();
    const QByteArray before = Files::read(Files::storagePath("ru_test.App")).value();

    const QString notes(qsizetype{64} * 1024, 'x');
    store->data.set("notes", notes);
    {
        const FileSizeLimit nearlyFull(4096);
        // This proves that the limit works: the 65,536 bytes must not fit into 4,096. Without it
        // the flush below could succeed and the test would say little.
        ASSERT_FALSE(Files::write(Files::storagePath("probe"), notes.toUtf8())) << "the limit does not hold";
        store->flush();
    }
    EXPECT_EQ(Files::read(Files::storagePath("ru_test.App")), before);
    // Hidden files are listed too, so a leftover of the unfinished write would show.
    EXPECT_EQ(QDir(Files::storagePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"ru_test.App"});
    store->destroy();
    EXPECT_EQ(MSharedObject::getLocal("ru.test.App")->data, Value::record({{"login", "Аня"}}));
}

TEST(SecurityStorage, KeepsAPasswordInTheKeyringAlone) {
    const support::KeyringDaemon daemon;
    openKeyring();
    EXPECT_TRUE(SecurityStorage::save("anna", "пароль 1"));
    // Saving under an empty name reports success, yet load("") below finds nothing.
    EXPECT_TRUE(SecurityStorage::save("", "nameless"));
    openKeyring();
    EXPECT_TRUE(SecurityStorage::load("anna").result);
    EXPECT_EQ(SecurityStorage::load("anna").value, "пароль 1");
    EXPECT_FALSE(SecurityStorage::load("boris").result);
    EXPECT_FALSE(SecurityStorage::load("").result);
    EXPECT_TRUE(storageIsEmpty());

    EXPECT_TRUE(SecurityStorage::destroy());
    openKeyring();
    EXPECT_FALSE(SecurityStorage::load("anna").result);
}

TEST(SecurityStorage, StoresNothingWithoutAKeyring) {
    // No daemon runs here; the opening still has to report back, and then each call fails without
    // falling back to a file.
    openKeyring();
    EXPECT_FALSE(SecurityStorage::save("anna", "secret"));
    EXPECT_FALSE(SecurityStorage::load("anna").result);
    EXPECT_FALSE(SecurityStorage::destroy());
    EXPECT_TRUE(storageIsEmpty());
}

TEST(Serializer, ReplacesBytesAndAppendsLines) {
    Serializer::saveBytes("a longer first content", "file", "new/folder");
    // The shorter content must replace the longer one whole, with no tail left over. writeString()
    // then appends its text and a line end, and takes a full path.
    Serializer::saveBytes("one ", "file", "new/folder");
    Serializer::writeString("два", Files::storagePath("new/folder/file"));
    EXPECT_EQ(Serializer::readBytes("file", "new/folder"), "one два\n");
}

}  // namespace
}  // namespace core
