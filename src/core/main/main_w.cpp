/*
 * Takes the client from joining a stage to the screen after the splash. The first half runs in one
 * go: it fixes the screen size and scale, registers the shared pictures, shows the splash and
 * posts the session check. The second half waits for an event of `AuthManager`: a passed reply
 * brings the next screen, while a refusal or a server error is logged and leaves the splash
 * standing. The steps hand their results on through the static fields of `AppConfig`, so their
 * order matters.
 */
#include "core/main/main_w.h"

#include "core/config/app_config.h"
#include "core/log/cut_for_log.h"
#include "core/log/mlogger.h"
#include "core/main/graphics_cache.h"
#include "core/session/auth_manager.h"
#include "core/session/session_reply.h"
#include "platform/device/device.h"
#include "platform/display/stage.h"
#include "platform/storage/key_value_store.h"

namespace core {
namespace {

constexpr auto BACKGROUND = "startfon_mc";
constexpr auto LOGO = "logoscreen_mc";
/// How far below the centre of the background its pattern stands, in design pixels.
constexpr int PATTERN_DROP = 32;

// A stored choice outranks the system language. When it is not supported the answer is "en", and
// the system language is not tried.
QString chooseLanguage() {
    const Value stored = KeyValueStore(AppConfig::APP_ID).get("lang");
    const QString candidate = stored.isPresent() ? stored.toText() : Device::systemLanguage();
    return AppConfig::supportedLangs.contains(candidate) ? candidate : "en";
}

}  // namespace

void MainW::init() {
    if (startUp_.setUpExtensions)
        startUp_.setUpExtensions();
    Device::keepAwake();
    // Joining a stage again must not repeat the start-up, which would scale the margin and the
    // splash offsets a second time.
    on(Event::ADDED_TO_STAGE, this, &MainW::start, {.once = true});
}

void MainW::start() {
    initConfig();
    viewContainer_ = add<Container>("viewContainer");
    evalScaleFactor();
    initCacheGraphics();
    initPreloaderSplash();
    getSystemLang();
    initVirtualDevice();
}

void MainW::initConfig() {
    const QSize size = stage()->size();
    AppConfig::is_vk = 1;
    AppConfig::site_type = "android";
    // The longer side counts as the width however the device is held: a stage of 1080 by 1920
    // gives a width of 1920 and a height of 1080.
    AppConfig::appWidth = std::max(size.width(), size.height());
    AppConfig::appHeight = std::min(size.width(), size.height());
}

void MainW::evalScaleFactor() {
    // The smaller ratio wins, so that the design fits in both directions. A design of 1000 by 500
    // on a screen of 2000 by 1500 has the ratios 2 and 3, and is scaled by 2.
    AppConfig::scaleFactor = std::min(AppConfig::appWidth / AppConfig::applicationWidth,
                                      AppConfig::appHeight / AppConfig::applicationHeight);
    AppConfig::bottomMargin *= AppConfig::scaleFactor;
}

void MainW::initCacheGraphics() {
    const int width = AppConfig::appWidth;
    const int height = AppConfig::appHeight;
    const double scale = AppConfig::scaleFactor;

    GraphicsCache cache;
    cache.cacheDisplayObject(LOGO, 0, 0, scale);
    // The background is stretched over the screen, and the pattern lies on top at the design
    // scale, centred instead of stretched.
    cache.cacheComplexDisplayObject(BACKGROUND, {{.className = BACKGROUND, .w = width, .h = height},
                                                 {.className = "noice_mc",
                                                  .w = width,
                                                  .h = height,
                                                  .scaleFactor = scale,
                                                  .horizontal = true,
                                                  .vertical = true,
                                                  .yOffset = PATTERN_DROP}});
    cache.cacheDisplayObject("loginform2_mc", 0, 0, scale);
}

void MainW::initPreloaderSplash() {
    // The cast drops the fraction: at a scale of 1.5 the offsets 27 and 10 become 40 and 15.
    splashXOffscreen_ = static_cast<int>(splashXOffscreen_ * AppConfig::scaleFactor);
    splashYOffscreen_ = static_cast<int>(splashYOffscreen_ * AppConfig::scaleFactor);
    // Both keys must have been registered by `initCacheGraphics`, since an unknown one yields a
    // null picture.
    fon_ = add<Bitmap>("fon", GraphicsCache::getBitmapData(BACKGROUND));
    logo_ = add<Bitmap>("logo", GraphicsCache::getBitmapData(LOGO));
    logo_->setPosition(std::floor((AppConfig::appWidth - logo_->width()) / 2) + splashXOffscreen_,
                       std::floor((AppConfig::appHeight - logo_->height()) / 2) - splashYOffscreen_);
}

void MainW::getSystemLang() {
    // Set before the check is sent, because the request carries it as `lng`.
    AppConfig::lang = chooseLanguage();
    sendSessionCheck();
}

void MainW::sendSessionCheck() {
    if (!authManager_)
        authManager_ = make<AuthManager>();
    authManager_->on(AuthManager::GET_AUTH, this, &MainW::checkAuth);
    authManager_->on(AuthManager::SERVER_ERROR, this, &MainW::serverErrorHandler);
    authManager_->checkData(Value::record({{"login", AppConfig::login},
                                           {"site_session_id", AppConfig::site_session_id},
                                           {"affiliat", AppConfig::site_type},
                                           {"lng", AppConfig::lang}}));
}

void MainW::checkAuth(CEvent& event) {
    event.stopPropagation();
    // A later event of the same object must not run the start-up again.
    authManager_->off(this);

    const Value& reply = event.message;
    // An absent payload, which stands for a reply that is no JSON, ends here too; the inner test
    // only picks the message.
    if (!SessionReply::passed(reply)) {
        if (!reply.isRecord())
            return MLogger::log(this, "Cannot start: the reply to the session check is unreadable");
        return MLogger::log(
            this, QString("Cannot start: the server refused the session check (rezult %1, "
                          "error_code %2)")
                      .arg(cutForLog(reply["rezult"].toText()), cutForLog(reply["error_code"].toText())));
    }
    if (const Value flashvars = reply["flashvars"]; flashvars.isRecord())
        AppConfig::outer_lang_file = flashvars["outer_lang_file"].toText();
    AppConfig::config_lang_file = AppConfig::getLanguageFileUrl();
    // In this order the preloader takes over the splash's pictures, which would go with the splash.
    initPreloader();
    removeSplash();
}

void MainW::serverErrorHandler(CEvent& event) {
    MLogger::log(this, "Cannot start: the session check failed: " + event.message.toText());
    event.stopPropagation();
}

void MainW::removeSplash() {
    // The member is emptied before the node is removed, so it never points to a removed child.
    removeChild(std::exchange(logo_, nullptr));
    removeChild(std::exchange(fon_, nullptr));
}

void MainW::initPreloader() {
    // Unlike `setUpExtensions`, this function must be set, since calling an empty `std::function`
    // throws.
    viewContainer_->addChild(startUp_.makeFirstScreen(viewContainer_));
}

}  // namespace core
