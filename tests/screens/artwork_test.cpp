/*
 * Checks the symbols compiled into the program against the SVG files in the source tree. Both
 * tests take their names from drawingNames, so a new drawing is covered without being listed here.
 * One test creates each symbol and asks for its bounds, the other compares a small stage holding
 * the drawing with the empty stage.
 */
#include <QDirIterator>
#include <QScopeGuard>

#include "platform/symbols/library.h"
#include "platform/symbols/symbol.h"
#include "support/stage_test.h"

namespace platform {
namespace {

using CompiledInArtwork = support::StageTest;

QStringList drawingNames() {
    QStringList names;
    QDirIterator files(SOURCE_DIR "/assets/artwork", {"*.svg"}, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        names.append(files.nextFileInfo().completeBaseName());
    names.removeAll("palette");
    return names;
}

TEST_F(CompiledInArtwork, EverySymbolCanBeCreatedAndHasBounds) {
    ASSERT_THAT(Library::symbolNames(), testing::IsSupersetOf(drawingNames()));
    for (const QString& name : Library::symbolNames())
        EXPECT_NO_THROW(EXPECT_FALSE(Library::create(name)->bounds().isEmpty()) << name) << name;
}

// The SVG renderer tells of an unknown gradient or a broken path only through a warning.
TEST_F(CompiledInArtwork, EveryDrawingPaintsSomethingWithoutAWarning) {
    const auto usual = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { ADD_FAILURE() << message; });
    // The handler is global to the process, so the guard puts the old one back even if the test is
    // left by an exception.
    const auto restore = qScopeGuard([usual] { qInstallMessageHandler(usual); });
    stage = make<Stage>(QSize(64, 64));
    const QImage blank = stage->snapshot();

    for (const QString& name : drawingNames()) {
        SCOPED_TRACE(name.toStdString());
        const auto symbol = Library::create(name);
        const QRectF box = symbol->bounds();
        // The longer side fills the 64 pixels: a box of 128 by 32 is halved to 64 by 16.
        symbol->setScale(stage->size().width() / std::max(box.width(), box.height()));
        symbol->setPosition(-box.left() * symbol->scaleX(), -box.top() * symbol->scaleY());
        stage->addChild(symbol);

        const auto clip = as<Clip>(symbol);
        bool painted = false;
        // One painted frame is enough, but |= still takes a snapshot of the others, so their
        // warnings surface too.
        for (int frame = 1; frame <= (clip ? clip->frameCount() : 1); ++frame) {
            showFrame(symbol, frame);
            painted |= stage->snapshot() != blank;
        }
        EXPECT_TRUE(painted);
        symbol->removeFromParent();
    }
}

}  // namespace
}  // namespace platform
