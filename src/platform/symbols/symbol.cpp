/*
 * Builds a node tree from a description: a drawing or a filled rectangle at the bottom, then the
 * parts in list order, each made, placed, added and, where asked, masked. A part can be a symbol
 * with parts of its own, so this nests. Clips add a timer that runs only while the clip is
 * playing, on the stage and has more than one frame. Frames count from 1 in a clip but from 0 in
 * its artwork.
 */
#include "platform/symbols/symbol.h"

#include <typeinfo>

#include "platform/symbols/artwork.h"
#include "platform/symbols/catalogue.h"
#include "platform/text/text_field.h"

namespace platform {
namespace {

double numberOr(const Value& value, double fallback) {
    return value.isNumber() ? value.toNumber() : fallback;
}

// The mask drops the alpha byte: "#ff8000" reads as 0xFFFF8000 and becomes 0xFF8000.
Rgb colorOf(const Value& value) {
    return QColor(value.toText()).rgb() & 0xFFFFFF;
}

QSizeF sizeOf(const Value& pair) {
    return {numberOr(pair.at(0), 0), numberOr(pair.at(1), 0)};
}

/// One number for all sides, or left, top, right and bottom.
QMarginsF marginsOf(const Value& value) {
    // A single 8 gives 8 on all four sides; anything that is neither a number nor a list gives 0.
    const auto side = [&](int index) { return numberOr(value.isList() ? value.at(index) : value, 0); };
    return {side(0), side(1), side(2), side(3)};
}

Ptr<Node> makeText(const Value& text, QSizeF size) {
    const auto field = make<TextField>();
    field->setDefaultStyle({.family = text.has("family") ? text["family"].toText() : DEVICE_FONT,
                            .size = numberOr(text["size"], 14),
                            .color = text.has("color") ? colorOf(text["color"]) : 0xFFFFFF,
                            .bold = text["bold"].isTruthy(),
                            .align = text.has("align") ? text["align"].toText() : "left",
                            .leading = numberOr(text["leading"], 0)});
    field->setSize(size.width(), size.height());
    field->setMultiline(text["wrap"].isTruthy());
    field->setWordWrap(text["wrap"].isTruthy());
    field->setVerticallyCentered(!text["top"].isTruthy());
    field->setEditable(text["input"].isTruthy());
    // Only an input field takes the pointer; a label leaves it to what lies around it.
    field->setPointerEnabled(field->editable());
    if (!field->editable())
        field->setFitSize(size);
    field->setText(text["value"].toText());
    return field;
}

Ptr<Node> makePart(const Value& part) {
    const QString like = part["like"].toText();
    // A registered class comes before a symbol of the same name. It is made from its name alone,
    // so of the part's description only what `place` reads still applies.
    if (Catalogue::classes().contains(like))
        return Library::create(like);
    Catalogue& catalogue = Catalogue::instance();
    const Value description = catalogue.complete(part);
    if (description.has("text"))
        return makeText(description["text"], sizeOf(description["size"]));
    return catalogue.instantiate(like.isEmpty() ? "Symbol" : like, description);
}

// Keys left out give the neutral values: the origin, scale 1, no rotation, full alpha, visible.
// The name must be set before the last check, which reads it.
void place(Node& node, const Value& part) {
    node.setName(part["name"].toText());
    node.setPosition(numberOr(part["at"].at(0), 0), numberOr(part["at"].at(1), 0));
    node.setScale(numberOr(part["scale"], 1));
    node.setRotation(numberOr(part["rotation"], 0));
    node.setAlpha(numberOr(part["alpha"], 1));
    node.setVisible(!part["hidden"].isTruthy());
    // Nothing can listen to a part without a name, so it leaves the pointer to its symbol.
    if (auto* container = dynamic_cast<Container*>(&node); container && node.name().isEmpty())
        container->setPointerEnabled(false);
}

}  // namespace

Symbol::Symbol(const QString& symbolName) : Symbol(symbolName, Catalogue::instance().describe(symbolName)) {}

Symbol::Symbol(QString symbolName, Value description)
    : description_(std::move(description)), symbolName_(std::move(symbolName)) {}

// `typeid` compares the exact class, so a class derived from `Symbol` or `Clip` goes by its own
// name and not by that of its artwork.
QString Symbol::className() const {
    const bool plain = typeid(*this) == typeid(Symbol) || typeid(*this) == typeid(Clip);
    return plain ? symbolName_ : Container::className();
}

void Symbol::init() {
    const QSizeF size = sizeOf(description_["size"]);
    // A drawing takes precedence: `color` and `radius` are read only when there is none.
    if (auto drawing = Catalogue::instance().drawingOf(description_)) {
        artwork_ = add<Artwork>({}, std::move(drawing), marginsOf(description_["stretch"]));
        if (!size.isEmpty())
            artwork_->resize(size);
    } else if (!size.isEmpty()) {
        const Value color = description_["color"];
        fillRoundedRect({{}, size}, numberOr(description_["radius"], 0), colorOf(color),
                        color.isText() ? 1 : 0);
    }

    const QList<Value> parts = description_["parts"].items();
    for (const Value& description : parts) {
        const Ptr<Node> node = makePart(description);
        place(*node, description);
        addChild(node);
        // The mask is looked up at once, among the parts added so far, so it must come earlier in
        // the list than the part it masks.
        if (description.has("mask"))
            node->setMask(part<Node>(description["mask"].toText()));
    }
}

void Symbol::setWidth(double width) {
    // The width includes the node's scale, which the drawing's size does not: at a scale of 2, a
    // width of 200 resizes the drawing to 100.
    if (artwork_ && artwork_->stretches())
        artwork_->resize({width / scaleX(), artwork_->size().height()});
    else
        Container::setWidth(width);
}

void Symbol::setHeight(double height) {
    if (artwork_ && artwork_->stretches())
        artwork_->resize({artwork_->size().width(), height / scaleY()});
    else
        Container::setHeight(height);
}

void Clip::init() {
    Symbol::init();
    // Only the flag is set here; the timer starts when the clip comes onto the stage.
    playing_ = description_["plays"].isTruthy();
}

int Clip::frameCount() const {
    return artwork_ ? artwork_->frameCount() : 1;
}

int Clip::currentFrame() const {
    return artwork_ ? artwork_->frame() + 1 : 1;
}

void Clip::gotoAndStop(int frame) {
    stop();
    // With 4 frames, 9 is clamped to 4 and shows index 3, while 0 is clamped to 1 and shows index
    // 0.
    if (artwork_)
        artwork_->setFrame(std::clamp(frame, 1, frameCount()) - 1);
}

void Clip::play() {
    playing_ = true;
    // Off the stage this starts nothing, but the flag makes the clip run once it arrives.
    stagePresenceChanged(stage() != nullptr);
}

void Clip::stop() {
    playing_ = false;
    frames_.stop();
}

// Leaving the stage stops the timer but keeps `playing_`, so the clip goes on from the same frame
// when it returns.
void Clip::stagePresenceChanged(bool present) {
    if (present && playing_ && frameCount() > 1)
        frames_.everyFrame({this, &Clip::showNextFrame});
    else
        frames_.stop();
}

void Clip::showNextFrame() {
    // The current number, counted from 1, is also the next frame's index from 0. Of 4 frames,
    // number 3 leads to index 3, the last, and number 4 wraps to index 0.
    if (artwork_)
        artwork_->setFrame(currentFrame() % frameCount());
}

bool showFrame(const Ptr<Node>& node, int frame) {
    const auto clip = as<Clip>(node);
    if (clip)
        clip->gotoAndStop(frame);
    return clip != nullptr;
}

}  // namespace platform
