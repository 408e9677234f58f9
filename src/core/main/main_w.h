// The root of the client's display tree, and the start-up that leads to its first screen.
#pragma once

#include <functional>

#include "core/prelude.h"
#include "platform/display/bitmap.h"
#include "platform/display/container.h"

namespace core {

class AuthManager;
class CEvent;

/// What the start-up needs from the layers above the core.
struct StartUp {
    /// Sets up the services that only some devices offer; may be empty.
    std::function<void()> setUpExtensions;
    /// Makes the screen that follows the splash.
    std::function<Ptr<Node>(const Ptr<Container>& viewContainer)> makeFirstScreen;
};

/// The start-up runs when the node joins a stage. Unless the session check passes, it ends on the splash.
class MainW : public Container {
public:
    static constexpr bool IS_DEBUG = false;

    explicit MainW(StartUp startUp) : startUp_(std::move(startUp)) {}

protected:
    void init() override;

    virtual void initConfig();
    virtual void evalScaleFactor();
    virtual void initCacheGraphics();
    virtual void initPreloaderSplash();
    /// Chooses the language and sends the session check.
    virtual void getSystemLang();
    virtual void initVirtualDevice() {}
    virtual void checkAuth(CEvent& event);
    virtual void serverErrorHandler(CEvent& event);
    virtual void initPreloader();

private:
    void start();
    void sendSessionCheck();
    void removeSplash();

    StartUp startUp_;
    /// Holds every screen.
    Ptr<Container> viewContainer_;
    Ptr<Bitmap> fon_;
    Ptr<Bitmap> logo_;
    /// How far the logo stands to the right of the centre, and above it.
    int splashXOffscreen_ = 27;
    int splashYOffscreen_ = 10;
    Ptr<AuthManager> authManager_;
};

}  // namespace core
