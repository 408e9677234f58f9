// The product's logo with a caption on it.
#pragma once

#include "platform/display/container.h"
#include "ui/buttons/ui_button_options.h"

namespace ui {

class UILogo : public Container {
public:
    explicit UILogo(QString label = {}, const Ptr<UIButtonOptions>& options = {});

protected:
    void init() override;

private:
    QString _label;
    UIButtonOptions style_;
};

}  // namespace ui
