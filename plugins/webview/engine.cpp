// The web view plug-in's entry point: the engine, started with the client's switches.

#include <unistd.h>

#include "engine_view.h"

namespace webview {
namespace {

/// The engine reads its switches once, when the first page is made.
void setEngineSwitches() {
    QByteArray switches = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    const auto add = [&](const QByteArray& name) {
        if (!switches.split(' ').contains(name))
            switches += (switches.isEmpty() ? "" : " ") + name;
    };
    // Nothing is fetched that no page asked for.
    add("--disable-background-networking");
    // The engine's own log names the servers that it talks to.
    add("--log-level=3");
    // The engine's own sandbox does not start for root, and as anyone else it is kept.
    if (geteuid() == 0)
        add("--no-sandbox");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", switches);
}

class Engine : public platform::WebEngine {
public:
    Engine() { setEngineSwitches(); }

    Ptr<platform::WebView> createView() override { return platform::make<EngineView>(); }
};

}  // namespace
}  // namespace webview

platform::WebEngine* tirrasolWebEngine() {
    static webview::Engine engine;
    return &engine;
}
