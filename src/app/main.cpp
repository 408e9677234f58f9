// The client as users start it.

#include "app/client.h"
#include "app/program.h"

int main(int argc, char** argv) {
    using namespace app;

    const auto play = [](Application& application, std::optional<QSize> size) {
        const QSize comfortable =
            Client::DESIGN_SIZE.scaled(Window::screenSize() * 2 / 3, Qt::KeepAspectRatio);
        const Client client(size.value_or(comfortable));
        return application.run();
    };
    return runProgram({.name = "tirrasol",
                       .description = "Tirrasol, the spin-the-bottle party game with video chat.",
                       .defaultSize = "two thirds of the screen",
                       .display = Application::Display::Screen,
                       .body = play},
                      argc, argv);
}
