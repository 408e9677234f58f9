// The tile of a room category: an HTML title near its bottom, and a small sub-label under the title's end.
#pragma once

#include "ui/buttons/ui_button.h"

namespace ui {

/// The sub-label takes its place once the width and the height have been set.
class UITypeRoomButton : public UIButton {
public:
    explicit UITypeRoomButton(QString className, QString label = {}, QString sublabel = {},
                              Ptr<UIButtonOptions> options = {}, const Ptr<UIButtonOptions>& suboptions = {});

    void render() override;

protected:
    void initContent() override;
    void measureComponentWidth(double value) override;
    void measureComponentHeight(double value) override;

private:
    void addSublabel();
    void addTitle();
    double titleY() const;

    QString _sublabel;
    UIButtonOptions substyle_;
    Ptr<UILabel> roomtypelabel;
};

}  // namespace ui
