// The download screen: it fetches the start-up files, loads the fonts and gives way to the start screen.
#pragma once

#include "core/cache/list_file_cache.h"
#include "screens/base/base_view.h"

namespace screens {

class PreloaderView : public BaseView {
public:
    using BaseView::BaseView;

protected:
    void init() override;

private:
    void addLogo();
    void addProgressBar();

    void startDownloads();
    void showProgress();

    void loadFonts();
    void loadNextFont();
    void skipFont();
    void openStartScreen();

    Ptr<Container> progressBar_;
    /// Where the fill stands in the artwork.
    double indicatorX_ = 0;
    /// Read from the configuration when the screen is made, which is why the language must be set by then.
    QList<CacheEntry> files_;
    Ptr<ListFileCache> downloads_;
    QStringList fontsToLoad_;
    QImage nextBackdrop_;
};

}  // namespace screens
