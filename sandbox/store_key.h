// The key with which the sandbox's store signs each purchase, so that clients and the account service can
// tell a purchase of this store from a forged one.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_pkey_st;

namespace sandbox {

/// PEM text of a new RSA-2048 private key.
std::string makeStoreKey();

/// May be used from many threads at once.
class StoreKey {
public:
    /// Throws when `pem` holds no RSA-2048 private key.
    explicit StoreKey(const std::string& pem);

    /// Base64 of the public key in its DER subject-public-key-info form: what a client is told.
    std::string publicKey() const;
    /// Base64 of the RSA signature (PKCS #1 v1.5, SHA-256) of `data`.
    std::string sign(std::string_view data) const;
    /// Whether `signature`, in Base64, is this key's signature of `data`.
    bool signs(std::string_view data, std::string_view signature) const;

private:
    std::shared_ptr<evp_pkey_st> key_;
};

}  // namespace sandbox
