/*
 * Downloads files from a sandbox HTTP server through one cache object and checks what ends up on
 * disk, in the stored dates and in the events. A test puts or scripts a reply on the server, then
 * calls run(), or start() when it wants to look at a transfer that is held half way. The handlers
 * from SetUp() fill `events` and `progress` meanwhile. The date stored for a file makes the next
 * request conditional, so content and date are often checked together.
 */
#include <functional>

#include <QDir>
#include <QTemporaryDir>

#include "core/cache/cached_module.h"
#include "core/cache/list_file_cache.h"
#include "core/storage/mshared_object.h"
#include "support/modules.h"
#include "support/sandbox.h"
#include "support/testing.h"

namespace core {
namespace {

using support::eventually;
using testing::ElementsAre;

constexpr auto PROJECT = "ru.test.App";
constexpr auto OLD_DATE = "Mon, 01 Jan 2001 00:00:00 GMT";

class DownloadCache : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Http::trustCertificates(sandbox.caCertificate()));
        for (const char* type : {cache->FILE_MODIFIED, cache->FILE_NOT_MODIFIED, cache->COMPLETE})
            cache->on(type, cache, [this, type] { events.append(type); });
        cache->on(cache->PROGRESS, cache, [this] { progress.append(cache->commonPercent()); });
    }

    /// Each name is key, file name and path on the server at once.
    void start(const QStringList& names) {
        // Without this, run() would find the "Complete" of the run before and return while the new
        // transfer is still going on.
        events.clear();
        progress.clear();
        QList<CacheEntry> list;
        for (const QString& name : names)
            list.append({name, name, sandbox.url('/' + name), "sub"});
        cache->pushListFiles(list);
    }

    // A failed ASSERT leaves just this function: after a timeout the calling test goes on.
    void run(const QStringList& names) {
        start(names);
        ASSERT_TRUE(eventually([&] { return events.contains("Complete"); }));
    }

    // Sets up a copy with a known date, so that a test can tell whether a later transfer touched
    // the content, the date or both.
    void storeOldCopy(const QString& name) {
        sandbox.script('/' + name, {.body = "old", .headers = {{"last-modified", OLD_DATE}}});
        run({name});
        ASSERT_EQ(dateOf(name), OLD_DATE);
    }

    static QString pathOf(const QString& name) { return Files::storagePath("ru.test.App/sub/" + name); }
    // "absent" keeps a file that cannot be read apart from an empty one, which gives "".
    static QByteArray contentOf(const QString& name) { return Files::read(pathOf(name)).value_or("absent"); }
    static QString dateOf(const QString& name) {
        return MSharedObject::getLocal(PROJECT)->data[name].toText();
    }
    // Tells an empty header, "", from no header at all, "none". There must have been a request,
    // because last() needs a list that is not empty.
    QString lastDateSent() { return sandbox.requests().last().headers.value("if-modified-since", "none"); }

    support::Sandbox sandbox;
    support::LogCapture log;
    Ptr<ListFileCache> cache = make<ListFileCache>(PROJECT);
    QStringList events;
    QList<double> progress;
};

TEST_F(DownloadCache, FetchesALargeFileOnceAndThenOnlyRevalidatesIt) {
    // 20 << 20 is 20,971,520 bytes, large enough that a first report is expected before half of
    // the file is there.
    const QByteArray content(20 << 20, 'x');
    sandbox.putFile("/a", content);
    run({"a"});
    EXPECT_THAT(events, ElementsAre("FileModified", "Complete"));
    EXPECT_EQ(lastDateSent(), "");
    EXPECT_EQ(ListFileCache::cachedURL["a"], pathOf("a"));
    EXPECT_LT(progress.first(), 0.5);
    EXPECT_TRUE(std::ranges::is_sorted(progress));

    run({"a"});
    EXPECT_THAT(events, ElementsAre("FileNotModified", "Complete"));
    EXPECT_THAT(progress, ElementsAre(1));
    EXPECT_TRUE(contentOf("a") == content);
}

