#include "account/validator.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace account {
namespace {

using Text = std::u32string_view;

constexpr size_t SHORTEST_ENDING = 2, LONGEST_ENDING = 6;

bool isSmallLetter(char32_t c) {
    return c >= 'a' && c <= 'z';
}

bool isLetter(char32_t c) {
    return isSmallLetter(c) || (c >= 'A' && c <= 'Z');
}

bool isSegmentCharacter(char32_t c) {
    return isSmallLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool isNameCharacter(char32_t c) {
    return isSegmentCharacter(c) || isLetter(c) || c == '.' || c == '|';
}

/// Whether the text is segments with single characters between them.
bool isRowOfSegments(Text text) {
    const auto areSeparators = [](char32_t a, char32_t b) {
        return !isSegmentCharacter(a) && !isSegmentCharacter(b);
    };
    return !text.empty() && isSegmentCharacter(text.front()) && isSegmentCharacter(text.back()) &&
           std::ranges::adjacent_find(text, areSeparators) == text.end();
}

/// Whether the text opens with a name, a dot and two letters.
bool opensWithHost(Text text) {
    for (size_t i = 0; i + 2 < text.size() && isNameCharacter(text[i]); ++i) {
        if (i > 0 && text[i] == '.' && isLetter(text[i + 1]) && isLetter(text[i + 2]))
            return true;
    }
    return false;
}

}  // namespace

bool Validator::isValidEmail(const QString& text) {
    if (text.contains('\n'))
        return false;
    // Up to the separator before its ending, an address is one row of segments, with "@" among its
    // separators.
    const std::u32string address = text.toStdU32String();
    for (size_t length = SHORTEST_ENDING; length <= LONGEST_ENDING && length < address.size(); ++length) {
        const Text ending = Text(address).substr(address.size() - length);
        const Text row = Text(address).substr(0, address.size() - length - 1);
        if (std::ranges::all_of(ending, isSmallLetter) && isRowOfSegments(row) && row.find('@') != Text::npos)
            return true;
    }
    return false;
}

bool Validator::looksLikeEmail(const QString& text) {
    // The search for a host stops at the next "@", so no stretch of the text is searched twice.
    const std::u32string login = text.toStdU32String();
    for (size_t i = 1; i < login.size(); ++i) {
        if (login[i] == '@' && isNameCharacter(login[i - 1]) && opensWithHost(Text(login).substr(i + 1)))
            return true;
    }
    return false;
}

}  // namespace account
