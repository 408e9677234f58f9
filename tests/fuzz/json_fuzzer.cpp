// The reader of server replies, and the loose readings that screens make of what it reads. Whatever it
// takes must keep within its bound and take no more memory than it counted, and must write out to text
// that reads back as the same value, written the same again.

#include <sanitizer/allocator_interface.h>

#include "fuzzing.h"
#include "platform/base/json.h"

using namespace platform;

namespace {

/// Reads every value within, as screens read the fields of a reply.
void readLoosely(const Value& value) {
    (void)value.toText();
    (void)value.isTruthy();
    (void)value.toNumber();
    (void)value.toInt();
    for (const Value& item : value.items())
        readLoosely(item);
    for (const auto& [key, field] : value.fields()) {
        fuzzing::require(value[key] == field, "a field is found by its key");
        readLoosely(field);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text = fuzzing::bytes(data, size);
    const size_t before = __sanitizer_get_current_allocated_bytes();
    const std::optional<Value> read = parseJson(text);
    if (!read)
        return 0;
    const size_t held = __sanitizer_get_current_allocated_bytes() - before;
    fuzzing::require(jsonCost(*read) <= MAX_JSON_COST, "what is read keeps within the bound");
    fuzzing::require(held <= size_t(jsonCost(*read)), "what is read takes no more memory than it counts");
    readLoosely(*read);

    const QByteArray written = toJson(*read);
    const std::optional<Value> again = parseJson(written);
    fuzzing::require(again.has_value(), "what the writer makes can be read");
    fuzzing::require(*again == *read, "what is written reads back as the same value");
    fuzzing::require(toJson(*again) == written, "and is written the same again");
    return 0;
}
