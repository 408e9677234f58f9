// The download screen: it fetches the start-up files, loads the fonts and gives way to the start screen.
#pragma once

#include "screens/base/base_view.h"

namespace core {
class ListFileCache;
}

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
    Ptr<ListFileCache> downloads_;
    QStringList fontsToLoad_;
};

}  // namespace screens
