// Shows one piece of content, which brings its own look and size, over a shade. At most one is open.
#pragma once

#include "ui/dialog/idialog.h"
#include "ui/dialog/ipopup_view_container.h"
#include "ui/dialog/options.h"
#include "ui/dialog/shade.h"

namespace ui {

/// A popup is its own handle, so closing an old one never touches a newer one.
class PopUpView : public Container, public IDialog {
public:
    using ClosedCallback = Callback<Ptr<IPopUpViewContainer>>;

    /// What the content may dispatch on its node.
    static constexpr auto CONTENT_RESIZED = "content_resized";
    static constexpr auto CONTENT_CLOSED = "content_closed";
    /// The usual look of a shade. A popup takes its own from its options.
    static inline Rgb shadowColor = 0;
    static inline double shadowOpacity = 0.7;

    /// Closes the open popup and shows this one; null without an owner or without content. Every kind of
    /// close disposes the content and then calls back with it.
    static Ptr<IDialog> show(Ptr<Container> owner, Ptr<IPopUpViewContainer> content,
                             Ptr<UIPopupOptions> options = {}, ClosedCallback callbackFunction = {});

    /// For `show` alone.
    PopUpView(Ptr<IPopUpViewContainer> content, Ptr<UIPopupOptions> options, ClosedCallback onClosed);

    Ptr<IDialog> close(const Event* event = nullptr) override;
    /// A popup has no message to replace.
    void setCurrentContent(const Value&) override {}
    bool isOpen() const override { return content_ != nullptr; }
    void setContentPosition();

private:
    void open(Container& owner);

    /// Null once the popup has closed.
    Ptr<IPopUpViewContainer> content_;
    Ptr<Container> shade_;
    Ptr<UIPopupOptions> options_;
    bool pivotCenter_;
    bool modal_;
    ClosedCallback onClosed_;
    FocusHold focus_;
};

}  // namespace ui
