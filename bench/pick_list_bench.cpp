// The longest list of cities must open without a noticeable wait: from the tap on the city field of a form,
// through the query of the cities database, to the first paint of the list.

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <QPainter>
#include <QTemporaryDir>

#include "bench.h"
#include "core/cache/list_file_cache.h"
#include "core/config/app_config.h"
#include "core/main/tirrasol.h"
#include "platform/display/stage.h"
#include "platform/sql/database.h"
#include "platform/storage/files.h"
#include "platform/window/application.h"
#include "scene.h"
#include "screens/base/android_dialog.h"
#include "screens/base/place_picker.h"
#include "ui/dialog/popup_view.h"

namespace {

using namespace screens;
using Level = PlacePicker::Level;

using bench::SCREEN;
constexpr int CITIES = 5000;
constexpr int ROUNDS = 15;
constexpr double ALLOWED_MS = 100;
constexpr Millis PATIENCE = 20s;

/// One country with one region, which holds all the cities.
const QString FILL_DATABASE[] = {
    "CREATE TABLE city (id INTEGER PRIMARY KEY, parent INTEGER, title TEXT, title_en TEXT)",
    "CREATE INDEX city_parent ON city (parent)",
    "INSERT INTO city VALUES (1, 0, 'Россия', 'Russia'), (2, 1, 'Московская область', 'Moscow Oblast')",
    QString("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO city SELECT 100 + i, 2, 'Город ' || i, 'Town ' || i FROM n")
        .arg(CITIES),
};

// Keeps the application's events running while it waits, since the conditions used here come true
// through callbacks and timers. Throws with `what` as its message once the patience runs out.
void waitUntil(const std::function<bool()>& condition, const char* what) {
    if (!Application::runUntil(condition, PATIENCE))
        throw std::runtime_error(what);
}

/// Writes the database, through the same platform layer that the client reads it with.
QString makeDatabase(const QTemporaryDir& folder) {
    const QString path = folder.filePath("cities.db");
    Files::write(path, {});
    const auto owner = make<Object>();
    bool ready = false;
    QString error;
    // Serves the opening and every statement alike. Errors are appended rather than replaced, so
    // the single check after the last statement also catches an early one.
    const Callback<const SqlResult&> note{owner, [&](const SqlResult& result) {
                                              error += result.error;
                                              ready = true;
                                          }};
    Database database(path, Database::Mode::Update, note);
    waitUntil([&] { return ready; }, "The database does not open");
    for (const QString& statement : FILL_DATABASE) {
        // Must be cleared before the query is sent; left true from the step before, it would end
        // the wait at once and the next statement would go out before this one was answered.
        ready = false;
        database.query(statement, {}, note);
        waitUntil([&] { return ready; }, "The database is not filled");
    }
    if (!error.isEmpty())
        throw std::runtime_error(error.toStdString());
    return path;
}

// The client's root on a stage without a window, with a picker whose lists are opened, tapped and
// painted by hand. A level is chosen first and a row tapped after, because tapping needs a filled
// list.
class Form {
public:
    Form() {
        root_ = stage_->add<tirrasol>("root");
        picker_ = make<PlacePicker>(Callback<>{owner_, [] {}});
    }

    /// The list of the open pick list, once it has its rows.
    Ptr<IList> rows() const {
        // The popup is looked for as the root's last child and the dialog as the popup's last
        // child. Anything else there gives null, which lets choose() poll this while the list is
        // still on its way.
        const auto popup = as<PopUpView>(root_->children().back());
        const auto dialog = popup ? as<AndroidDialog>(popup->children().back()) : nullptr;
        return dialog ? dialog->part<UIPicker>("scrollPane")->container() : nullptr;
    }

    void choose(Level level) {
        picker_->choose(level);
        waitUntil([this] { return rows() && rows()->length() > 0; }, "The list stays empty");
        // Painting belongs to the step, so a timed call covers the query, the building of rows and
        // their first paint.
        paint();
    }

    void tapFirstRow() {
        const QPointF row = rows()->getItem(0)->stageBounds().center();
        stage_->pressPointer(row);
        stage_->releasePointer(row);
    }

    void paint() {
        QPainter painter(&screen_);
        stage_->render(painter, screen_.rect());
    }

    void close() { tirrasol::facade->closeDialog(); }

private:
    Ptr<Object> owner_ = make<Object>();
    Ptr<Stage> stage_ = make<Stage>(SCREEN);
    Ptr<tirrasol> root_;
    Ptr<PlacePicker> picker_;
    QImage screen_{SCREEN, QImage::Format_RGB32};
};

// The folder is declared before the form and so outlives it: the database file is removed only
// after the form is gone.
bench::Result measure() {
    const QTemporaryDir folder;
    ListFileCache::cachedURL[SQLLiteQuery::CACHE_KEY] = makeDatabase(folder);
    AppConfig::lang = "en";

    Form form;
    // The levels narrow each other: the country has id 1, its region has parent 1, and the cities
    // have parent 2. Both choices are made once, outside the timing.
    form.choose(Level::Country);
    form.tapFirstRow();
    form.choose(Level::Region);
    form.tapFirstRow();

    std::vector<double> times(ROUNDS);
    std::ranges::generate(times, [&] {
        const double nanoseconds = bench::nanosecondsOf([&] { form.choose(Level::City); });
        // Closed outside the timed part. A list left open would already have rows, and the next
        // round's wait could end on the old one.
        form.close();
        return nanoseconds / 1e6;
    });
    return {"5,000 cities open, against the time allowed", "ms", bench::median(times), ALLOWED_MS, 1};
}

const bool added = bench::add("places", measure);

}  // namespace
