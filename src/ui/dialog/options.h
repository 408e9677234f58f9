// The style records of the three kinds of dialog.
#pragma once

#include "ui/buttons/ui_button_v2.h"

namespace ui {

/// The screen, and the shade that covers it.
struct UIPopupOptions {
    Ptr<UIPopupOptions> clone() const { return shared(*this); }
    void destroy() { *this = {}; }

    uint32_t screenWidth = 800;
    uint32_t screenHeight = 480;
    /// Popups only: centres the content's origin instead of its bounds.
    bool pivotCenter = true;
    Rgb shadowColor = 0;
    double shadowOpacity = 0.7;
    /// Alerts and confirmations only.
    double scaleFactor = 1;
    /// Popups only: a tap on the shade does not close.
    bool modal = false;
};

/// What the styles of alerts and confirmations share. Records are held, not copied; null gives a default.
struct MessageOptions {
    static constexpr uint32_t DEFAULT_GAP = 10;

    MessageOptions(Ptr<UIContainerOptions> containerOptions, Ptr<UIPopupOptions> popupOptions,
                   Ptr<UILabelOptions> labelOptions);

    Ptr<UIContainerOptions> containerOptions;
    Ptr<UIPopupOptions> popupOptions;
    Ptr<UILabelOptions> labelOptions;

protected:
    void destroy();
};

struct UIAlertOptions : MessageOptions {
    explicit UIAlertOptions(Ptr<UIContainerOptions> containerOptions = {},
                            Ptr<UIPopupOptions> popupOptions = {}, Ptr<UILabelOptions> labelOptions = {},
                            Ptr<UIButtonV2Options> buttonOptions = {}, uint32_t gap = DEFAULT_GAP);

    Ptr<UIAlertOptions> clone() const;
    /// Destroys and drops the records.
    void destroy();

    Ptr<UIButtonV2Options> buttonOptions;
    /// Between the message and the button.
    uint32_t gap;
};

struct UIConfirmOptions : MessageOptions {
    /// Without a record of its own, Cancel shares that of OK.
    explicit UIConfirmOptions(Ptr<UIContainerOptions> containerOptions = {},
                              Ptr<UIPopupOptions> popupOptions = {}, Ptr<UILabelOptions> labelOptions = {},
                              Ptr<UIButtonV2Options> okButtonOptions = {},
                              Ptr<UIButtonV2Options> cancelButtonOptions = {},
                              uint32_t verticalGap = DEFAULT_GAP, uint32_t horizontalGap = DEFAULT_GAP);

    Ptr<UIConfirmOptions> clone() const;
    /// Destroys and drops the records.
    void destroy();

    Ptr<UIButtonV2Options> okButtonOptions;
    Ptr<UIButtonV2Options> cancelButtonOptions;
    /// Between the message and the buttons.
    uint32_t verticalGap;
    /// Between the buttons.
    uint32_t horizontalGap;
};

}  // namespace ui
