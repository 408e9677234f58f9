/*
 * Fills in, copies and tears down the style records of alerts and confirmations. The constructors
 * swap a null record for a default, so code that lays out a fresh style can read its records
 * without checks. `clone` passes copies of the records through the same constructors. `destroy`
 * leaves the pointers null, so a destroyed style can no longer be cloned or shown until its
 * records are set again.
 */
#include "ui/dialog/options.h"

#include "platform/symbols/library.h"

namespace ui {
namespace {

template <class Record>
void discard(Ptr<Record>& record) {
    // The pointer is emptied before the record is destroyed, and a null one is skipped, so a
    // repeated call does nothing.
    if (record)
        std::exchange(record, nullptr)->destroy();
}

}  // namespace

// A missing container record gets the plain library skin, while the other two take the defaults of
// their type.
MessageOptions::MessageOptions(Ptr<UIContainerOptions> containerOptions, Ptr<UIPopupOptions> popupOptions,
                               Ptr<UILabelOptions> labelOptions)
    : containerOptions(containerOptions ? std::move(containerOptions)
                                        : shared(UIContainerOptions{.backgroundSkin = Library::PLAIN})),
      popupOptions(orDefault(std::move(popupOptions))),
      labelOptions(orDefault(std::move(labelOptions))) {}

void MessageOptions::destroy() {
    discard(containerOptions);
    discard(popupOptions);
    discard(labelOptions);
}

UIAlertOptions::UIAlertOptions(Ptr<UIContainerOptions> containerOptions, Ptr<UIPopupOptions> popupOptions,
                               Ptr<UILabelOptions> labelOptions, Ptr<UIButtonV2Options> buttonOptions,
                               uint32_t gap)
    : MessageOptions(std::move(containerOptions), std::move(popupOptions), std::move(labelOptions)),
      buttonOptions(orDefault(std::move(buttonOptions))),
      gap(gap) {}

Ptr<UIAlertOptions> UIAlertOptions::clone() const {
    return shared(UIAlertOptions(containerOptions->clone(), popupOptions->clone(), labelOptions->clone(),
                                 buttonOptions->clone(), gap));
}

void UIAlertOptions::destroy() {
    MessageOptions::destroy();
    discard(buttonOptions);
    // The gap goes back to 10, whatever the constructor was given.
    gap = DEFAULT_GAP;
}

// Cancel's fallback reads the member through `this->`, since the parameter of that name has been
// moved from by then. This relies on `okButtonOptions` being declared before
// `cancelButtonOptions`.
UIConfirmOptions::UIConfirmOptions(Ptr<UIContainerOptions> containerOptions, Ptr<UIPopupOptions> popupOptions,
                                   Ptr<UILabelOptions> labelOptions, Ptr<UIButtonV2Options> okButtonOptions,
                                   Ptr<UIButtonV2Options> cancelButtonOptions, uint32_t verticalGap,
                                   uint32_t horizontalGap)
    : MessageOptions(std::move(containerOptions), std::move(popupOptions), std::move(labelOptions)),
      okButtonOptions(orDefault(std::move(okButtonOptions))),
      cancelButtonOptions(cancelButtonOptions ? std::move(cancelButtonOptions) : this->okButtonOptions),
      verticalGap(verticalGap),
      horizontalGap(horizontalGap) {}

// The button records are cloned one by one, even where Cancel shares the record of OK.
Ptr<UIConfirmOptions> UIConfirmOptions::clone() const {
    return shared(UIConfirmOptions(containerOptions->clone(), popupOptions->clone(), labelOptions->clone(),
                                   okButtonOptions->clone(), cancelButtonOptions->clone(), verticalGap,
                                   horizontalGap));
}

void UIConfirmOptions::destroy() {
    MessageOptions::destroy();
    discard(okButtonOptions);
    discard(cancelButtonOptions);
    verticalGap = horizontalGap = DEFAULT_GAP;
}

}  // namespace ui
