// The base of the screens behind the sign-in: where the top panel's buttons lead, and the way back.
#pragma once

#include "screens/base/base_view.h"

namespace screens {

class LobbyView : public BaseView {
public:
    using BaseView::BaseView;

    /// An override calls it too: the panel's buttons lead nowhere afterwards.
    void destroy() override;

protected:
    /// Also listens to the panel. Its buttons open their screens, except the one for this very screen.
    void addPanelView(const QString& title, const QString& view) override;
    /// The slide with which a panel button opens the screen named.
    virtual QString directionTo(const QString& /*name*/) const { return MOVE_L; }

    /// The panel's Back: to the running room, else to the room types or the room list, wherever the user
    /// came from.
    virtual void goBack();
    /// Slides back to the kept game or private room, its sounds stopped until it has arrived. False when no
    /// room runs.
    bool returnToRoom();

private:
    void onPanelButtonClicked(const PanelButtonEvent& event);
};

}  // namespace screens
