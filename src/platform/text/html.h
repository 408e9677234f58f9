// The small subset of HTML that text fields show. It never loads a file or an address.
#pragma once

#include <QString>

#include "platform/text/styled_text.h"

namespace platform {

/// Markup beyond this many characters is not read.
constexpr qsizetype MAX_HTML_LENGTH = 100'000;

/// Reads markup on top of the style `base`. No input is an error: what cannot be a tag or an entity is text.
StyledText readHtml(const QString& html, const TextStyle& base);
QString writeHtml(const StyledText& text);

/// Makes a text safe to put inside markup: it will be shown character for character.
QString escapeHtml(const QString& text);

}  // namespace platform
