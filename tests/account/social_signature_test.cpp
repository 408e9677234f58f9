// The OAuth 1.0 signature of Twitter's requests, and the fields that each request signs.

#include "account/social/oauth_twitter.h"
#include "platform/net/url.h"
#include "platform/time/clock.h"
#include "support/testing.h"

namespace account {
namespace {

using testing::ElementsAre;

// The parameters are listed raw and unsorted, so sorting and encoding are under test too: in the
// photo request size comes second here but last in the base string.
struct PublishedExample {
    const char* method;
    const char* address;
    QList<OAuthParameter> parameters;
    const char* consumerSecret;
    const char* tokenSecret;
    const char* baseString;
    const char* signature;
};

// Worked examples published with the protocol: the photo request in the appendix of OAuth Core 1.0, and
// the status update in Twitter's developer documentation.
const PublishedExample EXAMPLES[] = {
    {"GET",
     "http://photos.example.net/photos",
     {{"file", "vacation.jpg"},
      {"size", "original"},
      {"oauth_consumer_key", "dpf43f3p2l4k3l03"},
      {"oauth_token", "nnpp935s01sl7vtp"},
      {"oauth_signature_method", "HMAC-SHA1"},
      {"oauth_timestamp", "1191242096"},
      {"oauth_nonce", "kllo9940pd9333jh"},
      {"oauth_version", "1.0"}},
     "kd94hf93k423kf44",
     "pfkkdhi9sl3r4s00",
     "GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_key%"
     "3Ddpf43f3p2l4k3l03%"
     "26oauth_nonce%3Dkllo9940pd9333jh%26oauth_signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1191242096%"
     "26oauth_token%3Dnnpp935s01sl7vtp%26oauth_version%3D1.0%26size%3Doriginal",
     "tR3+Ty81lMeYAr/Fid0kMTYa/WM="},
    {"POST",
     "https://api.twitter.com/1.1/statuses/update.json",
     {{"status", "Hello Ladies + Gentlemen, a signed OAuth request!"},
      {"include_entities", "true"},
      {"oauth_consumer_key", "xvz1evFS4wEEPTGEFPHBog"},
      {"oauth_nonce", "kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg"},
      {"oauth_signature_method", "HMAC-SHA1"},
      {"oauth_timestamp", "1318622958"},
      {"oauth_token", "379629081-TrCcUDmFiGpMDrEGElAFRpVFFO2IwXVlP3tqZFKd"},
      {"oauth_version", "1.0"}},
     "kAcSOqF21Fu85e7zjz7ZN2U4ZRhfV3WpwPAoE3Z7kBw",
     "LswwdoUaIvS8ltyTt5jkRh4J50vUPVVHtR2YPi5kE",
     "POST&https%3A%2F%2Fapi.twitter.com%2F1.1%2Fstatuses%2Fupdate.json&include_entities%3Dtrue%26oauth_"
     "consumer_key%3Dxvz1evFS4wEEPTGEFPHBog%26oauth_nonce%3DkYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg%"
     "26oauth_"
     "signature_method%3DHMAC-SHA1%26oauth_timestamp%3D1318622958%26oauth_token%3D370773112-"
     "GmHxMAgYyLbNEtIKZeRNFsMKPR9EyMZeS9weJAEb%26oauth_version%3D1.0%26status%3DHello%2520Ladies%2520%252B%"
     "2520Gentlemen%252C%2520a%2520signed%2520OAuth%2520request%2521",
     "hCtSmYh+iHYCEqBWrE7C7hYmtUk="},
};

TEST(OAuthSignature, MatchesThePublishedExamples) {
    for (const PublishedExample& example : EXAMPLES) {
        // Checked apart from the signature, so a failure shows whether the text or the hashing
        // went wrong. Values end up encoded twice: prepareParams turns the space in the status
        // into %20, and prepareBaseString, encoding the joined parameters as a whole, turns that
        // into %2520.
        EXPECT_EQ(prepareBaseString(example.method, example.address, prepareParams(example.parameters)),
                  example.baseString);
        // getSignature takes the raw parameters and prepares them itself. Its result is plain
        // Base64, with +, / and = not yet percent-encoded.
        EXPECT_EQ(getSignature(example.method, example.address, example.parameters, example.consumerSecret,
                               example.tokenSecret),
                  example.signature)
            << example.address;
    }
}

TEST(OAuthSignature, EncodesAllButTheUnreservedCharacters) {
    // OAuth leaves only letters, digits and the four marks of the second case as they are, while
    // many URL encoders let those of the third through as well. Other letters are encoded byte by
    // byte from UTF-8, so é gives two escapes.
    const std::pair<const char*, const char*> cases[] = {{"a b", "a%20b"},
                                                         {"~-._", "~-._"},
                                                         {"!*'()", "%21%2A%27%28%29"},
                                                         {"é", "%C3%A9"},
                                                         {"+&=", "%2B%26%3D"}};
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(percentEncode(QString::fromUtf8(text)), encoded) << text;
    // The ampersand that joins the secrets stays even when the token secret is empty. One inside a
    // secret is encoded, so it can't be taken for the separator.
    EXPECT_EQ(signingKey("s&cret", ""), "s%26cret&");
}

class TwitterFields : public testing::Test {
protected:
    // The 600 ms matter: the tests expect the timestamp 1318622959, the nearest second, where
    // cutting off the fraction would give 1318622958.
    TwitterFields() { Clock::freeze(QDateTime::fromMSecsSinceEpoch(1318622958600)); }
    ~TwitterFields() override { Clock::freeze(); }

