#include "ui/list/item_renderer.h"

namespace ui {

void ItemRenderer::init() {
    static int nextSerial = 1;

    draw();
    tf_ = add<TextField>("tf");
    tf_->setAutoSize(TextField::AutoSize::Left);
    tf_->setTextColor(0xFFFFFF);
    tf_->setPointerEnabled(false);
    tf_->setText(QString::number(nextSerial++));
}

void ItemRenderer::setData(const Value& data) {
    IInteractiveItemRenderer::setData(data);
    if (const Value label = data["label"]; label.isTruthy())
        setLabel(label.toText());
}

void ItemRenderer::setLabel(const QString& label) {
    if (tf_)
        tf_->setText(label);
}

void ItemRenderer::downState() {
    draw(0xFF00FF);
}

void ItemRenderer::upState() {
    draw();
}

void ItemRenderer::draw(Rgb color, double alpha) {
    clearDrawing();
    fillRect({0, 0, originWidth_, originHeight_}, color, alpha);
}

}  // namespace ui
