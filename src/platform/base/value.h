// A free-form value, as servers send it and as rooms and list rows receive it.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <utility>
#include <variant>

#include <QList>
#include <QString>

namespace platform {

/// Absent, null, a boolean, a number, a text, a list or a record.
///
/// Every reading is total: asking a text for a field gives an absent value, asking a record for its number
/// gives NaN. So a reply of the wrong shape never throws. Lists and records are shared by reference.
class Value {
public:
    using Field = std::pair<QString, Value>;

    /// A record of more fields than this keeps an index of its keys, so that a field is found at once. A
    /// smaller one looks through them, which takes a small part of the memory that an index would.
    static constexpr qsizetype MAX_UNINDEXED_FIELDS = 16;

    Value() = default;
    Value(std::nullptr_t) : data_(nullptr) {}
    Value(std::same_as<bool> auto flag) : data_(flag) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Value(T number) : data_(static_cast<int64_t>(number)) {}
    Value(double number) : data_(number) {}
    Value(QString text) : data_(std::move(text)) {}
    Value(const char* text) : data_(QString(text)) {}

    static Value list(QList<Value> items = {});
    static Value record(std::initializer_list<Field> fields = {});

    bool isAbsent() const { return is<std::monostate>(); }
    bool isNull() const { return is<std::nullptr_t>(); }
    /// Neither absent nor null.
    bool isPresent() const { return !isAbsent() && !isNull(); }
    bool isBool() const { return is<bool>(); }
    bool isNumber() const { return isWholeNumber() || is<double>(); }
    /// A number that is kept exactly, in 64 bits.
    bool isWholeNumber() const { return is<int64_t>(); }
    bool isText() const { return is<QString>(); }
    bool isList() const { return is<ListPtr>(); }
    bool isRecord() const { return is<RecordPtr>(); }

    /// The text form: "" for absent and null, "true" or "false", a number in decimal, a list's items joined
    /// by commas, and "[record]" for a record.
    QString toText() const;
    /// False for absent, null, false, 0, NaN and the empty text; true for everything else.
    bool isTruthy() const;
    /// Booleans count as 0 and 1, null and blank text as 0, decimal text as its number; the rest is NaN.
    double toNumber() const;
    /// The number without its fraction, exact for ids of up to 64 bits; 0 where there is no such number.
    int64_t toInt64() const;
    /// The same, wrapped at 32 bits.
    int toInt() const { return static_cast<int32_t>(toInt64()); }

    /// The number of items or fields; 0 for the other kinds.
    qsizetype size() const;

    Value operator[](const QString& key) const;
    bool has(const QString& key) const;
    /// The fields, in the order in which they were first set.
    QList<Field> fields() const;
    /// Sets a field. A value that is no record becomes an empty one first.
    void set(const QString& key, Value value);
    void remove(const QString& key);

    Value at(qsizetype index) const;
    QList<Value> items() const;
    /// Adds an item. A value that is no list becomes an empty one first.
    void append(Value item);
    /// Takes an item out of the list; absent when there is none at `index`.
    Value takeAt(qsizetype index);
    /// Gives back the room that a list or record keeps for items or fields to come.
    void squeeze();

    /// Whether both are the very same list or record.
    bool isSameAs(const Value& other) const;
    /// Equal content; the order of a record's fields does not count.
    bool operator==(const Value& other) const;

private:
    struct Record;
    using ListPtr = std::shared_ptr<QList<Value>>;
    using RecordPtr = std::shared_ptr<Record>;

    template <class T>
    bool is() const {
        return std::holds_alternative<T>(data_);
    }

    std::variant<std::monostate, std::nullptr_t, bool, int64_t, double, QString, ListPtr, RecordPtr> data_;
};

}  // namespace platform