TEST_F(DownloadCache, GoesOnAfterAFailureAndGivesEachFileTheSameShare) {
    storeOldCopy("a");
    sandbox.putFile("/c", "0123456789");
    sandbox.script("/c", {.holdAfter = 5});
    sandbox.putFile("/d", "");
    start({"a", "b", "c", "d"});
    // Each of the four files has a quarter, whatever its size. `a` is unchanged and `b` is not on
    // the server, which gives 0.25 and 0.5; `c` is held after 5 of its 10 bytes and adds half a
    // quarter: 0.5 + 0.125 = 0.625.
    ASSERT_TRUE(eventually([&] { return progress.contains(0.625); }));
    EXPECT_EQ(progress.mid(0, 2), QList<double>({0.25, 0.5}));
    // Files are fetched one after another: while `c` is held, `d` has not been asked for.
    EXPECT_THAT(sandbox.requests("/d"), testing::IsEmpty());

    sandbox.release("/c");
    ASSERT_TRUE(eventually([&] { return events.contains("Complete"); }));
    // The failed `b` has no event of its own, so three file events stand for four files. Its path
    // is entered in `cachedURL` all the same.
    EXPECT_THAT(events, ElementsAre("FileNotModified", "FileModified", "FileModified", "Complete"));
    EXPECT_EQ(progress.last(), 1);
    EXPECT_EQ(ListFileCache::cachedURL["b"], pathOf("b"));
    EXPECT_THAT((QList{contentOf("a"), contentOf("b"), contentOf("c"), contentOf("d")}),
                ElementsAre("old", "absent", "0123456789", ""));
}

TEST_F(DownloadCache, KeepsTheOldCopyAndDateUntilATransferIsWhole) {
    storeOldCopy("a");
    const auto expectOldCopy = [&](const char* when) {
        EXPECT_EQ(contentOf("a"), "old") << when;
        EXPECT_EQ(dateOf("a"), OLD_DATE) << when;
    };
    sandbox.putFile("/a", "the new content");

    sandbox.script("/a", {.cutAfter = 4});
    run({"a"});
    expectOldCopy("cut off");

    sandbox.script("/a", {.holdAfter = 4});
    start({"a"});
    ASSERT_TRUE(eventually([&] { return !progress.isEmpty(); }));
    expectOldCopy("under way");
    // destroy() gives up the transfer, not the object: the runs below use the same cache and its
    // handlers again.
    cache->destroy();
    expectOldCopy("abandoned");
    // Hidden files are listed too, so that a leftover partial file would be found.
    EXPECT_THAT(QDir(pathOf("")).entryList(QDir::Files | QDir::Hidden), ElementsAre("a"));

    // A whole reply without a `last-modified` header replaces the content and leaves the stored
    // date as it was.
    sandbox.script("/a", {.body = "undated"});
    run({"a"});
    EXPECT_EQ(contentOf("a"), "undated");
    EXPECT_EQ(dateOf("a"), OLD_DATE);

    sandbox.stop();
    run({"a"});
    EXPECT_THAT(events, ElementsAre("Complete"));
    EXPECT_EQ(contentOf("a"), "undated");
}

TEST_F(DownloadCache, BringsBackALostFile) {
    sandbox.putFile("/a", "content");
    run({"a"});
    // The date is still stored when the file is gone. Sending it could bring the answer that
    // nothing has changed, and there would be no content, so the header has to go out empty.
    ASSERT_TRUE(Files::remove(pathOf("a")));
    run({"a"});
    EXPECT_EQ(lastDateSent(), "");
    EXPECT_EQ(contentOf("a"), "content");
}

TEST_F(DownloadCache, EndsWithoutADateWhenTheFileCannotBeWritten) {
    sandbox.putFile("/a", "content");
    // Two obstacles in turn: a plain file with the name of the project folder, then a folder with
    // the name of the file itself. Each has to give one "Cannot write" line, and the run must
    // still end.
    Files::write(Files::storagePath(PROJECT), "in the way of the folder");
    run({"a"});
    Files::remove(Files::storagePath(PROJECT));
    Files::makeFolder(pathOf("a"));
    run({"a"});
    EXPECT_EQ(dateOf("a"), "");
    EXPECT_THAT(log.lines.filter("Cannot write"), testing::SizeIs(2));
}

