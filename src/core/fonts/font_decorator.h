// Loads the downloaded font families, knows them by index, and applies them to text fields.
#pragma once

#include <QStringList>

#include "core/prelude.h"
#include "platform/base/file_set.h"
#include "platform/events/event_dispatcher.h"
#include "platform/text/text_field.h"

namespace core {

class FontDecorator : public EventDispatcher {
public:
    static constexpr auto FONTS_LOADED = "FontsLoaded";
    static constexpr auto FONT_LOADING_ERROR = "FontLoadingError";

    /// The family names in load order.
    static inline QStringList fonts;

    static Ptr<FontDecorator> getInstance();
    /// The device font while `fonts` is empty; after that, "" for an index beyond it.
    static QString getFont(int index = 0);
    static bool isFontsLoaded() { return loaded_; }

    /// Loads the cached module at `url`, which is named like the family without its spaces, and adds the
    /// family to `fonts`. One of the two events follows after the call has returned.
    void loadFont(const QString& url, const QString& fontName);
    /// Gives the next index to the device font. Called after `FONT_LOADING_ERROR`, it lets the families
    /// that follow keep their indexes.
    void substituteDeviceFont();

    /// `getFont`, remembered until another index is asked for; the device font for -1.
    QString getCurrentFont(int index = 0);

    /// Styles the text that the field gets later; does nothing until a family has loaded. A `lineheight` of
    /// 0 leaves the leading alone.
    void decorate(const Ptr<TextField>& textField, const QString& fontFamily, int sharpness = 0,
                  double thickness = 0, bool isBold = false, double lineheight = 0);
    void decorateField(const Ptr<TextField>& textField, int fontIndex = 0, int sharpness = 0,
                       double thickness = 0, bool isBold = false, double lineheight = 0);

    /// The first index from `fontIndex` on whose family has every glyph of the text; -1 when there is none.
    int getFontNameOnType(const QString& text, int fontIndex = 0);
    /// Whether the first family has every glyph of the text.
    bool isHasChinesseGlyphs(const QString& text);
    int getFontOnString(const QString& text) { return isHasChinesseGlyphs(text) ? 0 : 1; }

    /// Gets one line for each face that is registered.
    void setLoggerFunction(Callback<const QString&> logger) { logger_ = std::move(logger); }

private:
    template <class T, class... Args>
    friend Ptr<T> platform::make(Args&&...);

    FontDecorator();
    bool addFamily(const QString& url, const QString& family);
    bool registerFaces(const FileSet& faces, const QString& family);

    static inline bool loaded_ = false;
    int lastIndex_ = -1;
    QString currentFont_;
    Callback<const QString&> logger_;
};

}  // namespace core
