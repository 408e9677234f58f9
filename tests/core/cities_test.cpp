/*
 * Queries a copy of the city database and checks the answers, the events and what happens when a
 * file or a connection goes bad. Each test puts the path of its own copy into `cachedURL`, where a
 * new Screen finds it. Making a Screen starts the connection; its handlers collect event names,
 * and next() waits for them. The client and `locationData` are shared by all screens, so several
 * tests are about what one screen may do to another.
 */
#include <QFile>
#include <QTemporaryDir>

#include "core/cache/list_file_cache.h"
#include "core/cities/sql_lite_query.h"
#include "platform/storage/files.h"
#include "support/downloads.h"
#include "support/testing.h"

namespace core {
namespace {

using support::eventually;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int RUSSIA = 1;
constexpr int MOSCOW_REGION = 2;
constexpr int MOSCOW = 3;

/// A query object that notes its events.
struct Screen : SQLLiteQuery {
    // The connected event is sent later than the base class's init(), so handlers added after that
    // call still hear it.
    void init() override {
        SQLLiteQuery::init();
        for (const char* type : {CONNECTION_ESTABLISHED, COUNTRIES_RECEIVED, REGIONS_RECEIVED,
                                 CITIES_RECEIVED, DATA_RECEIVED, DATA_FAILED})
            on(type, this, [this, type] { events.append(type); });
    }

    /// Waits for an event and takes all that have come.
    QString next() {
        EXPECT_TRUE(eventually([&] { return !events.isEmpty(); }));
        // Joining the names makes a comparison with one name strict: a second event would give "A
        // B" and fail. After a timeout the result is an empty string.
        return std::exchange(events, {}).join(' ');
    }

    QStringList events;
};

class Cities : public testing::Test {
protected:
    /// A copy of the database that the build makes.
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(BUILD_DIR "/www/swf/mobile/cities.db", path));
        ListFileCache::cachedURL["cities"] = path;
    }

    static Ptr<Screen> connected() {
        const auto screen = make<Screen>();
        EXPECT_EQ(screen->next(), "ConnectionEstablished");
        return screen;
    }

    // Works on the file through a connection of its own, beside the one that the screens share. If
    // no answer comes at all, value() throws and ends the test.
    QList<Value> run(const QString& sql) {
        std::optional<SqlResult> answer;
        Database database(path, Database::Mode::Update, {});
        database.query(sql, {}, {Owner::process(), [&](const SqlResult& result) { answer = result; }});
        EXPECT_TRUE(eventually([&] { return answer && answer->ok(); })) << sql.toStdString();
        return answer.value().rows;
    }

    void expectError() {
        QString error;
        const auto listener = make<Object>();
        SQLLiteClient::dispatcher->on(SqlErrorEvent::ERROR, listener, [&](Event& event) {
            error = dynamic_cast<SqlErrorEvent&>(event).text;
        });
        EXPECT_TRUE(eventually([&] { return !error.isEmpty(); }));
        EXPECT_FALSE(SQLLiteClient::isReady());
    }

    static Value listRow(const char* title, int id) { return Value::record({{"title", title}, {"id", id}}); }
    static Value locationRow(int parent, const char* title, int id) {
        return Value::record({{"parent", parent}, {"title", title}, {"id", id}});
    }

    support::LogCapture log;
    QTemporaryDir folder;
    QString path = folder.filePath("cities.db");
    const Value& location = SQLLiteQuery::locationData;
};

TEST_F(Cities, ListsCountriesInThePlayersLanguageAndTheirPlacesInRussian) {
    const auto screen = connected();
    // `de` and the empty language have no title of their own and get the English one.
    const std::pair<const char*, const char*> cases[] = {{"ru", "Россия"}, {"en", "Russia"}, {"cn", "俄罗斯"},
                                                         {"pt", "Rússia"}, {"de", "Russia"}, {"", "Russia"}};
    for (const auto& [language, title] : cases) {
        screen->getCountries(titleSuffix(language));
        ASSERT_EQ(screen->next(), "CountriesReceived");
        EXPECT_EQ(screen->countries.value(0), listRow(title, RUSSIA)) << language;
    }

    screen->getRegions(RUSSIA);
    ASSERT_EQ(screen->next(), "RegionsReceived");
    EXPECT_EQ(screen->regions.value(0), listRow("Москва и Московская область", MOSCOW_REGION));
    screen->getCities(MOSCOW_REGION);
    ASSERT_EQ(screen->next(), "CitiesReceived");
    EXPECT_EQ(screen->cities.value(0), listRow("Москва", MOSCOW));
    // A city has no children; the empty list still arrives as an event and not as a failure.
    screen->getCities(MOSCOW);
    ASSERT_EQ(screen->next(), "CitiesReceived");
    EXPECT_THAT(screen->cities, IsEmpty());
}

