/*
 * Works out, from a received request, the signature that its sender should have computed.
 * signedParameters gathers decoded pairs from the query, form body and Authorization header;
 * signatureBaseString encodes and joins them with the method and the result of baseAddress;
 * hmacSha1Signature hashes that text. The functions share no state, so the caller passes each
 * result to the next. Parameters travel as Pairs rather than a map, so that repeated names survive
 * to be signed.
 */
#include "social/oauth1.h"

#include <algorithm>
#include <charconv>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "encoding.h"

namespace sandbox {
namespace {

/// "%XX" decoded; unlike a form, a header's values keep their "+".
std::string percentDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char byte = 0;
        const char* digits = text.data() + i + 1;
        // A malformed escape stays as it stands: "100%" and "%zz" come back unchanged, while
        // "a%2Bb" becomes "a+b". The pointer test demands that both characters are hex digits.
        if (text[i] == '%' && i + 2 < text.size() &&
            std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded += static_cast<char>(byte);
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

/// Form fields in their order, with every repetition: parseForm keeps only the last of a name.
Pairs formPairs(std::string_view form) {
    Pairs pairs;
    while (!form.empty()) {
        std::string_view field = takeUntil(form, "&");
        if (field.empty())
            continue;
        // Decoded in a statement of its own: takeUntil shortens `field` to the value, and the
        // order in which one call's arguments are evaluated is not fixed.
        const std::string name = formDecode(takeUntil(field, "="));
        pairs.emplace_back(name, formDecode(field));
    }
    return pairs;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t start = text.find_first_not_of(" \t");
    if (start == text.npos)
        return {};
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

}  // namespace

Pairs authorizationFields(const Request& request) {
    const std::string text = request.header("authorization");
    std::string_view header = trimmed(text);
    if (lowerCase(header.substr(0, 6)) != "oauth ")
        return {};
    header.remove_prefix(6);
    Pairs fields;
    while (!header.empty()) {
        // Splitting at commas and stripping quotes come before decoding, so an encoded comma stays
        // in its value: "a%2Cb" gives a,b as one field.
        std::string_view field = trimmed(takeUntil(header, ","));
        const std::string name = percentDecode(trimmed(takeUntil(field, "=")));
        field = trimmed(field);
        if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
            field = field.substr(1, field.size() - 2);
        if (!name.empty())
            fields.emplace_back(name, percentDecode(field));
    }
    return fields;
}

Pairs signedParameters(const Request& request) {
    Pairs parameters = formPairs(request.query);
    if (request.header("content-type").starts_with("application/x-www-form-urlencoded"))
        std::ranges::move(formPairs(request.body), std::back_inserter(parameters));
    for (auto& field : authorizationFields(request)) {
        // Only the header's realm is left out; a query or form parameter of that name is signed
        // like the rest.
        if (field.first != "realm")
            parameters.push_back(std::move(field));
    }
    std::erase_if(parameters, [](const auto& pair) { return pair.first == "oauth_signature"; });
    return parameters;
}

std::string signatureBaseString(std::string_view method, std::string_view address, const Pairs& parameters) {
    Pairs encoded;
    for (const auto& [name, value] : parameters)
        encoded.emplace_back(percentEncode(name), percentEncode(value));
    // Sorted after encoding, because the encoded text decides the order; pairs compare by name,
    // then value, so a=2 and a=1 become a=1&a=2.
    std::ranges::sort(encoded);
    std::string normalized;
    for (const auto& [name, value] : encoded)
        normalized += (normalized.empty() ? "" : "&") + name + "=" + value;
    std::string upper(method);
    std::ranges::transform(upper, upper.begin(), [](unsigned char letter) { return std::toupper(letter); });
    return upper + "&" + percentEncode(address) + "&" + percentEncode(normalized);
}

std::string baseAddress(std::string_view scheme, std::string_view host, std::string_view path) {
    const std::string lowerScheme = lowerCase(scheme);
    std::string lowerHost = lowerCase(host);
    const std::string defaultPort = lowerScheme == "https" ? ":443" : lowerScheme == "http" ? ":80" : "";
    // The colon in the suffix protects other ports: under https, example.org:443 loses its port
    // and example.org:8443 keeps it.
    if (!defaultPort.empty() && lowerHost.ends_with(defaultPort))
        lowerHost.resize(lowerHost.size() - defaultPort.size());
    return lowerScheme + "://" + lowerHost + std::string(path);
}

std::string hmacSha1Signature(std::string_view base, std::string_view consumerSecret,
                              std::string_view tokenSecret) {
    // The "&" stays even when the token secret is empty, as it is before any token has been
    // issued.
    const std::string key = percentEncode(consumerSecret) + "&" + percentEncode(tokenSecret);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(base.data()), base.size(), digest, &size))
        throw std::runtime_error("HMAC-SHA1 is not available");
    return toBase64({reinterpret_cast<const char*>(digest), size});
}

}  // namespace sandbox
