/*
 * Seals modules from known files, then checks that opening gives those files back only when
 * signature, bytes, kind, name and ABI version all agree, and that code loads only from an intact
 * code module. The last test drives the packer as a separate process and opens what it writes
 * through the same calls. Trusted keys and loaded libraries outlast a single call, so the order of
 * steps within a test matters.
 */
#include "platform/modules/module.h"

#include <QProcess>

#include "platform/storage/files.h"
#include "support/modules.h"
#include "support/testing.h"

namespace platform {
namespace {

using enum ModuleKind;
using support::signedCodeModule;
using support::signedModule;

// The explicit length of 2 keeps the zero byte; built from the literal alone, the array would end
// before it and be empty.
const FileSet FACES = {{"a.ttf", "first"}, {"b.ttf", QByteArray("\0\xff", 2)}};

TEST(Module, OpensOnlyAsWhatItWasSignedFor) {
    const QByteArray foreign = sealModule({Font, "Sans", moduleAbi(Font), FACES}, generateSigningKey());
    EXPECT_FALSE(Module::open(foreign, Font, "Sans")) << "no key is trusted yet";

    const QByteArray good = signedModule(Font, "Sans", FACES);
    for (const char* notAKey : {"", "AAAA", "not a key"})
        EXPECT_FALSE(Module::trustKey(notAKey));
    EXPECT_EQ(Module::open(good, Font, "Sans").value().files(), FACES);

    // Each row departs from `good` in one respect, and its second value must occur in the error
    // text, so a refusal for another reason fails the test.
    const std::pair<QByteArray, const char*> refused[] = {
        {foreign, "not signed"},
        {good + 'x', "damaged"},
        {signedModule(Artwork, "Sans", FACES), "kind"},
        {signedModule(Font, "Serif", FACES), "name"},
        {signedModule(Font, "Sans", FACES, "data-0"), "version"},
    };
    for (const auto& [bytes, reason] : refused) {
        QString error;
        EXPECT_FALSE(Module::open(bytes, Font, "Sans", &error)) << reason;
        EXPECT_TRUE(error.contains(reason)) << error;
    }
}

TEST(Module, RefusesEveryTruncationAndEveryChangedByte) {
    const QByteArray good = signedModule(Font, "Sans", FACES);
    ASSERT_TRUE(Module::open(good, Font, "Sans"));
    for (qsizetype i = 0; i < good.size(); ++i) {
        QByteArray changed = good;
        // Flipping the lowest bit always yields a different byte, while `left(i)` below runs from
        // the empty array to one byte short of the whole.
        changed[i] = static_cast<char>(good[i] ^ 1);
        EXPECT_FALSE(Module::open(changed, Font, "Sans")) << i;
        EXPECT_FALSE(Module::open(good.left(i), Font, "Sans")) << i;
    }
}

TEST(Module, RunsCodeOnlyWhenItIsIntact) {
    const QByteArray library = Files::read(SAMPLE_LIBRARY).value();
    const QByteArray good = signedCodeModule("room", library);
    // The replacement has the same length, so only content changes; a library without this text
    // would leave the module intact and fail the check.
    EXPECT_FALSE(Module::open(QByteArray(good).replace("GCC: ", "GCC! "), Code, "room"));
    EXPECT_FALSE(Module::open(signedModule(Code, "room", {{"code", library}}, "code-0"), Code, "room"));
    EXPECT_FALSE(Module::open(signedModule(Font, "room", {{"code", library}}), Font, "room")->loadCode("f"));
    EXPECT_FALSE(Module::open(signedCodeModule("room", "no library"), Code, "room")->loadCode("f"));
    // This must come before the first `run`, as the variable stays set for the rest of the
    // process.
    EXPECT_FALSE(qEnvironmentVariableIsSet("SAMPLE_LIBRARY_RAN"));

    // The module is a temporary that is gone after each call, yet the library's counter carries
    // on: the second run of `good` returns 2.
    const auto run = [](const QByteArray& bytes) {
        return reinterpret_cast<int (*)()>(
            Module::open(bytes, Code, "room").value().loadCode("nextNumber"))();
    };
    EXPECT_EQ(run(good), 1);
    EXPECT_TRUE(qEnvironmentVariableIsSet("SAMPLE_LIBRARY_RAN"));
    EXPECT_EQ(run(good), 2) << "the same bytes share one copy";
    EXPECT_EQ(run(signedCodeModule("room", library + '\0')), 1) << "other bytes get their own";

    QString error;
    EXPECT_FALSE(Module::open(good, Code, "room")->loadCode("missing", &error));
    EXPECT_TRUE(error.contains("missing")) << error;
}

TEST(Packer, MakesModulesThatOpenWithItsKeyOrTheBuilds) {
    const QString face = Files::storagePath("a.ttf");
    const QString key = Files::storagePath("key.pem");
    const QString output = Files::storagePath("Sans.tmod");
    Files::write(face, "first");

    QProcess keygen;
    keygen.start(PACKER, {"keygen", key});
    ASSERT_TRUE(keygen.waitForFinished());
    // A second keygen on the same path must fail, and the key made first still signs below.
    EXPECT_EQ(QProcess::execute(PACKER, {"keygen", key}), 1);
    EXPECT_EQ(QProcess::execute(PACKER, {"font", "Sans", face, output, face}), 1);

    // What keygen printed is the public key, hence the `QProcess` object above rather than
    // `execute`, which would not capture it.
    const std::pair<QString, QString> keys[] = {{key, keygen.readAll()},
                                                {BUILD_SIGNING_KEY, BUILD_MODULE_KEY}};
    for (const auto& [signingKey, publicKey] : keys) {
        ASSERT_EQ(QProcess::execute(PACKER, {"font", "Sans", signingKey, output, face}), 0);
        ASSERT_TRUE(Module::trustKey(publicKey));
        // The packed file is listed as `a.ttf`, without the folder of the path given to the
        // packer.
        EXPECT_EQ(Module::open(*Files::read(output), Font, "Sans").value().files(),
                  (FileSet{{"a.ttf", "first"}}));
    }
}

}  // namespace
}  // namespace platform
