/*
 * Implements a variant value whose readings fall back instead of failing. Lists and records sit
 * behind shared pointers, so copying a value copies the handle, and a change through one copy
 * shows in the others. The text, number and truth readings test the kinds in turn, and what is
 * left falls through to the last line. A record keeps its fields in a list for their order and,
 * once it grows, a hash from key to position that every change must keep in step.
 */
#include "platform/base/value.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QHash>
#include <QLocale>
#include <QStringList>

namespace platform {
namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

QString realToText(double number) {
    const double size = std::abs(number);
    // Plain digits serve from 1e-6 up to but not including 1e21, so 0.5 gives "0.5" and 1e21 gives
    // "1e+21". Adding 0.0 turns negative zero into zero, which keeps "-0" out of the text.
    const bool plain = size == 0 || (size >= 1e-6 && size < 1e21);
    return QString::number(number + 0.0, plain ? 'f' : 'g', QLocale::FloatingPointShortest);
}

double textToReal(const QString& text) {
    if (text.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const double number = text.toDouble(&ok);
    // Qt also reads "inf" and "nan" as numbers; the finite test turns both into NaN, like any text
    // that is no number.
    return ok && std::isfinite(number) ? number : NOT_A_NUMBER;
}

}  // namespace

/// An index costs a record some 1.8 KB even for one key, many times what a few fields take themselves.
struct Value::Record {
    QList<Field> fields;
    /// Empty until there are more than MAX_UNINDEXED_FIELDS fields.
    QHash<QString, qsizetype> positions;

    qsizetype find(const QString& key) const {
        if (!positions.isEmpty())
            return positions.value(key, -1);
        const auto found = std::ranges::find(fields, key, &Field::first);
        return found == fields.end() ? -1 : found - fields.begin();
    }

    // The key must not be in the record yet; `set` looks first. The 17th field builds the index
    // for all 17, and later ones add just their own entry. Removals do not drop the index when the
    // record shrinks below the limit again.
    void add(const QString& key, Value value) {
        fields.append({key, std::move(value)});
        if (!positions.isEmpty())
            positions.insert(key, fields.size() - 1);
        else if (fields.size() > MAX_UNINDEXED_FIELDS)
            for (qsizetype position = 0; position < fields.size(); ++position)
                positions.insert(fields[position].first, position);
    }

