/*
 * Changes the language in two steps: `begin` sets it and marks the switch as running, then
 * `fetchFile` downloads its file or finds it cached. Both ways end in `complete`, which stores the
 * choice and calls back.
 */
#include "screens/start/language_switch.h"

#include "core/config/app_config.h"
#include "platform/storage/key_value_store.h"

namespace screens {

void LanguageSwitch::begin(const QString& lang) {
    cancel();
    AppConfig::lang = AppConfig::supportedLangs.contains(lang) ? lang : "en";
    isFontLoading = true;
}

void LanguageSwitch::fetchFile() {
    // Set by `begin`, which therefore has to come first.
    const QString lang = AppConfig::lang;
    if (ListFileCache::cachedURL.contains(lang))
        return complete();
    if (!downloads_)
        downloads_ = make<ListFileCache>(AppConfig::APP_ID, AppConfig::site_type);
    downloads_->on(ListFileCache::COMPLETE, this, &LanguageSwitch::complete);
    // Not `config_lang_file`, which a session reply may have left at the language before.
    downloads_->pushListFiles({{AppConfig::CONFIG_NAME, lang, AppConfig::getLanguageFileUrl(), lang}});
}

void LanguageSwitch::cancel() {
    // Without its listener, a download that ends late cannot complete a cancelled switch.
    if (downloads_)
        downloads_->off(this);
    isFontLoading = false;
}

void LanguageSwitch::complete() {
    cancel();
    KeyValueStore(AppConfig::APP_ID).set("lang", AppConfig::lang);
    onComplete_();
}

}  // namespace screens
