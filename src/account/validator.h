// The checks that forms run on their fields before they send anything.
#pragma once

#include "account/prelude.h"
#include "platform/text/text_field.h"

namespace account {

/// Nothing is trimmed: blanks count. The two patterns are decided by hand, in linear time, because a
/// backtracking matcher would freeze on a long pasted text.
class Validator {
public:
    static bool isNotEmpty(const TextField& field) { return !field.text().isEmpty(); }
    static bool isNotEqual(const TextField& first, const TextField& second) {
        return first.text() != second.text();
    }

    /// Whether the whole text matches `([a-z0-9_-]+.)*[a-z0-9_-]+@[a-z0-9_-]+(.[a-z0-9_-]+)*.[a-z]{2,6}`,
    /// where each dot stands for any character but a line feed.
    static bool isValidEmail(const QString& text);
    static bool isValidEmail(const TextField& field) { return isValidEmail(field.text()); }

    /// Tells an e-mail address from a login name: whether the text contains `[\w|.-]+@[\w|.-]+\.[a-z]{2,3}`,
    /// in any letter case.
    static bool looksLikeEmail(const QString& text);
};

}  // namespace account
