// The client's messages, and their lookup in the current language: `trans(LangObjNew::and_back)`.
#pragma once

#include <optional>

#include "i18n/messages.h"
#include "i18n/overlay_images.h"
#include "i18n/prelude.h"
#include "platform/base/value.h"
#include "platform/events/event_dispatcher.h"

namespace platform {
class TextField;
}

namespace i18n {

/// Each message is a static field (see assets/messages) that holds its Russian default text, which is also
/// the key of its translations. An instance only serves to load a language file.
class LangObjNew : public EventDispatcher, public Messages, public OverlayImages<LangObjNew> {
public:
    static constexpr auto HTTP_RPOTOCOL = "https://";
    static QString SERVER_URL();

    /// The language map: a record from default texts to those of the current language.
    static inline Value obj = Value::record();
    static inline int kissedY = 5;

    /// The translation of `s` in the record `o`, by default the language map. Where there is none, gives `s`
    /// and asks the server. Its answer goes into that record and into `tf`: alone, or in place of the first
    /// "{{{trans}}}" of `text`.
    static QString trans(const QString& s, const Value& o = {}, const Ptr<TextField>& tf = {},
                         const QString& text = {});

    /// Replaces the language map with that of the file, and dispatches `Event::COMPLETE`; the event also
    /// follows a file that cannot be read, but not one that is no JSON. The instance holds itself meanwhile.
    void loadConfig(const QString& path);

    /// Loads the current language's overlay images, if the man's has a name.
    static void loadImgs();

private:
    void onConfigRead(const QString& path, const std::optional<QByteArray>& content);
};

inline QString trans(const QString& s) {
    return LangObjNew::trans(s);
}

}  // namespace i18n
