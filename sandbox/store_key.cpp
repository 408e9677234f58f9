#include "store_key.h"

#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "encoding.h"

namespace sandbox {
namespace {

constexpr std::size_t keyBits = 2048;

void require(bool succeeded) {
    if (!succeeded)
        throw std::runtime_error("the store's key does not work");
}

using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

Context newContext() {
    Context context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    require(context != nullptr);
    return context;
}

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

std::string makeStoreKey() {
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", keyBits), EVP_PKEY_free);
    const std::unique_ptr<BIO, decltype(&BIO_free_all)> pem(BIO_new(BIO_s_mem()), BIO_free_all);
    require(key && pem &&
            PEM_write_bio_PrivateKey(pem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr));
    char* text = nullptr;
    const long size = BIO_get_mem_data(pem.get(), &text);
    return std::string(text, size);
}

StoreKey::StoreKey(const std::string& pem) {
    const std::unique_ptr<BIO, decltype(&BIO_free_all)> input(BIO_new_mem_buf(pem.data(), int(pem.size())),
                                                              BIO_free_all);
    key_.reset(input ? PEM_read_bio_PrivateKey(input.get(), nullptr, nullptr, nullptr) : nullptr,
               EVP_PKEY_free);
    require(key_ && EVP_PKEY_get_base_id(key_.get()) == EVP_PKEY_RSA &&
            EVP_PKEY_get_bits(key_.get()) == keyBits);
}

std::string StoreKey::publicKey() const {
    unsigned char* der = nullptr;
    const int size = i2d_PUBKEY(key_.get(), &der);
    require(size > 0);
    const std::string text = toBase64({reinterpret_cast<const char*>(der), std::size_t(size)});
    OPENSSL_free(der);
    return text;
}

std::string StoreKey::sign(std::string_view data) const {
    const Context context = newContext();
    std::size_t size = 0;
    require(EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key_.get()) == 1 &&
            EVP_DigestSign(context.get(), nullptr, &size, bytesOf(data), data.size()) == 1);
    std::string signature(size, '\0');
    require(EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                           bytesOf(data), data.size()) == 1);
    signature.resize(size);
    return toBase64(signature);
}

bool StoreKey::signs(std::string_view data, std::string_view signature) const {
    std::string raw;
    try {
        raw = fromBase64(signature);
    } catch (const std::invalid_argument&) {
        return false;
    }
    const Context context = newContext();
    return EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key_.get()) == 1 &&
           EVP_DigestVerify(context.get(), bytesOf(raw), raw.size(), bytesOf(data), data.size()) == 1;
}

}  // namespace sandbox
