// The input checks, with regular expressions as the judge of the two hand-written matchers.

#include "account/validator.h"

#include <QRegularExpression>

#include "support/testing.h"

namespace account {
namespace {

// Pairs a hand-written check with the expression it must agree with, so the generated texts need
// no list of expected answers.
struct Pattern {
    bool (*check)(const QString&);
    QRegularExpression expression;

    void compare(const QString& text) const {
        ASSERT_EQ(check(text), expression.match(text).hasMatch()) << '"' << text << '"';
    }

    /// Compares `text` and everything that up to `more` characters of the alphabet make of it.
    void compareAll(const QString& text, const QString& alphabet, int more) const {
        compare(text);
        for (const QChar next : alphabet) {
            // A failed ASSERT only leaves compare, so the recursion has to look for failures
            // itself, or one mismatch would bring thousands more. Four characters with more = 8
            // make 4^0 + ... + 4^8 = 87381 texts.
            if (more > 0 && !testing::Test::HasFailure())
                compareAll(text + next, alphabet, more - 1);
        }
    }

    /// Puts every ASCII character, and some others, in each place of `sample`.
    void compareCharacters(const QString& sample) const {
        // Kept as strings because the emoji takes two QChars, which makes the text one longer than
        // the sample.
        QStringList characters{"я", "中", "😀"};
        for (char16_t c = 1; c < 128; ++c)
            characters.append(QChar(c));
        for (qsizetype i = 0; i < sample.size(); ++i) {
            for (const QString& character : characters)
                compare(QString(sample).replace(i, 1, character));
        }
    }
};

TEST(Validator, AcceptsExactlyTheAddressesOfItsPattern) {
    // The unescaped dots match any character but a line feed, which (*LF) makes the only line
    // break. Unlike $, \z also refuses a line feed at the end.
    const Pattern email{
        Validator::isValidEmail,
        QRegularExpression(R"((*LF)^([a-z0-9_-]+.)*[a-z0-9_-]+@[a-z0-9_-]+(.[a-z0-9_-]+)*.[a-z]{2,6}\z)")};
    email.compareAll("", "a1.@", 8);
    email.compareAll("a@a", "a.", 11);
    email.compareAll("a@a.aaaa", "a1.@", 4);
    email.compareCharacters("a.bcd@e.f.gh");
}

TEST(Validator, TakesExactlyTheLoginsOfItsPatternForAddresses) {
    // Nothing anchors this pattern, so an address anywhere in the text is enough. The bars inside
    // the brackets are ordinary characters.
    const Pattern login{
        Validator::looksLikeEmail,
        QRegularExpression(R"([\w|\.|-]+@[\w|\.-]+\.[a-z]{2,3})", QRegularExpression::CaseInsensitiveOption)};
    login.compareAll("", "a.@ ", 8);
    login.compareAll("a@", "A1.@ ", 6);
    login.compareCharacters("a@b.cd");
}

TEST(Validator, JudgesLongTextsThatWouldFreezeABacktrackingMatcher) {
    // The repeated group of the address pattern can split a run of letters in exponentially many
    // ways, so the answers are written out here instead of being asked of the expression.
    const QString letters(500'000, 'a');
    EXPECT_FALSE(Validator::isValidEmail(letters));
    EXPECT_FALSE(Validator::isValidEmail(letters + '@' + letters + '1'));
    // Passes because a letter can fill the place of the pattern's dot; looksLikeEmail needs a real
    // one.
    EXPECT_TRUE(Validator::isValidEmail(letters + '@' + letters));
    EXPECT_FALSE(Validator::looksLikeEmail(letters + '@' + letters));
    EXPECT_FALSE(Validator::looksLikeEmail(QString("a@").repeated(500'000)));
    EXPECT_TRUE(Validator::looksLikeEmail(letters + '@' + letters + ".ru"));
}

TEST(Validator, ReadsFieldsWithoutTrimmingOrFoldingCase) {
    const auto field = [](const QString& text) {
        const auto made = make<TextField>();
        made->setText(text);
        return made;
    };
    EXPECT_FALSE(Validator::isNotEmpty(*field("")));
    EXPECT_TRUE(Validator::isNotEmpty(*field(" ")));
    EXPECT_FALSE(Validator::isNotEqual(*field(""), *field("")));
    EXPECT_TRUE(Validator::isNotEqual(*field("a"), *field("A")));
    EXPECT_TRUE(Validator::isValidEmail(*field("anna@mail.example")));
    EXPECT_FALSE(Validator::isValidEmail(*field("anna@mail.example ")));
}

}  // namespace
}  // namespace account