TEST_F(Cities, FollowsACityUpToItsCountryOrToTheFirstMissingRow) {
    // Adds a row with id -1 whose parent -2 does not exist, a chain that breaks after one step.
    run("INSERT INTO city VALUES (-1, -2, '', '', '', '')");
    const auto screen = connected();
    screen->getLocationDataByCityId(MOSCOW, "_pt");
    ASSERT_EQ(screen->next(), "DataReceived");
    // The suffix counts for the city alone: its region and country keep their Russian titles.
    EXPECT_EQ(location["city"], locationRow(MOSCOW_REGION, "Moscou", MOSCOW));
    EXPECT_EQ(location["region"], locationRow(RUSSIA, "Москва и Московская область", MOSCOW_REGION));
    EXPECT_EQ(location["country"], locationRow(0, "Россия", RUSSIA));

    // Success takes three rows. From the region the chain is 2, 1 and then parent 0, which is no
    // row, so two are found; -1 gives one and -2 none. The rows found stay in `location` after the
    // failure.
    const std::pair<int, int> rowsFound[] = {{MOSCOW_REGION, 2}, {-1, 1}, {-2, 0}};
    for (const auto& [id, rows] : rowsFound) {
        screen->getLocationDataByCityId(id);
        ASSERT_EQ(screen->next(), "DataFailed");
        EXPECT_EQ(location.size(), rows) << id;
    }
}

TEST_F(Cities, NeitherANameNorASuffixCanChangeTheStatement) {
    // In SQL the doubled quote stands for one, so the stored title is L'Aquila.
    run("UPDATE city SET title_en = 'L''Aquila' WHERE id = 3");
    const auto screen = connected();
    screen->getLocationDataByCity("L'Aquila", "_en");
    ASSERT_EQ(screen->next(), "DataReceived");
    EXPECT_EQ(location["city"]["id"].toInt(), MOSCOW);
    // Pasted into the statement, this would close the string and select row 3; as a value it
    // matches no title.
    screen->getLocationDataByCity("' OR id = 3 --");
    ASSERT_EQ(screen->next(), "DataFailed");
    EXPECT_EQ(location.size(), 0);

    // A suffix that is not known falls back to the Russian title and does not become part of the
    // SQL. The English title for `de` in the first test is thus the work of titleSuffix().
    for (const char* suffix : {"_de", "_en || sqlite_version()"}) {
        screen->getCountries(suffix);
        ASSERT_EQ(screen->next(), "CountriesReceived");
        EXPECT_EQ(screen->countries.value(0), listRow("Россия", RUSSIA)) << suffix;
    }
}

TEST_F(Cities, AQueryAskedTooEarlyOrOvertakenNeverAnswers) {
    const auto screen = make<Screen>();
    // Asked before the connection is there, the query is dropped and not queued: the next event is
    // the connection alone.
    screen->getCities(MOSCOW_REGION);
    ASSERT_EQ(screen->next(), "ConnectionEstablished");
    EXPECT_FALSE(SQLLiteClient::isExecuting());

    screen->getCountries();
    // Replaces the query before it, which is still under way, so one event comes and `countries`
    // stays empty.
    screen->getRegions(RUSSIA);
    EXPECT_TRUE(SQLLiteClient::isExecuting());
    EXPECT_EQ(screen->next(), "RegionsReceived");
    EXPECT_THAT(screen->countries, IsEmpty());
}

