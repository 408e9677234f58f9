// tirrasol-drive: the whole client, off screen, under the control of standard input.

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "app/client.h"
#include "app/program.h"
#include "drive/input.h"
#include "drive/interpreter.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/net/url.h"

namespace drive {
namespace {

// Passed to runProgram as the program's description. It repeats the command names from
// Interpreter::perform, the keys from Interpreter::key and the 10 s of Interpreter::PATIENCE, so a
// change there has to be made here too.
constexpr auto DESCRIPTION =
    R"(Runs the client off screen. Each line of standard input is a command, and gets one line of JSON on
standard output. Blank lines and lines that begin with # are skipped. The status is 1 if a command failed.

  wait T, gone T   until T is, or is no longer, visible (10 s at most)
  tap T            presses and releases at the centre of T, once it is there and at rest
  drag T DX DY     the same, with a move in between
  type TEXT        types into the focus
  key NAME         presses Enter, Tab or Backspace
  text T           all visible text in T
  pick FILE        the answer to the next file browser
  sleep MS         lets real time pass
  advance MS       moves the clock ahead
  shot FILE        writes a PNG
  tree             the display tree with names, classes, bounds and texts
  stats            the nodes alive and the paints so far

T is a node's name, its class, or "visible text"; A/B is B inside A; T#2 is the second match.

A web page stands over the stage. web_view is the page, web_view/"text" the smallest element in it that
shows the text, and "text" alone that no node shows is looked for in the page too. The pointer goes to the
page where it shows, and type and key go to the page while it has the keyboard.)";

int obeyInput(Application&, std::optional<QSize> size) {
    Device::setBrowser([](const QString& url) { writeLog("Browser: " + addressForLog(url)); });
    app::Client client(size.value_or(app::Client::DESIGN_SIZE));
    // Declared after the client, and so destroyed before it: the screenshot function refers to the
    // client.
    Interpreter interpreter(client.stage(), {.screenshot = [&] { return client.window().screenshot(); }});
    // Installed before the window appears, so that a fault during start-up is kept and fails the
    // first command.
    setFaultObserver([&](const QString& fault) { interpreter.noteFault(fault); });
    passRealTime(0ms);  // Lets the window appear.

    Input input;
    // A failed command does not end the loop; the following lines are still carried out.
    while (const auto line = input.nextLine()) {
        if (const Value reply = interpreter.run(*line); reply.isPresent()) {
            std::puts(toJson(reply).constData());
            // Output to a pipe is buffered in blocks, so without the flush a driver that waits for
            // each reply before it sends the next command would wait forever.
            std::fflush(stdout);
        }
    }
    // The observer refers to the local interpreter, so it must be gone before this function
    // returns.
    setFaultObserver({});
    return interpreter.hasFailed() ? 1 : 0;
}

}  // namespace
}  // namespace drive

int main(int argc, char** argv) {
    // Were standard input left closed, the next descriptor to be opened would be read in its place.
    if (fcntl(STDIN_FILENO, F_GETFD) < 0)
        open("/dev/null", O_RDONLY);
    return app::runProgram({.name = "tirrasol-drive",
                            .description = drive::DESCRIPTION,
                            .defaultSize = "800x442",
                            .display = platform::Application::Display::Offscreen,
                            .body = drive::obeyInput},
                           argc, argv);
}
