// The small text codings that the sandbox reads and writes.
#pragma once

#include <string>
#include <string_view>

namespace sandbox {

/// Removes from `text` everything up to and including the first `separator`, and gives what came before it.
std::string_view takeUntil(std::string_view& text, std::string_view separator);

std::string lowerCase(std::string_view text);

/// Undoes "+" and "%XX"; a "%" that starts no such code stands for itself.
std::string formDecode(std::string_view text);

std::string toBase64(std::string_view bytes);
/// Throws std::invalid_argument when `text` is not Base64.
std::string fromBase64(std::string_view text);

/// The digest as 32 lower-case hexadecimal digits.
std::string md5(std::string_view bytes);

/// Letters and digits that nobody can guess.
std::string randomCode(std::size_t length);

}  // namespace sandbox