TEST_F(Cities, AScreenOnItsWayOutDoesNotDisturbTheNextOne) {
    auto leaving = connected();
    // This query is still open when the next screens are made, and `skipped` is overtaken by
    // `arriving` before it connects. Neither old screen may hear anything more.
    leaving->getCountries();
    const auto skipped = make<Screen>();
    const auto arriving = connected();

    arriving->getLocationDataByCityId(MOSCOW);
    // Calls from a screen that has been replaced must neither cancel the query of `arriving` nor
    // close its connection.
    leaving->getRegions(RUSSIA);
    leaving->closeConnection();
    EXPECT_EQ(arriving->next(), "DataReceived");
    // `location` is shared, so this late call must not clear the three rows that `arriving` has
    // received.
    leaving->getLocationDataByCityId(MOSCOW);
    EXPECT_EQ(location.size(), 3);
    EXPECT_THAT(leaving->events + skipped->events, IsEmpty());

    arriving->getCountries();
    leaving.reset();
    EXPECT_EQ(arriving->next(), "CountriesReceived");
}

TEST_F(Cities, AnUnusableFileLeavesTheScreenUnconnected) {
    // One path has no file; the other leads to a file that is not a database.
    for (const QString& file : {folder.filePath("missing"), QString(SOURCE_DIR "/CMakeLists.txt")}) {
        ListFileCache::cachedURL["cities"] = file;
        const auto screen = make<Screen>();
        expectError();
        EXPECT_THAT(screen->events, IsEmpty());
    }
    EXPECT_EQ(SQLLiteClient::connect(""), nullptr);
}

TEST_F(Cities, AStoredDatabaseThatCannotBeReadLosesItsDate) {
    const support::Sandbox sandbox;
    // Has to be read before the table is renamed, because run() changes the file at `path`, from
    // which the second case is then taken.
    const QByteArray whole = Files::read(path).value();
    run("ALTER TABLE city RENAME TO town");
    // Cut short, it does not open; without its table, it opens but cannot be queried.
    const std::pair<QByteArray, QString> cases[] = {
        {whole.left(whole.size() / 2), ""}, {Files::read(path).value(), ""}, {whole, support::STORED_DATE}};
    for (const auto& [content, date] : cases) {
        support::storeDownload(sandbox, "cities", content);
        const auto screen = make<Screen>();
        bool failed = false;
        const auto listener = make<Object>();
        SQLLiteClient::dispatcher->on(SqlErrorEvent::ERROR, listener, [&failed] { failed = true; });
        // Waits for either outcome, as does the wait after the query. `failed` stays set, so a
        // file that did not open passes the second wait at once.
        ASSERT_TRUE(eventually([&] { return failed || !screen->events.isEmpty(); }));
        screen->getCountries();
        ASSERT_TRUE(eventually([&] { return failed || screen->events.contains("CountriesReceived"); }));
        EXPECT_EQ(support::storedDate("cities"), date) << content.size();
    }
}

TEST_F(Cities, ARefusedWriteClosesTheConnectionUntilTheNextScreen) {
    const auto screen = connected();
    // The connection refuses to write, and the error closes it. The old screen gets no answer
    // after that; making another one connects again.
    SQLLiteClient::callQuery({"DELETE FROM city"});
    expectError();
    screen->getCountries();

    const auto next = connected();
    next->getLocationDataByCityId(MOSCOW);
    EXPECT_EQ(next->next(), "DataReceived");
    EXPECT_THAT(screen->events, IsEmpty());
}

TEST_F(Cities, EveryChoiceInTheDataLeadsToACity) {
    // Walks down from the rows with parent 0 and counts levels: country 1, region 2, city 3. Rows
    // that are nobody's parent are the dead ends. A country without regions would add a level 1,
    // and a dead end that cannot be reached from the top would add a null through the LEFT JOIN,
    // so a single 3 rules out both.
    const auto levelsOfDeadEnds = run(R"(
        WITH RECURSIVE reached(id, level) AS (
            SELECT id, 1 FROM city WHERE parent = 0
            UNION ALL SELECT city.id, level + 1 FROM city JOIN reached ON city.parent = reached.id)
        SELECT DISTINCT level FROM city LEFT JOIN reached USING (id)
        WHERE id NOT IN (SELECT parent FROM city))");
    EXPECT_THAT(levelsOfDeadEnds, ElementsAre(Value::record({{"level", 3}})));
}

}  // namespace
}  // namespace core
