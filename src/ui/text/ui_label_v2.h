// The label of content buttons: its style lives in a record that it may share with other labels.
#pragma once

#include "ui/base/options.h"
#include "ui/text/ilabel.h"

namespace ui {

/// The getters read the record, so another holder's change shows in them at once, and in the text when
/// this label next restyles itself.
class UILabelV2 : public ILabel {
public:
    explicit UILabelV2(QString title = {}, Ptr<UILabelOptions> labelOptions = {});

    double width() const override;
    /// From now on the label wraps at this width, and its height follows its text.
    void setWidth(double width) override;
    double getRealWidth() const { return TextField::width(); }
    double letterWidth() const { return firstLineMetrics().width; }
    double letterHeight() const { return firstLineMetrics().ascent - firstLineMetrics().descent; }

    /// Takes only the values of `UILabelOptions::ENUM`.
    void setAlign(const QString& align) override;
    void setBold(bool bold) override { setOption(font().bold, bold); }
    void setColor(Rgb color) override { setOption(font().color, color); }
    /// Ignores the empty text.
    void setFontFamily(const QString& family) override;
    void setItalic(bool italic) override { setOption(font().italic, italic); }
    void setLineHeight(int leading) override { setOption(_labelOptions->lineHeight, leading); }
    void setSize(int size) override { setOption(font().fontSize, static_cast<uint32_t>(size)); }
    using ILabel::setSize;
    /// Shows with the next change of style.
    void setUnderline(bool underline) override {
        if (!destroyed_)
            _labelOptions->isUnderline = underline;
    }
    void appendText(const QString& text) override {
        if (!destroyed_)
            ILabel::appendText(text);
    }

    /// From now on the label takes no further style or text.
    void destroy() override;

protected:
    void init() override;
    TextStyle style() const override;

private:
    UIFontOptions& font() { return *_labelOptions->fontOptions; }

    template <class T>
    void setOption(T& option, const T& value) {
        if (!destroyed_ && std::exchange(option, value) != value)
            restyle();
    }

    QString _title;
    Ptr<UILabelOptions> _labelOptions;
    bool destroyed_ = false;
};

}  // namespace ui
