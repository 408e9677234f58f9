#include "certificate.h"

#include <memory>
#include <stdexcept>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "encoding.h"

namespace sandbox {
namespace {

constexpr long day = 24L * 60 * 60;

// Not an authority: whoever trusts this certificate trusts it for the loopback names and nothing else.
constexpr std::pair<int, const char*> extensions[] = {
    {NID_basic_constraints, "critical,CA:FALSE"},
    {NID_ext_key_usage, "serverAuth"},
    {NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost"},
};

void require(bool succeeded) {
    if (!succeeded)
        throw std::runtime_error("cannot make a certificate");
}

template <class T>
std::unique_ptr<T, void (*)(T*)> own(T* object, void (*release)(T*)) {
    require(object != nullptr);
    return {object, release};
}

void describe(X509* certificate) {
    // Trust stores look certificates up by name, so no two sandboxes may share one.
    const std::string title = "Tirrasol sandbox " + randomCode(8);
    X509_NAME* name = X509_get_subject_name(certificate);
    require(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                       reinterpret_cast<const unsigned char*>(title.c_str()), -1, -1, 0));
    require(X509_set_issuer_name(certificate, name));
    require(X509_set_version(certificate, X509_VERSION_3));
    require(ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1));
    require(X509_gmtime_adj(X509_getm_notBefore(certificate), -day));
    require(X509_gmtime_adj(X509_getm_notAfter(certificate), 3650 * day));
    for (const auto& [id, value] : extensions) {
        const auto extension = own(X509V3_EXT_conf_nid(nullptr, nullptr, id, value), X509_EXTENSION_free);
        require(X509_add_ext(certificate, extension.get(), -1));
    }
}

}  // namespace

std::string makeIdentity() {
    const auto key = own(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free);
    const auto certificate = own(X509_new(), X509_free);
    describe(certificate.get());
    require(X509_set_pubkey(certificate.get(), key.get()));
    require(X509_sign(certificate.get(), key.get(), EVP_sha256()));

    const auto pem = own(BIO_new(BIO_s_mem()), BIO_free_all);
    require(PEM_write_bio_PrivateKey(pem.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr));
    require(PEM_write_bio_X509(pem.get(), certificate.get()));
    char* text = nullptr;
    const long size = BIO_get_mem_data(pem.get(), &text);
    return std::string(text, size);
}

std::string certificateOf(const std::string& identity) {
    const std::size_t start = identity.find("-----BEGIN CERTIFICATE-----");
    return start == identity.npos ? std::string() : identity.substr(start);
}

}  // namespace sandbox
