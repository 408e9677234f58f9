#include "platform/text/fonts.h"

#include <QFile>
#include <QRawFont>

#include "platform/text/text_field.h"
#include "support/testing.h"

using namespace platform;

namespace {

QByteArray installed(const QString& path) {
    QFile file("/usr/share/fonts/truetype/" + path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}

/// Differs from face to face.
QByteArray headerOf(const TextStyle& style) {
    return QRawFont::fromFont(Fonts::resolve(style)).fontTable("head");
}

}  // namespace

TEST(Fonts, AFamilyDrawsItsOwnFacesFromTheirRegistrationOn) {
    const auto field = make<TextField>();
    field->setDefaultStyle({.family = "Heavy", .size = 40});
    field->setText("Spin the bottle");
    const double deviceWidth = field->textWidth();

    const QByteArray black = installed("roboto/unhinted/RobotoTTF/Roboto-Black.ttf");
    const QByteArray regular = installed("open-sans/OpenSans-Regular.ttf");
    const QByteArray bold = installed("open-sans/OpenSans-Bold.ttf");
    ASSERT_TRUE(Fonts::registerFace("Heavy", black));
    ASSERT_TRUE(Fonts::registerFace("Plain", bold));
    ASSERT_TRUE(Fonts::registerFace("Plain", regular));

    EXPECT_EQ(Fonts::families(), (QStringList{"Heavy", "Plain"}));
    EXPECT_EQ(headerOf({.family = "Heavy"}), QRawFont(black, 12).fontTable("head"));
    EXPECT_EQ(headerOf({.family = "Plain"}), QRawFont(regular, 12).fontTable("head"));
    EXPECT_EQ(headerOf({.family = "Plain", .bold = true}), QRawFont(bold, 12).fontTable("head"));
    EXPECT_NE(field->textWidth(), deviceWidth);
}

TEST(Fonts, KnowsWhichGlyphsAFamilyHas) {
    ASSERT_TRUE(Fonts::registerFace("Plain", installed("open-sans/OpenSans-Regular.ttf")));
    ASSERT_TRUE(Fonts::registerFace("Chinese", installed("wqy/wqy-microhei.ttc")));

    EXPECT_TRUE(Fonts::hasGlyphs("Plain", "Hi, Привет"));
    EXPECT_FALSE(Fonts::hasGlyphs("Plain", "Hi, 你好"));
    EXPECT_TRUE(Fonts::hasGlyphs("Chinese", "Hi, 你好"));
    EXPECT_FALSE(Fonts::hasGlyphs("Unknown", "Hi"));
}

TEST(Fonts, RefusesWhatIsNoFont) {
    const QByteArray font = installed("open-sans/OpenSans-Regular.ttf");
    for (const QByteArray& bytes : {QByteArray(), "ttcf" + QByteArray(40, '\xFF'), font.left(400)})
        EXPECT_FALSE(Fonts::registerFace("Broken", bytes));
    EXPECT_TRUE(Fonts::families().isEmpty());
}
