// Shows a wide list one page at a time, with a row of dots that marks the page.
#pragma once

#include "platform/display/container.h"
#include "platform/time/tween.h"
#include "ui/scroll/iscroll_pane.h"

namespace ui {

class UICarousel : public Container, public IScrollPane, public IDisplayable {
public:
    /// `classItem` names the symbol of a dot, which must exist. A page is `cols` tiles wide.
    explicit UICarousel(QString classItem, uint32_t cols = 3, uint32_t padding = 0)
        : tabClass_(std::move(classItem)), cols_(cols), padding_(padding) {}

    const Ptr<IList>& container() const override { return container_; }
    /// Measures the page from the list as it is now, and shows the first one.
    void setContainer(Ptr<IList> list) override;

    /// The page and its padding, whatever is drawn.
    double width() const override { return originW_ + 2.0 * padding_; }
    /// The size of a page.
    uint32_t originW() const { return originW_; }
    uint32_t originH() const { return originH_; }
    void setOriginW(uint32_t width) { originW_ = width; }
    void setOriginH(uint32_t height) { originH_ = height; }

    /// Counted from 0.
    uint32_t page() const { return page_; }
    uint32_t pagesCount() const { return pagesCount_; }
    void moveNext();
    void movePrev();

    /// Draws the unseen area that catches the presses between the tiles.
    void draw();
    /// Both return the list to its first page at once; the former builds the dots anew, the latter drops
    /// them.
    void initNavigationTab();
    void clearNavigationTab();
    void resetPoints();
    /// `pos` counts from 1.
    void setActivePoint(uint32_t pos = 1);

    void scrollUp() override {}
    void scrollDown() override {}
    void scrollTo(double, bool = false) override {}

    /// Destroys the list too.
    void destroy() override;

protected:
    void init() override;

    /// How many pages a list gets that is `pages` pages wide, each page counted with the gap after it.
    virtual double roundPages(double pages) const;
    virtual double dotGap() const;
    virtual QPointF dotsPosition(double dotsWidth) const;
    virtual void showDot(const Ptr<Node>& dot, bool active) const;

    void measurePage();
    void recountPages();
    /// Puts the list at this scroll position and ends any slide.
    void holdAt(double position);
    void slideToPage();

private:
    void turnTo(uint32_t page);
    void moveWindow(double position);

    QString tabClass_;
    uint32_t cols_;
    uint32_t padding_;
    uint32_t originW_ = 0;
    uint32_t originH_ = 0;
    uint32_t page_ = 0;
    uint32_t pagesCount_ = 0;

    Ptr<IList> container_;
    /// Its children are the dots, in the order of the pages.
    Ptr<Container> tabContainer_ = make<Container>();
    Tween animation_;
};

}  // namespace ui
