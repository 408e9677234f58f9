#include "encoding.h"

#include <cctype>
#include <charconv>
#include <random>
#include <stdexcept>

#include <openssl/evp.h>

namespace sandbox {

std::string_view takeUntil(std::string_view& text, std::string_view separator) {
    const std::size_t end = text.find(separator);
    const std::string_view taken = text.substr(0, end);
    text.remove_prefix(end == text.npos ? text.size() : end + separator.size());
    return taken;
}

std::string lowerCase(std::string_view text) {
    std::string lower;
    for (const unsigned char letter : text)
        lower += static_cast<char>(std::tolower(letter));
    return lower;
}

std::string formDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* digits = text.data() + i + 1;
        unsigned char byte = 0;
        if (text[i] == '%' && i + 2 < text.size() &&
            std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded += static_cast<char>(byte);
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

std::string toBase64(std::string_view bytes) {
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    return text;
}

std::string fromBase64(std::string_view text) {
    if (text.empty())
        return {};
    std::string bytes(text.size(), '\0');
    const int size =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (size <= 0)
        throw std::invalid_argument("not Base64");
    // OpenSSL counts the padding as data.
    bytes.resize(size - text.ends_with("=") - text.ends_with("=="));
    return bytes;
}

std::string md5(std::string_view bytes) {
    unsigned char digest[16];
    if (!EVP_Digest(bytes.data(), bytes.size(), digest, nullptr, EVP_md5(), nullptr))
        throw std::runtime_error("MD5 is not available");
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : digest)
        text += {digits[byte / 16], digits[byte % 16]};
    return text;
}

std::string randomCode(std::size_t length) {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device entropy;
    std::uniform_int_distribution<std::size_t> position(0, alphabet.size() - 1);
    std::string code;
    while (code.size() < length)
        code += alphabet[position(entropy)];
    return code;
}

}  // namespace sandbox
