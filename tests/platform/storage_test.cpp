/*
 * Exercises files, key-value stores and the keyring on real folders, and for the keyring on a
 * session bus. Paths come from Files::storagePath and depend on a storage root shared by the whole
 * process, so tests that move the root set it back. Opening a keyring or a database answers later
 * through a callback, and the tests wait for it with eventually(). File contents are checked
 * together with permissions, leftovers and what lies outside the storage.
 */
#include <functional>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/sql/database.h"
#include "platform/storage/files.h"
#include "platform/storage/key_value_store.h"
#include "platform/storage/keyring.h"
#include "support/keyring_daemon.h"
#include "support/testing.h"

namespace platform {
namespace {

using support::eventually;

// In Qt's permission bits 0x70 stands for the group and 0x07 for others, so a single bit of either
// fails. A missing file does not count as private.
bool isPrivate(const QString& relative) {
    const QFileInfo file(Files::storagePath(relative));
    return file.exists() && (file.permissions().toInt() & 0x77) == 0;
}

// Also checks that the answer never comes from inside open() itself, so callers can rely on it
// arriving later.
void openKeyring() {
    bool opened = false;
    Keyring::open({Owner::process(), [&] { opened = true; }});
    EXPECT_FALSE(opened);
    ASSERT_TRUE(eventually([&] { return opened; }));
}

// Waits for a write under way first, so that the reopened keyring can show what was stored.
void reopenKeyring() {
    ASSERT_TRUE(eventually([] { return !Keyring::isWriting(); }));
    openKeyring();
}

TEST(Files, ArePrivateDownFromTheStorage) {
    ASSERT_TRUE(Files::write(Files::storagePath("a/b/file"), "x"));
    const QString log = Files::storagePath("c/log");
    ASSERT_TRUE(Files::append(log, "1") && Files::append(log, "2"));
    EXPECT_EQ(Files::read(log), "12");
    // The empty path is the storage root, which has to be as private as the folders made on the
    // way to a file.
    for (const char* path : {"", "a", "a/b", "a/b/file", "c", "c/log"})
        EXPECT_TRUE(isPrivate(path)) << path;

    // The log is a file, so no folder can be made below it; and a folder has no content to read.
    EXPECT_FALSE(Files::write(log + "/below/a/file", "x"));
    EXPECT_FALSE(Files::read(Files::storagePath("a")));
}

TEST(FileWriter, ChangesNothingWithoutACommit) {
    const QString path = Files::storagePath("file");
    Files::write(path, "old");
    // The temporary writer is gone at the end of this statement without a commit. Hidden files are
    // listed next, as a forgotten temporary file might be one.
    EXPECT_TRUE(FileWriter(path).write("abandoned"));
    EXPECT_EQ(QDir(Files::storagePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"file"});

    FileWriter writer(path);
    writer.write("ne");
    writer.write("w");
    EXPECT_EQ(Files::read(path), "old");
    EXPECT_TRUE(writer.commit());
    EXPECT_EQ(Files::read(path), "new");
}

TEST(Files, TakeALinkForADamagedFileAndNeverReachThroughIt) {
    using Use = std::function<void(const QString& path)>;
    const std::pair<const char*, Use> uses[] = {
        {"read", [](const QString& path) { EXPECT_EQ(Files::read(path), std::nullopt); }},
        {"look", [](const QString& path) { EXPECT_FALSE(Files::exists(path)); }},
        {"remove", [](const QString& path) { Files::remove(path); }},
        {"write",
         [](const QString& path) {
             EXPECT_TRUE(Files::write(path, "new"));
             EXPECT_EQ(Files::read(path), "new");
         }},
        {"write piece by piece",
         [](const QString& path) {
             FileWriter writer(path);
             EXPECT_TRUE(writer.write("new") && writer.commit());
             EXPECT_EQ(Files::read(path), "new");
         }},
        {"append",
         [](const QString& path) {
             // Finding "new" alone shows that the link was replaced: through the link, the text
             // would stand behind "outside".
             EXPECT_TRUE(Files::append(path, "new"));
             EXPECT_EQ(Files::read(path), "new");
         }},
        {"make a folder",
         [](const QString& path) {
             EXPECT_TRUE(Files::makeFolder(path));
             EXPECT_TRUE(isPrivate(QDir(Files::storagePath()).relativeFilePath(path)));
         }},
        {"open as a database",
         [](const QString& path) {
             // With the link gone nothing is left at the path, and opening for update reports that
             // instead of making a new database.
             std::optional<SqlResult> opened;
             const Database database(path, Database::Mode::Update,
                                     {Owner::process(), [&](const SqlResult& result) { opened = result; }});
             ASSERT_TRUE(eventually([&] { return opened.has_value(); }));
             EXPECT_THAT(opened->error.toStdString(), testing::HasSubstr("There is no database"));
         }},
    };
    // The link is the stored file itself, or a folder on the way to it.
    const std::pair<const char*, const char*> links[] = {{"file", "file"}, {"a", "a/file"}};

    for (const auto& [link, relative] : links) {
        for (const auto& [use, act] : uses) {
            // Each use changes the storage, so each round gets fresh folders. The root has to be
            // set before storagePath() is asked for the path.
            const QTemporaryDir storage;
            const QTemporaryDir outside;
            Files::setStorageRoot(storage.path());
            const QString victim = outside.filePath("file");
            QFile original(victim);
            ASSERT_TRUE(original.open(QFile::WriteOnly) && original.write("outside") == 7);
            original.close();
            // The victim is open to group and others on purpose, so that making it private by
            // mistake would show.
            const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
            ASSERT_TRUE(original.setPermissions(readable));
            // Either way the path under test would lead to the same victim: directly, or as a/file
            // through a linked folder.
            ASSERT_TRUE(
                QFile::link(QString(link) == "file" ? victim : outside.path(), storage.filePath(link)));

            SCOPED_TRACE(std::string(use) + " through " + link);
            act(Files::storagePath(relative));
            // Even uses that just read or look have to clear the link away.
            EXPECT_FALSE(QFileInfo(storage.filePath(link)).isSymLink());
            QFile left(victim);
            EXPECT_TRUE(left.open(QFile::ReadOnly) && left.readAll() == "outside");
            // Without the bits that speak of the user who asks.
            EXPECT_EQ(left.permissions().toInt() & 0x7077, readable.toInt());
        }
    }
    Files::setStorageRoot({});
}

TEST(KeyValueStore, KeepsNamesApartAndSurvivesDamage) {
    KeyValueStore store("game");
    ASSERT_TRUE(store.set("lang", "de") && store.set("count", 2));
    // Joined to a folder as it is, this name would lead to the file of "game" and overwrite "de".
    ASSERT_TRUE(KeyValueStore("../stores/game").set("lang", "pt"));
    EXPECT_EQ(KeyValueStore("game").get("lang"), Value("de"));

    // JSON cut off in the middle reads as an empty store, also for an object made before the
    // damage, and the next set() starts afresh.
    Files::write(Files::storagePath("stores/game.json"), "{\"lang\":");
    EXPECT_TRUE(store.get("lang").isAbsent());
    EXPECT_TRUE(store.set("lang", "ru") && store.clear());
    EXPECT_TRUE(store.get("lang").isAbsent());
    EXPECT_EQ(KeyValueStore("../stores/game").get("lang"), Value("pt"));
}

TEST(Keyring, StoresNothingWhereThereIsNone) {
    // Neither address leads to a bus. Opening must still answer, and set() must say that nothing
    // was kept.
    for (const char* bus : {"disabled:", "unix:path=/nonexistent"}) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus);
        openKeyring();
        EXPECT_FALSE(Keyring::set("anna", "secret")) << bus;
        EXPECT_FALSE(Keyring::get("anna") || Keyring::clear() || Keyring::isWriting()) << bus;
    }
}

TEST(Keyring, KeepsTheSecretsOfEachStorageInTheSystemKeyring) {
    const support::KeyringDaemon daemon;
    // The length is given because the literal would otherwise end at its leading zero byte.
    // Secrets are bytes, not text.
    const QByteArray secret("\0\xffpass", 6);
    openKeyring();
    // The second set() does not wait for the first to be written; the later value has to win.
    ASSERT_TRUE(Keyring::set("anna", "first") && Keyring::set("anna", secret));
    reopenKeyring();
    EXPECT_EQ(Keyring::get("anna"), secret);

    // The daemon stays the same and just the root changes, so a secret found now would have leaked
    // from the other storage.
    Files::setStorageRoot(Files::storagePath("other"));
    reopenKeyring();
    EXPECT_FALSE(Keyring::get("anna"));

    // Back at the first root the secret must still be there, which shows that it was kept apart
    // and not lost.
    Files::setStorageRoot({});
    reopenKeyring();
    ASSERT_TRUE(Keyring::get("anna") && Keyring::clear());
    reopenKeyring();
    EXPECT_TRUE(Keyring::isSupported());
    EXPECT_FALSE(Keyring::get("anna"));
}

}  // namespace
}  // namespace platform
