#include "platform/sql/database.h"

#include "platform/storage/files.h"
#include "support/testing.h"

namespace platform {
namespace {

using support::eventually;
using Mode = Database::Mode;

SqlResult ask(Database& database, const QString& sql, const QList<Value>& values = {}) {
    SqlResult answer{.error = "no answer"};
    database.query(sql, values, {Owner::process(), [&](const SqlResult& result) { answer = result; }});
    EXPECT_TRUE(database.isBusy());
    EXPECT_TRUE(eventually([&] { return !database.isBusy(); }));
    return answer;
}

QString emptyDatabase() {
    const QString path = Files::storagePath("test.db");
    Files::write(path, "");
    return path;
}

TEST(Database, BindsValuesAndKeepsAReadOnlyFileUnchanged) {
    const QString path = emptyDatabase();
    const Value id = (int64_t{1} << 60) + 1;
    const Value title = "Ол'га'); DROP TABLE city; --";
    Database writer(path, Mode::Update, {});
    writer.query("CREATE TABLE city (id INTEGER, title TEXT, note)", {}, {});
    ASSERT_EQ(ask(writer, "INSERT INTO city VALUES (?, ?, ?)", {id, title, nullptr}).error, "");

    Database reader(path, Mode::Read, {});
    EXPECT_FALSE(ask(reader, "DELETE FROM city").ok());
    EXPECT_FALSE(ask(reader, "SELECT missing FROM city").ok());
    EXPECT_EQ(Value::list(ask(reader, "SELECT * FROM city WHERE title = ?", {title}).rows),
              Value::list({Value::record({{"id", id}, {"title", title}, {"note", nullptr}})}));
}

TEST(Database, ReportsAFileThatIsMissingOrNoDatabase) {
    Files::write(Files::storagePath("page"), QByteArray(2000, 'x'));
    for (const char* name : {"missing", "page"}) {
        std::optional<bool> ok;
        const Database database(Files::storagePath(name), Mode::Update,
                                {Owner::process(), [&](const SqlResult& result) { ok = result.ok(); }});
        ASSERT_TRUE(eventually([&] { return ok.has_value(); }));
        EXPECT_FALSE(*ok) << name;
    }
    EXPECT_FALSE(Files::exists(Files::storagePath("missing")));
}

TEST(Database, DropsAnswersWhenCancelledOrDestroyedFromACallback) {
    const Callback<const SqlResult&> unwanted{Owner::process(), [] { ADD_FAILURE(); }};
    auto database = std::make_unique<Database>(emptyDatabase(), Mode::Read, nullptr);
    database->query("SELECT 1", {}, unwanted);
    database->cancel();
    EXPECT_FALSE(database->isBusy());
    database->query("SELECT 2", {}, {Owner::process(), [&] { database.reset(); }});
    database->query("SELECT 3", {}, unwanted);
    ASSERT_TRUE(eventually([&] { return !database; }));

    static Database outlivesTheApplication(emptyDatabase(), Mode::Read, {});
    EXPECT_TRUE(ask(outlivesTheApplication, "SELECT 4").ok());
}

}  // namespace
}  // namespace platform
