// tirrasol-sheet: the symbols of the library side by side in one picture, for whoever draws them.

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include <QDir>

#include "platform/display/stage.h"
#include "platform/symbols/library.h"
#include "platform/symbols/symbol.h"
#include "platform/text/text_field.h"
#include "platform/window/application.h"

namespace {

using namespace platform;

constexpr auto USAGE = "Usage: tirrasol-sheet OUT.png [--scale N] [NAME_PATTERN...]";
constexpr double MAX_SCALE = 16;
// A row breaks before it passes this width, but a single wider card still gets its place and
// widens the page.
constexpr double ROW_WIDTH = 1600;
constexpr double GAP = 16;
constexpr Rgb GROUND = 0x87171A;

struct Request {
    QString file;
    double scale = 1;
    QStringList patterns;
};

Request readRequest(QStringList arguments) {
    Request request;
    // The option and its value are taken out first, so they may stand anywhere among the
    // arguments.
    if (const auto option = arguments.indexOf("--scale"); option >= 0) {
        // A missing value or one that is no number gives 0, which the range check refuses. The
        // check is written as a negation so that it refuses NaN too.
        request.scale = arguments.value(option + 1).toDouble();
        if (!(request.scale > 0 && request.scale <= MAX_SCALE))
            throw std::runtime_error("The scale is a number above 0, up to 16");
        arguments.remove(option, 2);
    }
    if (arguments.isEmpty() || arguments.first().startsWith('-'))
        throw std::runtime_error(USAGE);
    request.file = arguments.takeFirst();
    request.patterns = arguments.isEmpty() ? QStringList{"*"} : arguments;
    return request;
}

/// A symbol with a caption under it; the top-left corner of both is the card's origin.
Ptr<Node> makeCard(const Ptr<Node>& symbol, const QString& caption, double scale) {
    // The bounds are read before the scale is set and multiplied by hand. A symbol whose left edge
    // is at -12.5 moves to 25 at scale 2, which brings that edge to 0. Rounding keeps the symbol's
    // origin on whole pixels.
    const auto card = make<Container>();
    const QRectF box = symbol->bounds();
    symbol->setScale(scale);
    symbol->setPosition(std::round(-box.left() * scale), std::round(-box.top() * scale));
    card->addChild(symbol);

    const auto label = card->add<TextField>("caption");
    label->setAutoSize(TextField::AutoSize::Left);
    label->setTextColor(0xFFFFFF);
    label->setText(caption);
    label->setY(std::ceil(box.height() * scale));
    return card;
}

/// One card for each frame of each symbol asked for.
std::vector<Ptr<Node>> makeCards(const Request& request) {
    std::vector<Ptr<Node>> cards;
    for (const QString& name : Library::symbolNames()) {
        if (!QDir::match(request.patterns, name))
            continue;
        // This copy only tells the number of frames. Each card needs a symbol of its own, because
        // all the frames are on the stage at once.
        const auto clip = as<Clip>(Library::create(name));
        for (int frame = 1; frame <= (clip ? clip->frameCount() : 1); ++frame) {
            const auto symbol = Library::create(name);
            showFrame(symbol, frame);
            cards.push_back(
                makeCard(symbol, clip ? QString("%1 %2").arg(name).arg(frame) : name, request.scale));
        }
    }
    if (cards.empty())
        throw std::runtime_error("No symbol has such a name");
    return cards;
}

/// Places the cards like words on a page, and answers the size of the page.
QSize layOut(const std::vector<Ptr<Node>>& cards) {
    // `page` always reaches one gap beyond the cards placed so far, so its height is also where
    // the next row starts. With cards 500 wide, three start at 16, 532 and 1048; the fourth would
    // end at 1564 + 500 = 2064, beyond 1600, and opens a new row.
    QPointF next(GAP, GAP);
    QSizeF page(0, 0);
    for (const auto& card : cards) {
        // The first card of a row never breaks it. Otherwise a card wider than the row would leave
        // its row empty.
        if (next.x() > GAP && next.x() + card->width() > ROW_WIDTH)
            next = {GAP, page.height()};
        card->setPosition(next.x(), next.y());
        next.rx() += std::ceil(card->width()) + GAP;
        page = page.expandedTo({next.x(), next.y() + std::ceil(card->height()) + GAP});
    }
    return page.toSize();
}

void writeSheet(const Request& request) {
    const auto cards = makeCards(request);
    // The cards are laid out before the stage exists, because the stage takes its size from them.
    // The ground is added ahead of the cards so that it lies behind them.
    const auto stage = make<Stage>(layOut(cards));
    stage->add<Shape>("ground")->fillRect(QRectF({}, stage->size()), GROUND);
    for (const auto& card : cards)
        stage->addChild(card);
    if (!stage->snapshot().save(request.file, "PNG"))
        throw std::runtime_error("Cannot write " + request.file.toStdString());
}

}  // namespace

int main(int argc, char** argv) {
    const Application application("tirrasol-sheet", {}, Application::Display::Offscreen);
    try {
        writeSheet(readRequest(QStringList(argv + 1, argv + argc)));
        return 0;
    } catch (const std::exception& error) {
        // Wrong arguments end here as well, since `readRequest` throws the usage text; both they
        // and a failed write give 1.
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
