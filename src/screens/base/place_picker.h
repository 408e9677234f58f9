// A country, a region in it and a city in that, each chosen from a pick list of the cities database.
#pragma once

#include <array>

#include "core/cities/sql_lite_query.h"
#include "screens/prelude.h"

namespace screens {

class AndroidDialog;

/// The three always belong together: another country clears region and city, another region the city.
///
/// A list is read anew each time it opens, so it never holds the places of an earlier choice, nor the names
/// of an earlier language.
class PlacePicker : public Object {
public:
    enum class Level { Country, Region, City };

    /// Id 0 and no title until one is chosen.
    struct Place {
        int id = 0;
        QString title;

        bool operator==(const Place&) const = default;
    };

    /// `changed` follows each choice, once its list has closed.
    explicit PlacePicker(Callback<> changed) : changed_(std::move(changed)) {}

    /// Opens the pick list as a popup. It stays empty while the level above is not chosen.
    void choose(Level level);

    /// Stops listening to the database and to the open list, and closes that list if it still shows.
    void dispose();

    /// Starts from places that are already known, such as the user's own; tells nobody.
    void preset(const Place& country, const Place& region, const Place& city) {
        places_ = {country, region, city};
    }

    const Place& country() const { return places_[0]; }
    const Place& region() const { return places_[1]; }
    const Place& city() const { return places_[2]; }

protected:
    void init() override;

private:
    void fillDialog();
    void onRowSelected(Event& event);

    Callback<> changed_;
    Ptr<SQLLiteQuery> query_;
    std::array<Place, 3> places_;
    /// The open list, which its popup owns, and the index in `places_` that it is for.
    Weak<AndroidDialog> dialog_;
    size_t depth_ = 0;
};

}  // namespace screens
