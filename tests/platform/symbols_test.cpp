#include "platform/symbols/library.h"
#include "platform/symbols/symbol.h"
#include "platform/text/text_field.h"
#include "support/stage_test.h"

namespace platform {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

class Symbols : public support::StageTest {
protected:
    Symbols() {
        Library::add({
            {"test_skin.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-20 -20 40 40">
                <g id="frame1"><rect x="-20" y="-20" width="40" height="40" fill="#f00"/></g>
                <g id="frame2"><rect x="-20" y="-20" width="40" height="40" fill="#0f0"/></g>
                <rect x="-20" y="-20" width="10" height="10" fill="#00f"/></svg>)"},
            {"test.json", R"({
                "test_skin": {"stretch": 10},
                "test_spinner": {"like": "test_skin", "plays": true},
                "test_form": {"parts": [{"name": "ok", "like": "test_skin", "at": [100, 50], "size": [80, 30],
                    "parts": [{"name": "label", "size": [60, 20], "text": {"value": "Hi"}}]}]}})"},
        });
    }
};

TEST_F(Symbols, ASkinStretchesItsMiddleButScalesWhole) {
    const auto skin = as<Clip>(Library::create("test_skin"));
    stage->addChild(skin);
    skin->setSize(200, 100);
    EXPECT_EQ(skin->bounds(), QRectF(-100, -50, 200, 100));

    skin->setScale(2);
    skin->setPosition(200, 100);
    EXPECT_EQ(colorAt(19, 19), 0x0000FFu);
    EXPECT_EQ(colorAt(20, 19), 0xFF0000u);
    skin->gotoAndStop(9);
    EXPECT_EQ(colorAt(19, 19), 0x0000FFu);
    EXPECT_EQ(colorAt(399, 199), 0x00FF00u);
}

TEST_F(Symbols, AClipAsksForFramesOnlyWhileItPlaysOnTheStage) {
    const auto spinner = as<Clip>(Library::create("test_spinner"));
    EXPECT_TRUE(Clock::isIdle());
    stage->addChild(spinner);
    frames(3);
    EXPECT_EQ(spinner->currentFrame(), 2);
    spinner->removeFromParent();
    EXPECT_TRUE(Clock::isIdle());
}

TEST_F(Symbols, PartsAreFoundByPathAndWhatIsMissingIsNamed) {
    const auto form = Library::create("test_form");
    EXPECT_EQ(form->className(), "test_form");
    EXPECT_EQ(form->part<TextField>("ok.label")->text(), "Hi");
    EXPECT_EQ(form->part<Clip>("ok")->stageBounds().topLeft(), QPointF(60, 35));

    EXPECT_THAT([&] { form->part("ok.icon"); }, ThrowsMessage<std::runtime_error>(HasSubstr("ok.icon")));
    EXPECT_THAT([] { Library::create("nowhere_mc"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("nowhere_mc")));
}

}  // namespace
}  // namespace platform
