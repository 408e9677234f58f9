/*
 * Holds the kept screens in one process-wide map, by class name, through which keeping, forgetting
 * and finding them all go.
 */
#include "screens/base/view_manager.h"

#include "core/config/app_config.h"
#include "platform/base/event_loop.h"

namespace screens {
namespace {

QMap<QString, Ptr<KeptView>>& keptViews() {
    static QMap<QString, Ptr<KeptView>> kept;
    return kept;
}

}  // namespace

bool KeptView::isKept() const {
    return ViewManager::find(className()).get() == this;
}

Ptr<KeptView> ViewManager::find(const QString& name) {
    return keptViews().value(name);
}

Ptr<KeptView> ViewManager::runningRoom() {
    if (AppConfig::isInGame)
        return find(views::GAME);
    return AppConfig::isInPrivateGame ? find(views::PRIVATE) : nullptr;
}

void ViewManager::keep(const QString& name, Ptr<KeptView> view) {
    // Screens hold fonts and pictures, which must go before the application object does.
    if (keptViews().isEmpty())
        atShutdown({Owner::process(), [] { keptViews().clear(); }});
    // The former screen moves into the parameter and is released after the map has changed. A null
    // view leaves a null entry, which `find` answers like a missing one.
    std::swap(keptViews()[name], view);
}

}  // namespace screens
