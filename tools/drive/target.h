// How a command names a node: `login_field`, `StartView`, `"Sign in"`, `alert/ok`, `ItemRenderer#2`; or a
// place in a web page that shows on the stage: `web_view`, `web_view/"Allow"`.
#pragma once

#include "drive/scene.h"
#include "platform/device/web_view.h"

namespace drive {

/// A place in a web page, in stage coordinates.
struct PageSpot {
    Ptr<WebPageProbe> page;
    QRectF area;
    /// All that the page shows there.
    QString text;
};

/// What a target names now: nodes of the stage, or else a place in a page.
struct Found {
    std::vector<Sighting> sightings;
    std::optional<PageSpot> spot;

    bool isEmpty() const { return sightings.empty() && !spot; }
};

/// A bare word matches a node's name or class. Quoted text matches the text fields that contain it, those
/// that hold nothing else first; `\"` and `\\` stand for a quote and a backslash. `A/B` is B anywhere inside
/// A, and `#2` takes the second match, counted in tree order.
class Target {
public:
    /// Malformed text is a `CommandError`.
    explicit Target(const QString& text);

    const QString& text() const { return text_; }
    /// The first match followed by all that is visible inside it; empty when nothing visible matches.
    std::vector<Sighting> find(const Ptr<Stage>& stage) const;
    /// The stage's nodes first. `web_view` is the page shown last; `web_view/"text"`, and quoted text alone
    /// that no node shows, is the smallest element of a shown page with that text, `#2` the second page's.
    Found locate(const Ptr<Stage>& stage) const;

private:
    struct Step {
        QString word;
        bool quoted = false;
        /// From 1; 0 keeps every match.
        size_t ordinal = 0;

        /// The positions in `scene` that match, out of those marked in `candidates`.
        std::vector<size_t> matches(const std::vector<Sighting>& scene,
                                    const std::vector<bool>& candidates) const;
    };

    /// The quoted text that a page should show, for a target that may lie in one; null text for the page.
    std::optional<Step> pageStep() const;
    static std::optional<PageSpot> findInPages(const Ptr<Stage>& stage, const Step& step);

    QString text_;
    std::vector<Step> steps_;
};

}  // namespace drive
