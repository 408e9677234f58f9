// Changes one trait of a text field's style and keeps the rest.
#pragma once

#include "core/prelude.h"
#include "platform/text/text_field.h"

namespace core {

class FontUtils {
public:
    /// These three style the text that the field gets later.
    static void setFont(const Ptr<TextField>& textField, const QString& fontFamily = DEVICE_FONT);
    static void setLineHeight(const Ptr<TextField>& textField, unsigned lineHeight = 0);
    static void setSize(const Ptr<TextField>& textField, unsigned size = 13);

    /// Gives the present text the default style in another family; the default style itself stays.
    static void applyFont(const Ptr<TextField>& textField, const QString& fontFamily = DEVICE_FONT);
};

}  // namespace core
