#include "screens/start/preloader_view.h"

#include "core/cache/list_file_cache.h"
#include "core/config/app_config.h"
#include "core/fonts/font_decorator.h"
#include "core/main/graphics_cache.h"
#include "platform/storage/files.h"
#include "platform/storage/key_value_store.h"
#include "platform/symbols/library.h"
#include "platform/time/timer.h"
#include "screens/base/shortcuts.h"
#include "ui/base/half.h"

namespace screens {
namespace {

/// From the centre of the screen, in design pixels. The logo stays where the splash has it.
constexpr QPoint LOGO_OFFSET(27, -10);
constexpr QPoint BAR_OFFSET(-22, 81);
constexpr Millis PAUSE_BEFORE_START = 100ms;

/// The order of loading gives each family its index.
const QStringList FONTS = {"Myriad Pro", "SimHei", "Arial Black"};

/// Not in the language file, which is among the things still to be fetched.
QString firstDownloadHint(const QString& lang) {
    static const QMap<QString, QString> hints = {
        {"cn", "正在加载图像，第一次启动时只加载一次"},
        {"de", "Grafiken werden geladen nur ein mal beim ersten Start"},
        {"pt", "O gráfico do jogo está carregando, isso faz-se somente uma vez durante instalação dele"},
        {"ru", "идет загрузка графики, только один раз при первой загрузке"}};
    return hints.value(lang, "The game graphics is loading. It might take some time only at first download");
}

QList<CacheEntry> startUpFiles() {
    using Config = AppConfig;
    const auto file = [](const QString& key, const QString& folderUrl, const QString& name,
                         const QString& subfolder = {}) {
        return CacheEntry{name, key, folderUrl + name, subfolder};
    };
    return {
        {Config::CONFIG_NAME, Config::lang, Config::config_lang_file, Config::lang},
        file("cities", Config::mobile_folder, Config::DATABASE_NAME),
        file("SimHei", Config::fonts_downloadurl, Config::CHINA, "fonts"),
        file("Arial Black", Config::fonts_downloadurl, Config::ARIAL_BLACK, "fonts"),
        file("Myriad Pro", Config::fonts_downloadurl, Config::MYRIAD_PRO, "fonts"),
        file("smiles", Config::smiles_downloadurl, Config::SMILES_NAME, "assets"),
        file("bottle", Config::bottles_downloadurl, Config::BOTTLE_NAME, "assets"),
        file("selvarin", Config::mobile_folder, Config::SELVARIN_ROOM),
        file("ondrava", Config::mobile_folder, Config::KISS_ROOM),
        file("private", Config::mobile_folder, Config::PRIVATE_ROOM),
    };
}

}  // namespace

void PreloaderView::init() {
    BaseView::init();
    files_ = startUpFiles();
    addLogo();
    addProgressBar();
    progressBar_->on(Event::ADDED_TO_STAGE, this, &PreloaderView::startDownloads, {.once = true});
}

void PreloaderView::addLogo() {
    const auto logo = add<Bitmap>("logo", GraphicsCache::getBitmapData("logoscreen_mc"));
    logo->setPosition(half(AppConfig::appWidth - logo->width()) + scaled(LOGO_OFFSET.x()),
                      half(AppConfig::appHeight - logo->height()) + scaled(LOGO_OFFSET.y()));
}

void PreloaderView::addProgressBar() {
    progressBar_ = Library::create("progressbar_mc");
    progressBar_->setName("progressBar");
    progressBar_->setScale(AppConfig::scaleFactor);
    const double trackWidth = progressBar_->part("progress.bg")->width() * AppConfig::scaleFactor;
    progressBar_->setPosition(half(AppConfig::appWidth - trackWidth) + scaled(BAR_OFFSET.x()),
                              half(AppConfig::appHeight) + scaled(BAR_OFFSET.y()));
    indicatorX_ = progressBar_->part("progress.indicator")->x();

    const auto hint = progressBar_->part<TextField>("descr");
    hint->setText(firstDownloadHint(AppConfig::lang));
    hint->setVisible(false);
    addChild(progressBar_);
}

void PreloaderView::startDownloads() {
    if (!AppConfig::isConnected)
        return;
    // Without its downloads the application counts as newly installed.
    if (!Files::exists(Files::storagePath(AppConfig::APP_ID)))
        KeyValueStore(AppConfig::APP_ID).clear();

    const auto hint = progressBar_->part<TextField>("descr");
    downloads_ = make<ListFileCache>(AppConfig::APP_ID, AppConfig::site_type);
    downloads_->on(ListFileCache::FILE_MODIFIED, this, [hint] { hint->setVisible(true); });
    downloads_->on(ListFileCache::FILE_NOT_MODIFIED, this, [hint] { hint->setVisible(false); });
    downloads_->on(ListFileCache::PROGRESS, this, &PreloaderView::showProgress);
    downloads_->on(ListFileCache::COMPLETE, this, &PreloaderView::loadFonts);
    downloads_->pushListFiles(files_);
}

void PreloaderView::showProgress() {
    const double done = downloads_->commonPercent();
    progressBar_->part("progress.indicator")->setX(done * -indicatorX_);
    // The small extra keeps a sum of tenths such as 0.7999… from reading 79.
    progressBar_->part<TextField>("label")->setText(QString("%1%").arg(toInt32(done * 100 + 1e-6)));
}

void PreloaderView::loadFonts() {
    AppConfig::listFonts = fontsToLoad_ = FONTS;
    FontDecorator::getInstance()->on(FontDecorator::FONTS_LOADED, this, &PreloaderView::loadNextFont);
    FontDecorator::getInstance()->on(FontDecorator::FONT_LOADING_ERROR, this, &PreloaderView::skipFont);
    loadNextFont();
}

void PreloaderView::loadNextFont() {
    if (fontsToLoad_.isEmpty()) {
        FontDecorator::getInstance()->off(this);
        callLater(PAUSE_BEFORE_START, {this, &PreloaderView::openStartScreen});
        // The pause is the time to render the next screen's backdrop, which is held until that screen has it.
        nextBackdrop_ = GraphicsCache::getBitmapData("loginform2_mc");
        return;
    }
    const QString family = fontsToLoad_.takeFirst();
    FontDecorator::getInstance()->loadFont(ListFileCache::cachedURL.value(family), family);
}

void PreloaderView::skipFont() {
    FontDecorator::getInstance()->substituteDeviceFont();
    loadNextFont();
}

void PreloaderView::openStartScreen() {
    AppConfig::smiles_url = ListFileCache::cachedURL.value("smiles");
    goTo(views::START, "");
}

}  // namespace screens
