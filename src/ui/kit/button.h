// The captioned button of the kit's dialogs.
#pragma once

#include "ui/kit/pressable.h"

namespace ui::kit {

class Button : public Pressable {
public:
    static constexpr auto REGULAR = "regular";
    /// A black caption at the left edge.
    static constexpr auto TRIGGER = "trigger";

    explicit Button(QString label = {}, double width = 193, QString style = REGULAR);

    const QString& label() const { return label_; }
    void setLabel(const QString& label);
    /// Stretches the looks and the caption's box, and leaves the scale alone.
    void setWidth(double width) override;

protected:
    void init() override;

private:
    void setUp();

    QString label_;
    double width_;
    QString style_;
};

}  // namespace ui::kit
