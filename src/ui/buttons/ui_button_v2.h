// The captioned button of alerts and confirmations, and its style record.
#pragma once

#include "ui/buttons/ui_uni_button.h"

namespace ui {

struct UIButtonV2Options {
    /// A grey box with a caption in the default font.
    UIButtonV2Options();
    /// Holds the container record itself, and a copy of the label record.
    UIButtonV2Options(Ptr<UIContainerOptions> containerOptions, const Ptr<UILabelOptions>& labelOptions);

    Ptr<UIButtonV2Options> clone() const;
    void destroy() { labelOptions->destroy(); }

    Ptr<UIContainerOptions> containerOptions;
    Ptr<UILabelOptions> labelOptions;
};

class UIButtonV2 : public UIUniButton {
public:
    explicit UIButtonV2(QString labelName = {}, QString value = {},
                        const Ptr<UIButtonV2Options>& options = {}, bool copyOptions = false);

    const QString& label() const { return _labelName; }
    /// The button keeps its size. One that was built without a caption stays without.
    void changeLabel(const QString& text);
    void setEnabled(bool enabled);

protected:
    void initContent() override;

private:
    QString _labelName;
    Ptr<UIButtonV2Options> _buttonOptions;
};

}  // namespace ui
