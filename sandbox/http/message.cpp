#include "http/message.h"

#include "encoding.h"

namespace sandbox {

Fields parseForm(std::string_view form) {
    Fields fields;
    while (!form.empty()) {
        std::string_view field = takeUntil(form, "&");
        if (field.empty())
            continue;
        const std::string name = formDecode(takeUntil(field, "="));
        fields[name] = formDecode(field);
    }
    return fields;
}

std::string Request::header(const std::string& name) const {
    const auto found = headers.find(name);
    return found == headers.end() ? std::string() : found->second;
}

Fields Request::parameters() const {
    const bool hasForm = header("content-type").starts_with("application/x-www-form-urlencoded");
    Fields fields = hasForm ? parseForm(body) : Fields();
    fields.merge(parseForm(query));
    return fields;
}

}  // namespace sandbox
