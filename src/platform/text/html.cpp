/*
 * Converts between a small subset of HTML and styled text. For reading, a scanner cuts the markup
 * into alternating texts and tags, and a builder keeps a stack of open elements, whose top gives
 * each text its style. Malformed markup is no error: unknown tags are dropped while their text
 * stays, and an unfinished tag is shown as text. Writing goes paragraph by paragraph and wraps
 * each run in a font tag with its flags inside.
 */
#include "platform/text/html.h"

#include <optional>

#include <QHash>
#include <QLocale>

namespace platform {

namespace {

constexpr qsizetype MAX_NESTING = 64;
// Counts the semicolon, so a name has at most 9 characters, enough for "#x10FFFF". The bound also
// keeps the search short in a text full of ampersands.
constexpr qsizetype MAX_ENTITY_LENGTH = 10;

constexpr std::pair<QStringView, char32_t> ENTITIES[] = {
    {u"amp", U'&'},   {u"lt", U'<'},    {u"gt", U'>'},     {u"quot", U'"'},
    {u"apos", U'\''}, {u"nbsp", 0xA0},  {u"laquo", U'«'},  {u"raquo", U'»'},
    {u"ndash", U'–'}, {u"mdash", U'—'}, {u"hellip", U'…'}, {u"copy", U'©'},
};
// Reader and writer share this table, so a flag added here is both understood and written.
constexpr std::pair<QStringView, bool TextStyle::*> FLAG_TAGS[] = {
    {u"b", &TextStyle::bold}, {u"i", &TextStyle::italic}, {u"u", &TextStyle::underline}};

/// The character that "&name;" stands for; 0 when there is none.
char32_t entityValue(QStringView name) {
    for (const auto& [known, value] : ENTITIES) {
        if (name == known)
            return value;
    }
    if (!name.startsWith(u'#'))
        return 0;
    const bool hex = name.startsWith(u"#x", Qt::CaseInsensitive);
    // "#x41" is read as hexadecimal 41 and "#65" as decimal 65, both the letter A. Malformed
    // digits give 0, which counts as no character.
    const char32_t code = name.mid(hex ? 2 : 1).toUInt(nullptr, hex ? 16 : 10);
    return code > QChar::LastValidCodePoint || QChar::isSurrogate(code) ? 0 : code;
}

QString decodeEntities(QStringView text) {
    QString result;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const qsizetype length = text[at] == u'&' ? text.mid(at + 1, MAX_ENTITY_LENGTH).indexOf(u';') : -1;
        // An ampersand that begins no known entity is kept as it stands.
        if (const char32_t value = length > 0 ? entityValue(text.mid(at + 1, length)) : 0) {
            result += QString::fromUcs4(&value, 1);
            // Stops on the semicolon, which the loop's own step then passes: for "&lt;" at 0 the
            // length is 2 and `at` becomes 3. The result is not scanned again, so "&amp;lt;" gives
            // "&lt;".
            at += length + 1;
        } else {
            result += text[at];
        }
    }
    return result;
}

struct Tag {
    QString name;
    bool closing = false;
    QHash<QString, QString> attributes;
};

/// Cuts markup into texts and tags.
class Scanner {
public:
    // Holds only a view, so the markup must outlive the scanner.
    explicit Scanner(QStringView html) : rest_(html) {}

    bool atEnd() const { return rest_.isEmpty(); }

    /// The text up to the next tag.
    QString takeText() {
        qsizetype length = 0;
        while (length < rest_.size() && !startsTag(rest_.mid(length)))
            ++length;
        return decodeEntities(take(length));
    }

    /// Nothing when the markup ends before the tag does.
    std::optional<Tag> takeTag() {
        // Expects to stand at the start of a tag, where `takeText` stops unless the markup is at
        // its end.
        Tag tag;
        skip(u'<');
        tag.closing = skip(u'/');
        tag.name = takeName();
        // Each pass takes at least one character, be it a slash, a space, an equals sign or part
        // of a name, so the loop ends even on malformed attributes.
        while (!skip(u'>')) {
            if (atEnd())
                return std::nullopt;
            takeAttribute(tag);
        }
        return tag;
    }

