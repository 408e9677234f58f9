// The whole client, up to the paint that shows the node whose name is the one argument.

#include "app/client.h"

#include "app/program.h"
#include "paint_watch.h"

namespace {

using namespace app;

// Searches depth first and stops at a hidden node, so a match counts only if every node above it
// is visible too.
bool shows(const Ptr<Node>& node, const QString& name) {
    if (!node->visible())
        return false;
    const auto container = as<Container>(node);
    return node->name() == name ||
           (container && std::ranges::any_of(container->children(),
                                             [&](const Ptr<Node>& child) { return shows(child, name); }));
}

}  // namespace

int main(int argc, char** argv) {
    const QString name = argc > 1 ? argv[1] : "";
    const auto play = [&](Application& application, std::optional<QSize>) {
        const Client client({WINDOW_WIDTH, WINDOW_HEIGHT});
        // Made after the client, whose stage it reads, and before the event loop starts, so that
        // no paint in the loop goes unseen.
        const bench::PaintWatch watch([&] { return shows(client.stage(), name); });
        return application.run();
    };
    // An argument count of 1 keeps the node's name from being passed on as an argument of the
    // program.
    return runProgram({.name = "client-probe", .display = Application::Display::Screen, .body = play}, 1,
                      argv);
}