    // Fields behind the removed one move up, so their indexed positions drop by one: without
    // position 1, the field at 2 is found at 1. With no index, removing the key from it finds
    // nothing and the loop is skipped.
    void remove(qsizetype position) {
        const QString key = fields.takeAt(position).first;
        if (positions.remove(key))
            for (qsizetype& later : positions)
                later -= later > position;
    }
};

Value Value::list(QList<Value> items) {
    Value value;
    value.data_ = std::make_shared<QList<Value>>(std::move(items));
    return value;
}

Value Value::record(std::initializer_list<Field> fields) {
    Value value;
    value.data_ = std::make_shared<Record>();
    for (const auto& [key, field] : fields)
        value.set(key, field);
    return value;
}

QString Value::toText() const {
    if (isText())
        return std::get<QString>(data_);
    if (isBool())
        return std::get<bool>(data_) ? "true" : "false";
    if (isWholeNumber())
        return QString::number(std::get<int64_t>(data_));
    if (isNumber())
        return realToText(std::get<double>(data_));
    if (isRecord())
        return "[record]";
    // Absent and null arrive here too; they have no items, so the join gives "". Nested lists
    // flatten, and a null item leaves a gap: 1, null, 2 gives "1,,2".
    QStringList texts;
    for (const Value& item : items())
        texts.append(item.toText());
    return texts.join(',');
}

bool Value::isTruthy() const {
    if (isText())
        return !std::get<QString>(data_).isEmpty();
    if (isList() || isRecord())
        return true;
    const double number = toNumber();
    return number != 0 && !std::isnan(number);
}

double Value::toNumber() const {
    if (isWholeNumber())
        return static_cast<double>(std::get<int64_t>(data_));
    if (isNumber())
        return std::get<double>(data_);
    if (isBool())
        return std::get<bool>(data_);
    if (isText())
        return textToReal(std::get<QString>(data_));
    // Null counts as 0, but an absent value, like a list or a record, gives NaN.
    return isNull() ? 0 : NOT_A_NUMBER;
}

int64_t Value::toInt64() const {
    if (isWholeNumber())
        return std::get<int64_t>(data_);
    if (isText()) {
        bool ok = false;
        // Whole text is read without passing through a double, which would turn "9007199254740993"
        // into 9007199254740992. Text such as "12.7" fails here and takes the path below, giving
        // 12.
        const int64_t exact = std::get<QString>(data_).toLongLong(&ok);
        if (ok)
            return exact;
    }
    const double number = toNumber();
    // Casting a double outside the 64-bit range is undefined, so such numbers give 0. NaN fails
    // the comparison and gives 0 as well.
    return std::abs(number) < 0x1p63 ? static_cast<int64_t>(number) : 0;
}

qsizetype Value::size() const {
    return isList() ? items().size() : fields().size();
}

Value Value::operator[](const QString& key) const {
    if (!isRecord())
        return {};
    const Record& record = *std::get<RecordPtr>(data_);
    const qsizetype position = record.find(key);
    return position < 0 ? Value() : record.fields.at(position).second;
}

bool Value::has(const QString& key) const {
    return isRecord() && std::get<RecordPtr>(data_)->find(key) >= 0;
}

QList<Value::Field> Value::fields() const {
    return isRecord() ? std::get<RecordPtr>(data_)->fields : QList<Field>();
}

void Value::set(const QString& key, Value value) {
    // This replaces only this handle; other copies of the old value keep what they had. If it
    // already is a record, the change below reaches every copy that shares it.
    if (!isRecord())
        *this = record();
    Record& record = *std::get<RecordPtr>(data_);
    if (const qsizetype position = record.find(key); position >= 0)
        record.fields[position].second = std::move(value);
    else
        record.add(key, std::move(value));
}

void Value::remove(const QString& key) {
    if (!isRecord())
        return;
    Record& record = *std::get<RecordPtr>(data_);
    if (const qsizetype position = record.find(key); position >= 0)
        record.remove(position);
}

Value Value::at(qsizetype index) const {
    // An index out of range, negative included, gives an absent value.
    return items().value(index);
}

QList<Value> Value::items() const {
    // The returned list is a snapshot: Qt shares its storage until one side is written, so a later
    // `append` does not show in it.
    return isList() ? *std::get<ListPtr>(data_) : QList<Value>();
}

void Value::append(Value item) {
    if (!isList())
        *this = list();
    std::get<ListPtr>(data_)->append(std::move(item));
}

Value Value::takeAt(qsizetype index) {
    if (!isList() || index < 0 || index >= size())
        return {};
    return std::get<ListPtr>(data_)->takeAt(index);
}

void Value::squeeze() {
    // Only this level gives back room; nested lists and records keep theirs.
    if (isList())
        std::get<ListPtr>(data_)->squeeze();
    else if (isRecord())
        std::get<RecordPtr>(data_)->fields.squeeze();
}

bool Value::isSameAs(const Value& other) const {
    // Shared pointers compare by address. The test of the kind keeps two equal numbers or texts
    // from passing as the same object.
    return (isList() || isRecord()) && data_ == other.data_;
}

bool Value::operator==(const Value& other) const {
    // A whole number and a real compare as reals, so 1 equals 1.0. Two whole numbers go on to the
    // last line, where all 64 bits count.
    if (isNumber() && other.isNumber() && isWholeNumber() != other.isWholeNumber())
        return toNumber() == other.toNumber();
    if (isList() && other.isList())
        return std::ranges::equal(items(), other.items());
    if (isRecord() && other.isRecord()) {
        // Keys are unique within a record, so with equal sizes one direction is enough. `has`
        // tells a missing field from one that holds an absent value, since both read the same.
        return size() == other.size() && std::ranges::all_of(fields(), [&](const Field& field) {
                   return other.has(field.first) && other[field.first] == field.second;
               });
    }
    return data_ == other.data_;
}

}  // namespace platform
