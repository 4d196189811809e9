#pragma once
// The dashboard's strip of the publisher's other games: "icons.json" of the current ad package
// read into icons (vrxpromoGameIcon), laid four to a page on a paging scroll view with a page
// control under it and a heading ("vrxpromodashboard/seemoregames") over it. The scroll view,
// page control and heading come from the dashboard's layout file (connectOutlets); the page
// control's value-changed action is changePage. Main thread only.

#include "vrxView.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZipLoaderVM;
class vrxControl;
class vrxLabel;
class vrxLayout;
class vrxPageControl;
class vrxScrollView;
class vrxpromoGameIcon;

class vrxpromodashboardGameIconsView : public vrxView {
public:
    static constexpr int32_t kIconsPerPage = 4;
    /** Neighbouring icons' captions keep this far apart. */
    static constexpr float kCaptionGap = 8;
    /** Pages sit this far above the scroll view's top (the captions under the icons fit). */
    static constexpr float kPageTop = -10;
    /** The largest "icons.json" read. */
    static constexpr size_t kMaxFileSize = 1u << 20;

    explicit vrxpromodashboardGameIconsView(const vrxRect &frame = {});

    /** Takes the outlets "scrollview", "pages" and "title" from a layout: first the names
     *  "<szPanel>.<outlet>", else the plain names, each only when it lies inside this panel and
     *  is of the right class. False when the scroll view is missing. */
    bool connectOutlets(const vrxLayout &layout, const std::string &szPanel);

    /** Rebuilds the strip from the current ad package; an empty strip without one. */
    void start();
    /** Fills the icon list from the package's "icons.json"; a file that is missing, no JSON or an
     *  empty object keeps the list of the previous start. */
    void loadAllIcons(const ZipLoaderVM &package);
    /** The page control's action: scrolls, animated, to its current page. */
    void changePage(vrxControl &sender);

    /** Pages for a number of icons: one per kIconsPerPage begun, at least one. */
    static int32_t pageCount(size_t nIcons);
    /** The centre of the icon in slot k of a page of that size. */
    static vrxPoint slotCenter(int32_t nSlot, vrxSize pageSize);

    const std::vector<std::shared_ptr<vrxpromoGameIcon>> &gameicons() const { return _gameicons; }
    /** Set while a scroll started by the page control runs. */
    bool pageControlUsed() const { return _bPageControlUsed; }

    std::shared_ptr<vrxScrollView> scrollview;
    std::shared_ptr<vrxPageControl> pages;
    std::shared_ptr<vrxLabel> title;

private:
    void scrollViewDidScroll(vrxScrollView &scroll);

    std::vector<std::shared_ptr<vrxpromoGameIcon>> _gameicons;
    bool _bPageControlUsed = false;
};
