// What the scroll panes and the carousels have in common: each shows a part of one list.
#pragma once

#include "ui/list/list_contracts.h"

namespace ui {

class IScrollPane : public IDestroyable {
public:
    virtual const Ptr<IList>& container() const = 0;
    virtual void setContainer(Ptr<IList> list) = 0;

    virtual void scrollUp() = 0;
    virtual void scrollDown() = 0;
    /// With `updateScroll`, the scroll bar's tracker moves along.
    virtual void scrollTo(double y, bool updateScroll = false) = 0;
};

}  // namespace ui