TEST_F(DownloadCache, FetchesARefusedModuleAgain) {
    sandbox.putFile("/a", support::signedModule(ModuleKind::Artwork, "a", {{"file", "art"}}));
    run({"a"});
    // The extra bytes spoil the module while its date is still stored. The refusal has to clear
    // that date, or the next run could hear that the file is unchanged and keep the damaged copy.
    Files::append(pathOf("a"), "damage");
    QString error;
    EXPECT_FALSE(openCachedModule(pathOf("a"), ModuleKind::Artwork, "a", &error));
    EXPECT_THAT(log.lines, ElementsAre(error));

    run({"a"});
    EXPECT_TRUE(openCachedModule(pathOf("a"), ModuleKind::Artwork, "a"));
    EXPECT_NE(dateOf("a"), "");
}

TEST_F(DownloadCache, TakesALinkForADamagedCopyAndLeavesWhatItLeadsToAlone) {
    const QByteArray module = support::signedModule(ModuleKind::Artwork, "a", {{"file", "art"}});
    // The empty header shows that what lies behind the link did not count as a stored copy; the
    // file checks show that a real file took the place of the link.
    const auto expectFetchedWhole = [&] {
        run({"a"});
        EXPECT_EQ(lastDateSent(), "");
        EXPECT_TRUE(QFileInfo(pathOf("a")).isFile() && !QFileInfo(pathOf("a")).isSymLink());
        EXPECT_TRUE(contentOf("a") == module);
    };
    struct Link {
        const char* what;
        /// Inside the storage; it leads to the outside file "a", or to the folder that holds it.
        QString path;
        bool toFolder;
        /// What the outside file holds; for a module, one that a read through the link would accept.
        QByteArray outside;
        std::function<void()> use;
    };
    const Link links[] = {
        {"a download", pathOf("a"), false, "outside", expectFetchedWhole},
        {"a folder on the way", pathOf(""), true, module, expectFetchedWhole},
        {"a module", pathOf("a"), false, module,
         [&] {
             EXPECT_FALSE(openCachedModule(pathOf("a"), ModuleKind::Artwork, "a"));
             EXPECT_EQ(dateOf("a"), "");
         }},
        {"a store", Files::storagePath("ru_test.Links"), false, R"({"login":"outsider"})",
         [] {
             // If the link were followed, the store would start with the outsider's login.
             const auto store = MSharedObject::getLocal("ru.test.Links");
             EXPECT_EQ(store->data, Value::record());
             store->data.set("login", "anna");
             EXPECT_TRUE(store->flush());
             store->destroy();
             EXPECT_EQ(MSharedObject::getLocal("ru.test.Links")->data["login"], Value("anna"));
         }},
    };

    sandbox.putFile("/a", module);
    for (const auto& [what, path, toFolder, content, use] : links) {
        SCOPED_TRACE(what);
        // A proper download comes first in each round, so that there is a stored date which must
        // not be used for the link.
        run({"a"});
        ASSERT_NE(dateOf("a"), "");
        const QTemporaryDir outside;
        const QString victim = outside.filePath("a");
        QFile original(victim);
        ASSERT_TRUE(original.open(QFile::WriteOnly) && original.write(content) == content.size());
        original.close();
        // A link needs a free name. In the second row that name belongs to the folder with the
        // downloaded copy, which has to go with its content.
        if (QFileInfo(path).isDir())
            QDir(path).removeRecursively();
        QFile::remove(path);
        ASSERT_TRUE(QFile::link(toFolder ? outside.path() : victim, path));

        use();
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        // Neither clearing nor saving may reach through the link: the outside folder gains no
        // file, and its one file keeps its bytes.
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a"});
        ASSERT_TRUE(original.open(QFile::ReadOnly));
        EXPECT_TRUE(original.readAll() == content);
    }
}

}  // namespace
}  // namespace core