    QStringView rest() const { return rest_; }

private:
    static bool startsTag(QStringView text) {
        if (text.size() < 2 || text[0] != u'<')
            return false;
        // Other uses of the sign remain text, as in "a < b" or "<3".
        return text[1] == u'/' || text[1] == u'!' || (text[1].unicode() < 0x80 && text[1].isLetter());
    }

    QStringView take(qsizetype length) {
        const QStringView taken = rest_.first(length);
        rest_ = rest_.sliced(length);
        return taken;
    }
    template <class Predicate>
    QStringView takeWhile(Predicate matches) {
        return take(std::find_if_not(rest_.begin(), rest_.end(), matches) - rest_.begin());
    }
    // Answers whether the character was there, and takes it if so.
    bool skip(QChar character) { return !take(rest_.startsWith(character) ? 1 : 0).isEmpty(); }
    void skipSpaces() {
        takeWhile([](QChar c) { return c.isSpace(); });
    }

    QString takeName() {
        const auto inName = [](QChar c) { return !c.isSpace() && !QStringView(u"/=>").contains(c); };
        return takeWhile(inName).toString().toLower();
    }

    QStringView takeValue() {
        for (const QChar quote : {u'"', u'\''}) {
            if (!skip(quote))
                continue;
            // A quoted value may contain ">". Without its closing quote it swallows the rest, and
            // `takeTag` then finds no end.
            const QStringView value = takeWhile([quote](QChar c) { return c != quote; });
            skip(quote);
            return value;
        }
        return takeWhile([](QChar c) { return !c.isSpace() && c != u'>'; });
    }

    void takeAttribute(Tag& tag) {
        skip(u'/');
        const QString name = takeName();
        skipSpaces();
        // An attribute without a value is dropped; of a repeated one, the last value counts.
        if (!skip(u'='))
            return;
        skipSpaces();
        tag.attributes.insert(name, decodeEntities(takeValue()));
    }

    QStringView rest_;
};

void applyFontTag(const Tag& tag, TextStyle& style) {
    bool valid = false;
    const QString size = tag.attributes["size"].trimmed();
    // Number parsing also accepts "inf" and "nan", which must not become a size.
    if (const double number = size.toDouble(&valid); valid && std::isfinite(number)) {
        const bool relative = size.startsWith(u'+') || size.startsWith(u'-');
        // On a size of 12, "+2" gives 14, while "-20" gives -8 and is raised to 1. A leading minus
        // therefore never means a negative size.
        style.size = std::clamp(relative ? style.size + number : number, 1.0, MAX_FONT_SIZE);
    }
    // Takes hexadecimal digits with or without "#"; a word such as "red" fails to parse and leaves
    // the color as it was.
    if (const Rgb color = tag.attributes.value("color").remove(u'#').toUInt(&valid, 16); valid)
        style.color = color & 0xFFFFFF;
    if (const QString face = tag.attributes["face"]; !face.isEmpty())
        style.family = face;
}

/// The style inside the tag; nothing for a tag outside the subset.
std::optional<TextStyle> styleInside(const Tag& tag, TextStyle style) {
    for (const auto& [name, flag] : FLAG_TAGS) {
        if (tag.name == name) {
            style.*flag = true;
            return style;
        }
    }
    if (tag.name == u"font")
        applyFontTag(tag, style);
    else if (tag.name == u"p")
        style.align = tag.attributes.value("align", style.align).toLower();
    else
        return std::nullopt;
    return style;
}

/// Builds styled text from the texts and tags of some markup.
class Builder {
public:
    // The base style lies at the bottom of the stack and is never closed, so `style()` always has
    // an element to read.
    explicit Builder(const TextStyle& base) : open_{{QString(), base}} {}

