/*
 * Sizes a button around its content, or by the options or the skin, and places the content by the
 * position options. init runs the base set-up, then initContent, then render; a subclass that
 * makes its own content must do so before calling the base initContent, which measures and adds
 * it. Resizing sets one dimension and renders again.
 */
#include "ui/buttons/ui_uni_button.h"

#include <algorithm>

namespace ui {

UIUniButton::UIUniButton(Ptr<Node> content, QString value, const Ptr<UIContainerOptions>& options,
                         bool copyOptions)
    : UIBaseButton(std::move(value), options, copyOptions), _content(std::move(content)) {}

void UIUniButton::init() {
    UIBaseButton::init();
    initContent();
    render();
}

void UIUniButton::initContent() {
    if (_options->supportBgSize) {
        // A zero container size falls back to the skin's own.
        _originWidth = _options->containerWidth ? _options->containerWidth : mc->width();
        _originHeight = _options->containerHeight ? _options->containerHeight : mc->height();
    } else {
        _originWidth = paddedWidth();
        _originHeight = paddedHeight();
    }
    if (_content)
        showContent();
}

void UIUniButton::showContent() {
    if (const auto container = as<Container>(_content))
        container->setPointerChildren(false);
    // The content takes no pointer events, so that they go to the button itself.
    _content->setPointerEnabled(false);
    addChild(_content);
}

void UIUniButton::render() {
    stretchSkin();
    if (_content)
        _content->setPosition(calcXPosition(), calcYPosition());
}

double UIUniButton::calcXPosition() const {
    if (_options->horizPosition == UIContainerOptions::LEFT)
        return padding().left;
    // Padding shifts the content only at the edges: with a width of 100, content of 40 and a right
    // padding of 10, it stands at 50 on the right but at 30 in the middle.
    const double spare = _originWidth - _content->width();
    return _options->horizPosition == UIContainerOptions::RIGHT ? spare - padding().right : half(spare);
}

double UIUniButton::calcYPosition() const {
    if (_options->verticalPosition == UIContainerOptions::TOP)
        return padding().top;
    const double spare = _originHeight - _content->height();
    return _options->verticalPosition == UIContainerOptions::BOTTOM ? spare - padding().bottom : half(spare);
}

void UIUniButton::measureComponentWidth(double width) {
    _originWidth = _content ? std::max(width, paddedWidth()) : width;
    render();
}

void UIUniButton::measureComponentHeight(double height) {
    _originHeight = _content ? std::max(height, paddedHeight()) : height;
    render();
}

void UIUniButton::setScaleContent(double scale) {
    if (_content)
        _content->setScale(scale);
}

void UIUniButton::destroy() {
    removeChild(std::exchange(_content, nullptr));
    UIBaseButton::destroy();
}

}  // namespace ui
