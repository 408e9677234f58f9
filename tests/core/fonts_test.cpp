/*
 * Loads font modules from disk and checks which families FontDecorator then offers, what a failed
 * load leaves behind and how text fields get their style. load() starts a load and returns the
 * event that ends it; loadBytes() first writes the module to storage. loadFaceless() signs a
 * module without any face, which is enough where just the family name and its index matter.
 * Families get their index in the order of loading.
 */
#include "platform/text/fonts.h"

#include <QFile>

#include "core/fonts/font_decorator.h"
#include "core/fonts/font_utils.h"
#include "platform/storage/files.h"
#include "support/downloads.h"
#include "support/modules.h"
#include "support/testing.h"

namespace core {
namespace {

using testing::ElementsAre;

QByteArray openSans() {
    // Needs this font installed on the system. Without it the expectation fails and the result is
    // empty.
    QFile file("/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class FontLoading : public testing::Test {
protected:
    /// The event that the load ends in.
    QString load(const QString& path, const QString& family) {
        QString outcome;
        const auto owner = make<Object>();
        // The names are added up, so two events before the return would not pass for one.
        for (const char* type : {FontDecorator::FONTS_LOADED, FontDecorator::FONT_LOADING_ERROR})
            decorator->on(type, owner, [&outcome, type] { outcome += type; });
        decorator->loadFont(path, family);
        // The event must not come before loadFont() returns, not even for an empty path.
        EXPECT_EQ(outcome, "");
        EXPECT_TRUE(support::eventually([&] { return !outcome.isEmpty(); }));
        return outcome;
    }

    QString loadBytes(const QByteArray& module, const QString& family) {
        Files::write(Files::storagePath("font"), module);
        return load(Files::storagePath("font"), family);
    }

    QString loadFaceless(const QString& family) {
        return loadBytes(support::signedModule(ModuleKind::Font, family, {}), family);
    }

    Ptr<FontDecorator> decorator = FontDecorator::getInstance();
    Ptr<TextField> field = make<TextField>();
    support::LogCapture log;
};

TEST_F(FontLoading, TheBuiltModulesGiveTheThreeFamilies) {
    // The built modules are signed with the key of the build, which has to be trusted before the
    // first of them is opened.
    ASSERT_TRUE(Module::trustKey(BUILD_MODULE_KEY));
    // With no family loaded the device font answers; after three loads index 2 has a family, and
    // index 3, past the end, gives an empty name.
    EXPECT_EQ(FontDecorator::getFont(2), "_sans");
    for (const QString family : {"Myriad Pro", "SimHei", "Arial Black"}) {
        const QString path = BUILD_DIR "/www/swf/mobile/fonts/" + QString(family).remove(' ') + ".tmod";
        ASSERT_EQ(load(path, family), "FontsLoaded") << family;
    }
    EXPECT_EQ(Fonts::faceCount(), 6);
    EXPECT_EQ(FontDecorator::getFont(2), "Arial Black");
    EXPECT_EQ(FontDecorator::getFont(3), "");
    EXPECT_EQ(decorator->getFontNameOnType("Привет, ação"), 0);
    EXPECT_EQ(decorator->getFontNameOnType("你好"), 1);
    // The family at index 1 has these characters. With 2 as the second argument it no longer
    // counts, so nothing is found.
    EXPECT_EQ(decorator->getFontNameOnType("你好", 2), -1);
    EXPECT_EQ(decorator->getFontOnString("Hello"), 0);
    EXPECT_EQ(decorator->getFontOnString("你好"), 1);
}

TEST_F(FontLoading, AFailureAddsNothingAndTheDeviceFontCanTakeItsIndex) {
    // In this order: no module at all, a module for another family, one of another kind, and one
    // whose face is no font.
    const QByteArray refused[] = {
        "no module",
        support::signedModule(ModuleKind::Font, "Other", {}),
        support::signedModule(ModuleKind::Artwork, "First", {}),
        support::signedModule(ModuleKind::Font, "First", {{"face.ttf", "no font"}}),
        // A whole face first, then a broken one: the family must not be left half registered.
        support::signedModule(ModuleKind::Font, "First", {{"a.ttf", openSans()}, {"b.ttf", "no font"}}),
    };
    for (const QByteArray& module : refused)
        EXPECT_EQ(loadBytes(module, "First"), "FontLoadingError");
    EXPECT_EQ(load("", "First"), "FontLoadingError");
    EXPECT_FALSE(FontDecorator::isFontsLoaded());
    EXPECT_FALSE(Fonts::families().contains("First"));

    // The device font takes index 0 in place of the family that failed, so the next family still
    // gets index 1.
    decorator->substituteDeviceFont();
    EXPECT_EQ(loadFaceless("Second"), "FontsLoaded");
    EXPECT_THAT(FontDecorator::fonts, ElementsAre("_sans", "Second"));
}

TEST_F(FontLoading, AStoredModuleWhoseFacesAreNoFontsLosesItsDate) {
    const support::Sandbox sandbox;
    // The module is properly signed, so the damage shows when its face is read, and the date has
    // to go at that point too. The second module shows that a good one keeps its date.
    const QString damaged = support::storeDownload(
        sandbox, "First", support::signedModule(ModuleKind::Font, "First", {{"face.ttf", "no font"}}));
    const QString sound = support::storeDownload(
        sandbox, "Second", support::signedModule(ModuleKind::Font, "Second", {{"face.ttf", openSans()}}));
    EXPECT_EQ(load(damaged, "First"), "FontLoadingError");
    EXPECT_EQ(load(sound, "Second"), "FontsLoaded");
    EXPECT_EQ(support::storedDate("First"), "");
    EXPECT_EQ(support::storedDate("Second"), support::STORED_DATE);
}

TEST_F(FontLoading, TheCurrentFontIsRememberedUntilAnotherIndexIsAsked) {
    EXPECT_THROW(make<FontDecorator>(), std::logic_error);
    // Fixes "_sans" as the answer for index 0 while there is no family. After the load, 0 and -1
    // still give it; index 1 has no family and gives an empty name, and going back to 0 then finds
    // the loaded one.
    decorator->getCurrentFont(0);
    loadFaceless("First");
    QStringList answers;
    for (const int index : {0, -1, 0, 1, 0})
        answers.append(decorator->getCurrentFont(index));
    EXPECT_THAT(answers, ElementsAre("_sans", "_sans", "_sans", "", "First"));
}

TEST_F(FontLoading, DecoratingWaitsForAFamilyAndFallsBackToTheDeviceFont) {
    // The family is not there yet, so the field is left untouched.
    decorator->decorate(field, "First", 10, 20, true, 3);
    EXPECT_EQ(field->defaultStyle(), TextStyle());

    loadFaceless("First");
    decorator->decorate(field, "First", 10, 20, true, 3);
    EXPECT_EQ(field->defaultStyle(), (TextStyle{.family = "First", .bold = true, .leading = 3}));
    EXPECT_TRUE(field->embedFonts());

    // An empty family means the device font: family and bold are reset, while the leading of 3
    // from the call before stays.
    decorator->decorate(field, "");
    EXPECT_EQ(field->defaultStyle(), TextStyle{.leading = 3});
    EXPECT_FALSE(field->embedFonts());
}

TEST(FontUtils, TellsPresentTextFromTextToCome) {
    const auto field = make<TextField>();
    field->setText("text");
    FontUtils::setSize(field, 20);
    FontUtils::setFont(field, "Later");
    // Both setters work on the default style, which is for text to come; the text already in the
    // field keeps its look.
    EXPECT_EQ(field->appliedStyle(), TextStyle());

    FontUtils::applyFont(field);
    // applyFont() brings the size to the present text but not the family "Later", which stays in
    // the default style.
    EXPECT_EQ(field->appliedStyle(), TextStyle{.size = 20});
    EXPECT_EQ(field->defaultStyle().family, "Later");
    EXPECT_TRUE(field->embedFonts());
}

}  // namespace
}  // namespace core
