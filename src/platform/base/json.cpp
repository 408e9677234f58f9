#include "platform/base/json.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Json = nlohmann::json;

/// Builds the value while the parser runs, so that nesting is refused before it can exhaust the stack.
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
        add(container);
        open_.push_back(std::move(container));
        return true;
    }

    bool close() {
        open_.pop_back();
        return true;
    }

    std::vector<Value> open_;
    QString key_;
};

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
    return value.isPresent() && std::isfinite(value.toNumber()) ? value.toText().toUtf8() : "null";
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

QByteArray toJson(const Value& value) {
    return write(value, 0);
}

}  // namespace platform
