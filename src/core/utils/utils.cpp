/*
 * Makes cache-breaking queries, checks the form of e-mail addresses and transliterates Russian
 * text, each independently of the others.
 */
#include "core/utils/utils.h"

#include <QHash>
#include <QRegularExpression>

#include "platform/time/clock.h"

namespace core {

QString Utils::noCache() {
    return '?' + QString::number(Clock::wallTime().toMSecsSinceEpoch());
}

bool Utils::isValidEmail(const QString& email) {
    static const QRegularExpression pattern(R"(\A[A-Za-z][\w.-]+@\w[\w.-]+\.[\w.-]*[A-Za-z]{2}\z)");
    return pattern.match(email).hasMatch();
}

QString Utils::translit(const QString& text) {
    static const QHash<QChar, QString> latin = {
        {u'а', "a"}, {u'б', "b"}, {u'в', "v"}, {u'г', "g"},  {u'д', "d"},  {u'е', "e"},   {u'ё', "e"},
        {u'ж', "g"}, {u'з', "z"}, {u'и', "i"}, {u'й', "j"},  {u'к', "k"},  {u'л', "l"},   {u'м', "m"},
        {u'н', "n"}, {u'о', "o"}, {u'п', "p"}, {u'р', "r"},  {u'с', "s"},  {u'т', "t"},   {u'у', "u"},
        {u'ф', "f"}, {u'х', "h"}, {u'ц', "c"}, {u'ч', "ch"}, {u'ш', "sh"}, {u'щ', "sch"}, {u'ъ', ""},
        {u'ы', "y"}, {u'ь', ""},  {u'э', "e"}, {u'ю', "u"},  {u'я', "ya"}};

    QString result;
    for (const QChar letter : text) {
        // The table holds small letters only. A capital is looked up as small and its whole
        // replacement raised, so "Щ" gives "SCH".
        const auto found = latin.find(letter.toLower());
        if (found == latin.end())
            result += letter;
        else
            result += letter.isUpper() ? found->toUpper() : *found;
    }
    return result;
}

}  // namespace core
