// The coin balance in the top panel: a caption over the amount, between two delimiters.
#pragma once

#include "platform/display/container.h"
#include "screens/prelude.h"
#include "ui/text/ui_label.h"

namespace screens {

class BalanceBlock : public Container {
public:
    /// The name of the child that takes the block's taps.
    static constexpr auto TAP_AREA = "balance_btn";

    QString amount() const { return amount_->text(); }
    /// The block grows and shrinks with the text.
    void setAmount(const QString& text);

protected:
    void init() override;

private:
    void addTapArea();
    void arrangeVertically();
    void arrangeHorizontally();

    Ptr<Container> tapArea_;
    Ptr<Node> leftDelimiter_;
    Ptr<UILabel> caption_;
    Ptr<UILabel> amount_;
    Ptr<UILabel> currency_;
    Ptr<Node> rightDelimiter_;
};

}  // namespace screens