    static QStringList names(const QList<OAuthParameter>& fields) {
        QStringList names;
        for (const auto& [name, value] : fields)
            names.append(name);
        return names;
    }

    // Drops the signature, which can't cover itself and comes last in the list. The list must not
    // be empty, and is taken by value so that the caller's own stays whole.
    static QList<OAuthParameter> unsigned_(QList<OAuthParameter> fields) {
        fields.removeLast();
        return fields;
    }

    const Ptr<OAuthTwitter> twitter =
        make<OAuthTwitter>("key", "con secret", "http://vk.example/blank.html", "https://api.example:8443");
    const QString address = "https://api.example:8443/oauth/request_token";
};

TEST_F(TwitterFields, TheRequestTokenSignsSixFieldsWithTheConsumerSecretAlone) {
    const QList<OAuthParameter> fields = twitter->signedFields(address);
    EXPECT_THAT(names(fields),
                ElementsAre("oauth_callback", "oauth_consumer_key", "oauth_nonce", "oauth_signature_method",
                            "oauth_timestamp", "oauth_version", "oauth_signature"));
    EXPECT_EQ(fields[0].second, "http://vk.example/blank.html");
    EXPECT_EQ(fields[4].second, "1318622959");
    bool hex = false;
    // toInt gives 0 for text that isn't hexadecimal, which would pass this limit, so the flag is
    // checked as well. The limit is decimal: the largest value allowed is 1869f.
    EXPECT_LE(fields[2].second.toInt(&hex, 16), 99999);
    EXPECT_TRUE(hex) << fields[2].second;

    const QString parameters = prepareParams(unsigned_(fields));
    EXPECT_TRUE(
        parameters.startsWith("oauth_callback=http%3A%2F%2Fvk.example%2Fblank.html&oauth_consumer_key=key&"))
        << parameters;
    EXPECT_TRUE(
        prepareBaseString("GET", address, parameters).startsWith("GET&https%3A%2F%2Fapi.example%3A8443"));
    // Signed again from this same list, since the fixture doesn't fix the nonce and another call
    // could bring a different one.
    EXPECT_EQ(fields.last().second, getSignature("GET", address, unsigned_(fields), "con secret", ""));
}

TEST_F(TwitterFields, TheTokenAndTheVerifierAreSignedInTheirPlaceWhereGiven) {
    EXPECT_THAT(names(unsigned_(twitter->signedFields(address, "tok", "ver"))),
                ElementsAre("oauth_callback", "oauth_consumer_key", "oauth_nonce", "oauth_signature_method",
                            "oauth_timestamp", "oauth_version", "oauth_token", "oauth_verifier"));
    // Sorting moves the two optional fields from the end to before the version, as "veri" precedes
    // "vers". The section skips the first four parameters, the nonce among them, so the rest can
    // be compared exactly.
    EXPECT_EQ(prepareParams(unsigned_(twitter->signedFields(address, "tok", "ver"))).section('&', 4),
              "oauth_timestamp=1318622959&oauth_token=tok&oauth_verifier=ver&oauth_version=1.0");
}

}  // namespace
}  // namespace account
