// A change of language, from the tap until its file is in the download cache and the choice is stored.
#pragma once

#include "core/cache/list_file_cache.h"
#include "screens/prelude.h"

namespace screens {

class LanguageSwitch : public Object {
public:
    explicit LanguageSwitch(Callback<> onComplete) : onComplete_(std::move(onComplete)) {}

    /// Makes `lang` the current language, in place of any switch under way.
    void begin(const QString& lang);
    /// Fetches the language file unless this run already has. The switch completes even if that fails.
    void fetchFile();
    bool isRunning() const { return isFontLoading; }
    void cancel();

private:
    void complete();

    Callback<> onComplete_;
    bool isFontLoading = false;
    Ptr<ListFileCache> downloads_;
};

}  // namespace screens