    const StyledText& result() const { return result_; }

    void addText(const QString& text) {
        if (text.isEmpty())
            return;
        // The break owed by a closed paragraph is written now, in the style of the text that
        // follows.
        if (std::exchange(paragraphEnded_, false))
            result_.append("\n", style());
        result_.append(text, style());
    }

    void addTag(const Tag& tag) {
        // Tested before `closing`, so "</br>" breaks the line too.
        if (tag.name == u"br")
            addText("\n");
        else if (tag.closing)
            close(tag.name);
        else
            open(tag);
    }

private:
    struct Element {
        QString name;
        TextStyle style;
    };

    const TextStyle& style() const { return open_.last().style; }

    void open(const Tag& tag) {
        if (tag.name == u"p")
            startParagraph();
        const auto inside = styleInside(tag, style());
        // The base takes one place, so 64 elements can be open. Text inside any deeper one keeps
        // the style of the last that fitted.
        if (inside && open_.size() <= MAX_NESTING)
            open_.append({tag.name, *inside});
    }

    void startParagraph() {
        const bool midLine = !result_.isEmpty() && !result_.text().endsWith(u'\n');
        // Both causes together give one break: "<p>a</p><p>b</p>" reads as two lines, and so does
        // "a<p>b". An empty paragraph still owes its break, so it remains as a blank line.
        if (std::exchange(paragraphEnded_, false) || midLine)
            result_.append("\n", style());
    }

    /// Also closes whatever was left open inside the element.
    void close(const QString& name) {
        // In "<b><i>x</b>y" the closing tag removes both elements, and "y" has the outer style
        // again. A closing tag that matches nothing is ignored.
        for (qsizetype depth = open_.size() - 1; depth > 0; --depth) {
            if (open_[depth].name == name) {
                open_.resize(depth);
                paragraphEnded_ |= name == u"p";
                return;
            }
        }
    }

    StyledText result_;
    QList<Element> open_;
    /// The break after a paragraph is written only when something follows it.
    bool paragraphEnded_ = false;
};

QString writeRun(const QString& text, const TextStyle& style) {
    QString html = escapeHtml(text);
    for (const auto& [name, flag] : FLAG_TAGS) {
        if (style.*flag)
            html = QString("<%1>%2</%1>").arg(name, html);
    }
    // As few digits as read back to the very same size.
    const QString size = QString::number(style.size, 'g', QLocale::FloatingPointShortest);
    return QString(R"(<font face="%1" size="%2" color="%3">%4</font>)")
        .arg(escapeHtml(style.family), size, rgba(style.color).name(), html);
}

}  // namespace

StyledText readHtml(const QString& html, const TextStyle& base) {
    Scanner scanner(QStringView(html).left(MAX_HTML_LENGTH));
    Builder builder(base);
    for (builder.addText(scanner.takeText()); !scanner.atEnd(); builder.addText(scanner.takeText())) {
        // Kept because a failed `takeTag` has already used up the markup.
        const QStringView rest = scanner.rest();
        if (const auto tag = scanner.takeTag())
            builder.addTag(*tag);
        else
            builder.addText(decodeEntities(rest));
    }
    return builder.result();
}

QString writeHtml(const StyledText& text) {
    if (text.isEmpty())
        return {};
    QString html;
    for (const StyledText& paragraph : text.paragraphs()) {
        // The whole paragraph takes the alignment of its first character.
        html += QString(R"(<p align="%1">)").arg(escapeHtml(paragraph.styleAt(0, {}).align));
        for (const StyledText::Run& run : paragraph.runs())
            html += writeRun(paragraph.textOf(run), run.style);
        html += "</p>";
    }
    return html;
}

QString escapeHtml(const QString& text) {
    // Qt's escaping leaves the apostrophe alone. It is replaced afterwards, or the ampersand of
    // "&apos;" would be escaped as well.
    return text.toHtmlEscaped().replace(u'\'', "&apos;");
}

}  // namespace platform
