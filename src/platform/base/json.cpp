#include "platform/base/json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include <QLocale>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Json = nlohmann::json;

// What each part of a value takes, in bytes, as measured with the system's allocator in a release build.
// Any value takes its place in a list, or beside its key in a record. A list or a record takes a small
// block of its own, and a block for its items or fields once it has one. A record of many fields takes an
// index of its keys, of 1,792 bytes for up to 37 keys and 48 a key beyond. A text takes a block that holds
// two bytes for each UTF-8 byte that it was read from, which is what the block keeps until the text changes.
// So in a long list an empty record counts 96 bytes, an empty list 80, a number 32, a text of two letters 68,
// a record of a player's 8 fields some 1,350; each is within a few percent of what it took.
constexpr qsizetype ITEM_COST = sizeof(Value);
constexpr qsizetype FIELD_COST = sizeof(Value::Field);
constexpr qsizetype LIST_COST = 48, RECORD_COST = 64, BLOCK_COST = 32;
constexpr qsizetype INDEX_COST = 1'792, INDEX_ENTRY_COST = 48;
constexpr qsizetype TEXT_COST = 32;

qsizetype textCost(const QString& text) {
    return text.isEmpty() ? 0 : TEXT_COST + 2 * text.capacity();
}

qsizetype indexCost(qsizetype fields) {
    return fields > Value::MAX_UNINDEXED_FIELDS ? std::max(INDEX_COST, fields * INDEX_ENTRY_COST) : 0;
}

/// What a value takes besides its place and its items or fields.
qsizetype ownCost(const Value& value) {
    if (value.isList())
        return LIST_COST;
    if (value.isRecord())
        return RECORD_COST;
    return value.isText() ? textCost(value.toText()) : 0;
}

/// What a container takes for one more item or field, beside its key, in its blocks and index.
qsizetype placeCost(const Value& container, const QString& key) {
    const qsizetype size = container.size();
    const qsizetype block = size == 0 ? BLOCK_COST : 0;
    if (container.isList())
        return block + ITEM_COST;
    return block + FIELD_COST + textCost(key) + indexCost(size + 1) - indexCost(size);
}

/// Builds the value while the parser runs, so that nesting and size are refused before they can exhaust
/// the stack or the memory.
class Reader final : public nlohmann::json_sax<Json> {
public:
    Value result;
    QString error;

    bool null() override { return add(nullptr); }
    bool boolean(bool flag) override { return add(flag); }
    bool number_integer(number_integer_t number) override { return add(number); }
    bool number_unsigned(number_unsigned_t number) override {
        // Beyond the signed range only the digits themselves keep an id intact.
        const bool fits = number <= number_unsigned_t{std::numeric_limits<int64_t>::max()};
        return add(fits ? Value(number) : Value(QString::number(number)));
    }
    bool number_float(number_float_t number, const string_t&) override { return add(number); }
    bool string(string_t& text) override { return add(QString::fromStdString(text)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return open(Value::record()); }
    bool start_array(std::size_t) override { return open(Value::list()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override {
        key_ = QString::fromStdString(name);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const Json::exception&) override {
        error = QString("Invalid JSON at byte %1").arg(position);
        return false;
    }

private:
    bool add(Value value) {
        if (!count(value))
            return false;
        if (open_.empty())
            result = std::move(value);
        else if (open_.back().isList())
            open_.back().append(std::move(value));
        else
            open_.back().set(key_, std::move(value));
        return true;
    }

    bool open(Value container) {
        if (open_.size() >= MAX_JSON_DEPTH) {
            error = "JSON nested too deeply";
            return false;
        }
        if (!add(container))
            return false;
        open_.push_back(std::move(container));
        return true;
    }

    /// A list or record grows ahead of its items by up to as much again as it holds; giving that back keeps
    /// the count true.
    bool close() {
        open_.back().squeeze();
        open_.pop_back();
        return true;
    }

    /// Counts a value before it is added, so that no more than the bound is ever built.
    bool count(const Value& value) {
        cost_ += ownCost(value) + (open_.empty() ? ITEM_COST : placeCost(open_.back(), key_));
        if (cost_ <= MAX_JSON_COST)
            return true;
        error = "JSON would take too much memory";
        return false;
    }

    std::vector<Value> open_;
    QString key_;
    qsizetype cost_ = 0;
};

/// What a value takes besides its place, with all that it holds.
qsizetype costWithin(const Value& value) {
    qsizetype cost = ownCost(value) + (value.size() > 0 ? BLOCK_COST : 0) + indexCost(value.fields().size());
    for (const Value& item : value.items())
        cost += ITEM_COST + costWithin(item);
    for (const auto& [key, field] : value.fields())
        cost += FIELD_COST + textCost(key) + costWithin(field);
    return cost;
}

QByteArray quoted(const QString& text) {
    const Json json = text.toStdString();
    return QByteArray::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QByteArray write(const Value& value, int depth) {
    if (depth > MAX_JSON_DEPTH)
        throw std::length_error("A value is nested too deeply to be written as JSON");
    QByteArrayList parts;
    if (value.isList()) {
        for (const Value& item : value.items())
            parts.append(write(item, depth + 1));
        return '[' + parts.join(',') + ']';
    }
    if (value.isRecord()) {
        for (const auto& [key, field] : value.fields()) {
            if (!field.isAbsent())
                parts.append(quoted(key) + ':' + write(field, depth + 1));
        }
        return '{' + parts.join(',') + '}';
    }
    if (value.isText())
        return quoted(value.toText());
    const double number = value.toNumber();
    if (!value.isPresent() || !std::isfinite(number))
        return "null";
    // In digits alone, a real number beyond the signed range would read back as the text of an id.
    if (value.isNumber() && !value.isWholeNumber() && std::abs(number) >= 0x1p63)
        return QByteArray::number(number, 'e', QLocale::FloatingPointShortest);
    return value.toText().toUtf8();
}

}  // namespace

std::optional<Value> parseJson(const QByteArray& text, QString* error) {
    Reader reader;
    if (text.size() > MAX_JSON_BYTES)
        reader.error = "JSON text too long";
    else if (Json::sax_parse(text.begin(), text.end(), &reader))
        return reader.result;
    if (error)
        *error = reader.error;
    return std::nullopt;
}

qsizetype jsonCost(const Value& value) {
    return ITEM_COST + costWithin(value);
}

QByteArray toJson(const Value& value) {
    return write(value, 0);
}

}  // namespace platform
