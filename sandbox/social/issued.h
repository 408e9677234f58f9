// What a network has handed out and will later be shown again: codes, tokens and their secrets.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "encoding.h"

namespace sandbox {

/// Secret texts that nobody can guess, each standing for a `Grant`. Lives as long as the sandbox runs, so
/// that a token of an earlier run is as unknown as an expired one. May be called from many threads at once.
template <class Grant>
class Issued {
public:
    explicit Issued(std::size_t length = 32) : length_(length) {}

    /// The new text that stands for `grant`.
    std::string add(Grant grant) {
        const std::string text = randomCode(length_);
        const std::lock_guard lock(mutex_);
        grants_.insert_or_assign(text, std::move(grant));
        return text;
    }

    std::optional<Grant> find(const std::string& text) const {
        const std::lock_guard lock(mutex_);
        const auto found = grants_.find(text);
        return found == grants_.end() ? std::nullopt : std::optional(found->second);
    }

    /// Like `find`, but the text can be used only once.
    std::optional<Grant> take(const std::string& text) {
        const std::lock_guard lock(mutex_);
        auto node = grants_.extract(text);
        return node ? std::optional(std::move(node.mapped())) : std::nullopt;
    }

    /// Changes the grant in place; false when the text is unknown.
    template <class Change>
    bool update(const std::string& text, Change change) {
        const std::lock_guard lock(mutex_);
        const auto found = grants_.find(text);
        if (found == grants_.end())
            return false;
        change(found->second);
        return true;
    }

private:
    std::size_t length_;
    mutable std::mutex mutex_;
    std::map<std::string, Grant> grants_;
};

}  // namespace sandbox
