// The busy indicator: popup content that is drawn around its origin.
#pragma once

#include "platform/display/container.h"
#include "ui/dialog/ipopup_view_container.h"

namespace ui {

class PreloaderDialog : public Container, public IPopUpViewContainer {
public:
    void dispose() override;

protected:
    void init() override;

private:
    Ptr<Container> animation_;
};

}  // namespace ui
