// How a command names a node: `login_field`, `StartView`, `"Sign in"`, `alert/ok`, `ItemRenderer#2`.
#pragma once

#include "drive/scene.h"

namespace drive {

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

    QString text_;
    std::vector<Step> steps_;
};

}  // namespace drive
