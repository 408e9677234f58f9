// A fixture that puts screens into the surroundings they have in the client, without a second process.
#pragma once

#include "core/config/app_config.h"
#include "core/fonts/font_decorator.h"
#include "core/main/tirrasol.h"
#include "core/settings.h"
#include "i18n/lang_obj_new.h"
#include "platform/modules/module.h"
#include "platform/net/http.h"
#include "screens/prelude.h"
#include "support/sandbox.h"
#include "support/stage_test.h"

namespace screens {

/// The first node named `name` in the tree below `node`, `node` included, depth first; null if none is.
inline Ptr<Node> find(const QString& name, const Ptr<Node>& node) {
    if (node->name() == name)
        return node;
    if (const auto container = as<Container>(node)) {
        for (const auto& child : container->children()) {
            if (const auto found = find(name, child))
                return found;
        }
    }
    return nullptr;
}

/// The settings point at `sandbox`, and the real fonts are loaded. A test begins with `startUp`.
class ScreenTest : public support::StageTest {
protected:
    void SetUp() override {
        useSandbox();
        loadFonts();
    }

    /// Puts the main class on a new stage and lets it pass the session check. Once in a test.
    void startUp(QSize size = {800, 442}, const QString& lang = "en") {
        const auto noFirstScreen = [this](const Ptr<Container>& container) {
            viewContainer = container;
            return make<Container>();
        };
        stage = make<Stage>(size);
        stage->add<tirrasol>("root", StartUp{.makeFirstScreen = noFirstScreen});
        ASSERT_TRUE(support::eventually([this] { return viewContainer != nullptr; }));
        viewContainer->removeChildren();
        useLanguage(lang);
    }

    /// Holds for what is made afterwards.
    void useLanguage(const QString& lang) {
        AppConfig::lang = lang;
        AppConfig::currentFontIndex = lang == "cn" ? 1 : 0;
        AppConfig::currentFontName = FontDecorator::getFont(AppConfig::currentFontIndex);
        const auto loader = make<LangObjNew>();
        loader->loadConfig(BUILD_DIR "/www/lang/" + lang + ".json");
        waitFor(loader, Event::COMPLETE);
    }

    /// Shows a screen at once, without a slide.
    template <class View, class... Args>
    Ptr<View> show(Args&&... args) {
        return viewContainer->add<View>(View::VIEW_NAME, viewContainer, std::forward<Args>(args)...);
    }

    static void waitFor(const Ptr<EventDispatcher>& source, const char* type) {
        bool heard = false;
        const auto listener = make<Object>();
        source->on(type, listener, [&heard] { heard = true; });
        ASSERT_TRUE(support::eventually([&heard] { return heard; })) << type;
    }

    support::Sandbox sandbox{BUILD_DIR "/www"};
    Ptr<Container> viewContainer;

private:
    void useSandbox() {
        settings().webHost = sandbox.setting("TIRRASOL_WEB_HOST");
        settings().videoHost = sandbox.setting("TIRRASOL_VIDEO_HOST");
        settings().photoHost = sandbox.setting("TIRRASOL_PHOTO_HOST");
        settings().contentHost = sandbox.setting("TIRRASOL_CONTENT_HOST");
        settings().keyCode = sandbox.setting("TIRRASOL_KEY_CODE");
        ASSERT_TRUE(Http::trustCertificates(sandbox.caCertificate()));
        AppConfig::applySettings();
    }

    static void loadFonts() {
        ASSERT_TRUE(Module::trustKey(BUILD_MODULE_KEY));
        const auto decorator = FontDecorator::getInstance();
        for (const QString family : {"Myriad Pro", "SimHei", "Arial Black"}) {
            decorator->loadFont(BUILD_DIR "/www/swf/mobile/fonts/" + QString(family).remove(' ') + ".tmod",
                                family);
            waitFor(decorator, FontDecorator::FONTS_LOADED);
        }
    }
};

}  // namespace screens
