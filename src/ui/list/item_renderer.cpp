/*
 * Draws a row's fill and creates its text field only when the row is about to be painted. Until
 * then deferred_ is set: the label waits in pendingLabel_, and the given size answers for bounds
 * and hits. Afterwards the text field holds the label and the drawing answers.
 */
#include "ui/list/item_renderer.h"

namespace ui {

void ItemRenderer::init() {
    static int nextSerial = 1;

    // The serial is taken in the order of building; the fill and the label wait until the row is seen.
    pendingLabel_ = QString::number(nextSerial++);
    setProperty(deferred_, true);
}

void ItemRenderer::aboutToPaint() {
    if (!deferred_)
        return;
    setProperty(deferred_, false);
    // A row that was already drawn, say by downState, keeps that look.
    if (!drawn_)
        draw();
    tf_ = add<TextField>("tf");
    tf_->setAutoSize(TextField::AutoSize::Left);
    tf_->setTextColor(0xFFFFFF);
    tf_->setPointerEnabled(false);
    tf_->setText(std::exchange(pendingLabel_, {}));
}

void ItemRenderer::setData(const Value& data) {
    IInteractiveItemRenderer::setData(data);
    // A record without a label leaves the current one, at first the serial number.
    if (const Value label = data["label"]; label.isTruthy())
        setLabel(label.toText());
}

QString ItemRenderer::label() const {
    return tf_ ? tf_->text() : pendingLabel_;
}

// A row whose init skips the base step has neither a field nor a waiting label, so the text is
// dropped.
void ItemRenderer::setLabel(const QString& label) {
    if (tf_)
        tf_->setText(label);
    else if (deferred_)
        pendingLabel_ = label;
}

void ItemRenderer::downState() {
    draw(0xFF00FF);
}

void ItemRenderer::upState() {
    draw();
}

void ItemRenderer::draw(Rgb color, double alpha) {
    drawn_ = true;
    clearDrawing();
    fillRect({0, 0, originWidth_, originHeight_}, color, alpha);
}

QRectF ItemRenderer::contentBounds() const {
    return deferred_ ? QRectF(0, 0, originWidth_, originHeight_) : IInteractiveItemRenderer::contentBounds();
}

QRectF ItemRenderer::contentReach() const {
    return deferred_ ? contentBounds() : IInteractiveItemRenderer::contentReach();
}

bool ItemRenderer::hitsContent(QPointF point) const {
    return deferred_ ? contentBounds().contains(point) : IInteractiveItemRenderer::hitsContent(point);
}

}  // namespace ui
