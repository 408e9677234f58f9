/*
 * Builds a titled frame from library artwork and fits a scrolling list into the space below its
 * title. The frame must come first, because the list and the scroll pane take their sizes from it.
 * Rows arrive later through `setItems`, which needs both to exist.
 */
#include "screens/base/android_dialog.h"

#include "core/config/config_loader.h"
#include "platform/symbols/library.h"

namespace screens {
namespace {

constexpr int ROW_HEIGHT = 77;
constexpr int ROW_GAP = 1;
constexpr int LIST_X = 3;
/// What the frame takes from the width and from the bottom of the list.
constexpr int FRAME_SIDES = 4;
constexpr int FRAME_BOTTOM = 2;
constexpr int SCROLL_BAR_SHIFT = -3;
constexpr int SHORTEST_TRACKER = 5;

}  // namespace

void AndroidDialog::init() {
    addBackground();
    makeList();
}

void AndroidDialog::addBackground() {
    bg = Library::create("listdialog_mc");
    bg->setName("bg");
    addChild(bg);

    const auto field = bg->part<TextField>("field");
    TextStyle style = field->defaultStyle();
    style.family = fontFamily;
    field->setDefaultStyle(style);
    // Only a font other than the device's is drawn from embedded outlines.
    if (fontFamily != DEVICE_FONT) {
        field->setEmbedFonts(true);
        field->setAntialias(TextField::Antialias::Advanced);
    }
    field->setText(title_str);
}

void AndroidDialog::makeList() {
    const int listWidth = static_cast<int>(bg->width()) - FRAME_SIDES;
    list = make<UIMList>("itembg_mc", ROW_HEIGHT, listWidth, ROW_GAP, ConfigLoader::getDialogFontOptions());
    list->setName("list");
    list->setItemRenderer(rendererClass<CountryItemRenderer>);

    // This is a static member of `ScrollBar`, so the value is not confined to this dialog.
    ScrollBar::trackerMinHeight = SHORTEST_TRACKER;
    // With a frame 400 high, the pane gets 400 - 84 - 2 = 314.
    scrollPane = add<UIPicker>("scrollPane", listWidth, bg->height() - scrollYPos - FRAME_BOTTOM, true,
                               SCROLL_BAR_SHIFT);
    scrollPane->setPosition(LIST_X, scrollYPos);
}

void AndroidDialog::setItems(const QList<Value>& rows) {
    list->setItems(rows);
    // The list is handed over again after each change of rows, not just the first time.
    scrollPane->setContainer(list);
}

}  // namespace screens
