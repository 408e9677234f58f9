// The reader of the signed module container. The fuzzer cannot forge a signature, so most inputs are signed
// here first: that reaches the parser behind the check, which must take nothing that does not write out to
// the same content again. The rest go in as they are, and must all be refused.
//
// The first byte chooses: odd for bytes as they are, even for bytes after "TMOD" that get signed here.

#include <memory>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include "fuzzing.h"
#include "platform/modules/container.h"
#include "platform/modules/module.h"

using namespace platform;

namespace {

struct Keys {
    QByteArray signing = generateSigningKey();
    QByteArray publicKey = QByteArray::fromBase64(publicKeyOf(signing).toLatin1());
};

const Keys& keys() {
    static const Keys keys;
    return keys;
}

/// An Ed25519 signature of `message` by the key of this run.
QByteArray sign(const QByteArray& message) {
    const std::unique_ptr<BIO, decltype(&BIO_free)> input(
        BIO_new_mem_buf(keys().signing.constData(), int(keys().signing.size())), BIO_free);
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        PEM_read_bio_PrivateKey(input.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    QByteArray signature(64, 0);
    size_t size = signature.size();
    const bool signed_ =
        key && context && EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
        EVP_DigestSign(context.get(), reinterpret_cast<uchar*>(signature.data()), &size,
                       reinterpret_cast<const uchar*>(message.constData()), message.size()) == 1;
    fuzzing::require(signed_, "the key of this run signs");
    return signature;
}

bool operator==(const ModuleContent& one, const ModuleContent& other) {
    return one.kind == other.kind && one.name == other.name && one.abi == other.abi &&
           one.files == other.files;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::require(Module::trustKey(QString::fromLatin1(keys().publicKey.toBase64())),
                     "the key is trusted");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const QByteArray rest = fuzzing::bytes(data + 1, size - 1);
    if (data[0] % 2 == 1) {
        fuzzing::require(!unsealModule(rest, keys().publicKey), "nothing unsigned is taken");
        return 0;
    }

    const QByteArray message = "TMOD" + rest;
    const QByteArray sealed = message + sign(message);
    QByteArray forged = sealed;
    forged[forged.size() - 1 - data[0] / 2 % 64] ^= 1;
    fuzzing::require(!unsealModule(forged, keys().publicKey), "a changed signature is refused");

    const auto content = unsealModule(sealed, keys().publicKey);
    if (!content)
        return 0;
    const auto again = unsealModule(sealModule(*content, keys().signing), keys().publicKey);
    fuzzing::require(again && *again == *content, "what was taken writes out to the same content");
    // The checks of a download that asks for this very module.
    QString error;
    const auto module = Module::open(sealed, content->kind, content->name, &error);
    fuzzing::require(module.has_value() == (content->abi == moduleAbi(content->kind)),
                     "only the ABI can object");
    return 0;
}
