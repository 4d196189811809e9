// The dashboard's paged strip of the publisher's other games.

#include "vrxpromodashboardGameIconsView.h"

#include "KQRN.h"
#include "ZipLoaderVM.h"
#include "vrxJson.h"
#include "vrxLabel.h"
#include "vrxPageControl.h"
#include "vrxScrollView.h"
#include "vrxStrings.h"
#include "vrxpromoGameIcon.h"
#include "vrxpromodashboardOutlets.h"
#include "vrxpromodashboardPanelHooks.h"

#include <algorithm>
#include <cmath>

// Rebuilds the strip from the current package's icon records and keeps the page control in step
// with the scroll position. connectOutlets has to come before start, which stops at once without a
// scroll view. start clears the old pages, lets loadAllIcons refresh the icon list, then lays that
// list out on page views and hooks up the scroll callbacks. changePage and those callbacks share
// _bPageControlUsed: it is set when the page control starts a scroll, and while it is set
// scrolling does not change the control's page.
vrxpromodashboardGameIconsView::vrxpromodashboardGameIconsView(const vrxRect &frame) : vrxView(frame) {}

bool vrxpromodashboardGameIconsView::connectOutlets(const vrxLayout &layout, const std::string &szPanel) {
    scrollview = vrxpromodashboardOutlet<vrxScrollView>(layout, *this, szPanel, "scrollview");
    pages = vrxpromodashboardOutlet<vrxPageControl>(layout, *this, szPanel, "pages");
    title = vrxpromodashboardOutlet<vrxLabel>(layout, *this, szPanel, "title");
    // The page control and the heading are optional: later code tests each before using it, so
    // only a missing scroll view counts as failure.
    return scrollview != nullptr;
}

int32_t vrxpromodashboardGameIconsView::pageCount(size_t nIcons) {
    // Rounds up: 4 icons give 7 / 4 = 1 page and 5 give 8 / 4 = 2. No icons give 3 / 4 = 0, which
    // is raised to 1.
    const size_t nPages = (nIcons + kIconsPerPage - 1) / kIconsPerPage;
    return nPages == 0 ? 1 : static_cast<int32_t>(nPages);
}

vrxPoint vrxpromodashboardGameIconsView::slotCenter(int32_t nSlot, vrxSize pageSize) {
    // The slot width is cut to a whole number. A page 330 wide has slots of 82 with centres at 41,
    // 123, 205 and 287, and 2 units stay free at the right edge.
    const int32_t nSlotWidth = static_cast<int32_t>(pageSize.width / kIconsPerPage);
    return {static_cast<float>(nSlotWidth / 2 + nSlot * nSlotWidth), std::floor(pageSize.height / 2)};
}

void vrxpromodashboardGameIconsView::start() {
    if (!scrollview) {
        KQRN::logMessage("vrxpromodashboardGameIconsView: no scroll view; the strip stays empty");
        return;
    }
    // The list is read afresh on each pass because each removal shortens it. The icons themselves
    // live on in _gameicons, so they can be laid out again if the load below keeps them.
    while (!scrollview->subviews().empty())
        scrollview->subviews().back()->removeFromSuperview();
    // Done before the package is looked up, so that a start without one leaves no old width or
    // scroll position behind.
    scrollview->setContentSize({0, scrollview->contentSize().height});
    scrollview->setContentOffset({0, 0}, false);

    // Held until start returns, so the zip stays alive while loadAllIcons reads from it.
    std::shared_ptr<const ZipLoaderVM> lpPackage = vrxpromodashboardPanelHooks::package();
    if (!lpPackage)
        return;
    if (title)
        title->setText(vrxStrings::stringFromKey("vrxpromodashboard/seemoregames"));
    loadAllIcons(*lpPackage);

    // Counted from the list after the load, so icons kept from an earlier start are laid out too.
    const int32_t nPages = pageCount(_gameicons.size());
    if (pages)
        pages->setNumberOfPages(nPages);

    const vrxSize pageSize = scrollview->frame().size;
    // The names share one size: the largest at which every one takes its slot's width on one
    // line or two.
    const float fCaptionWidth = std::floor(pageSize.width / kIconsPerPage) - kCaptionGap;
    float fCaptionSize = vrxpromoGameIcon::kCaptionFontSize;
    for (const auto &lpIcon : _gameicons)
        fCaptionSize = std::min(fCaptionSize, lpIcon->captionSize(fCaptionWidth));
    vrxSize contentSize = {0, scrollview->contentSize().height};
    // Runs on across the pages while nSlot starts again on each. With 6 icons the first page takes
    // 0 to 3 and the second 4 and 5; with none, one empty page is still added.
    size_t nNext = 0;
    for (int32_t nPage = 0; nPage < nPages; nPage++) {
        auto lpPage = std::make_shared<vrxView>(vrxRect::make(nPage * pageSize.width, kPageTop, pageSize.width,
                                                              pageSize.height));
        // Nothing of a page shows on its neighbour as the strip scrolls.
        lpPage->setClipsToBounds(true);
        for (int32_t nSlot = 0; nSlot < kIconsPerPage && nNext < _gameicons.size(); nSlot++, nNext++) {
            // The centre is in the page's own coordinates, so it takes the slot within the page
            // and not the icon's index.
            _gameicons[nNext]->setCenter(slotCenter(nSlot, pageSize));
            _gameicons[nNext]->fitCaption(fCaptionWidth, fCaptionSize);
            lpPage->addSubview(_gameicons[nNext]);
        }
        scrollview->addSubview(lpPage);
        contentSize.width += pageSize.width;
    }
    scrollview->setContentSize(contentSize);

    scrollview->setHidden(false);
    scrollview->setUserInteractionEnabled(true);
    scrollview->setClipsToBounds(true);
    // The scroll view may outlive the panel (the layout holds it too): its callbacks hold the
    // panel weakly (and do nothing for a panel no shared pointer holds).
    std::weak_ptr<vrxView> lpWeak = weak_from_this();
    // The cast is valid because the weak pointer was taken from this very object; once the panel
    // is gone, lock gives null and the callbacks return.
    auto panel = [lpWeak] { return std::static_pointer_cast<vrxpromodashboardGameIconsView>(lpWeak.lock()); };
    vrxScrollViewDelegate &delegate = scrollview->delegate();
    delegate.didScroll = [panel](vrxScrollView &scroll) {
        if (auto lpPanel = panel())
            lpPanel->scrollViewDidScroll(scroll);
    };
    // The flag stays set until a drag begins or a deceleration ends; from then on the scroll
    // position drives the page control again.
    auto clearPageControlUsed = [panel](vrxScrollView &) {
        if (auto lpPanel = panel())
            lpPanel->_bPageControlUsed = false;
    };
    delegate.willBeginDragging = clearPageControlUsed;
    delegate.didEndDecelerating = clearPageControlUsed;
    setUserInteractionEnabled(true);
}

void vrxpromodashboardGameIconsView::loadAllIcons(const ZipLoaderVM &package) {
    std::optional<std::string> szText = package.fileAsText("icons.json");
    vrxValue file;
    std::string szWhy;
    if (!szText || !vrxJson::parse(*szText, file, &szWhy, kMaxFileSize) || !file.is_object() || file.empty()) {
        KQRN::logMessage("vrxpromodashboardGameIconsView: icons.json gives nothing (%s); the icons stay",
                         szText ? szWhy.c_str() : "missing");
        return;
    }
    // From here on the file counts as read. Without an "ipad" array, or when no record yields an
    // icon, this list stays empty and still replaces the old icons.
    std::vector<std::shared_ptr<vrxpromoGameIcon>> icons;
    const vrxValue *lpRecords = vrxValues::member(file, "ipad");
    if (lpRecords && lpRecords->is_array()) {
        // Read once, so that all records are judged against the same moment.
        const int64_t nNow = vrxpromodashboardPanelHooks::wallNow();
        for (const vrxValue &record : *lpRecords)
            if (std::shared_ptr<vrxpromoGameIcon> lpIcon = vrxpromoGameIcon::initializeWithData(record, &package, nNow))
                icons.push_back(std::move(lpIcon));
    }
    _gameicons = std::move(icons);
}

void vrxpromodashboardGameIconsView::changePage(vrxControl &) {
    if (!scrollview || !pages)
        return;
    const vrxSize size = scrollview->frame().size;
    scrollview->scrollRectToVisible(vrxRect::make(pages->currentPage() * size.width, 0, size.width, size.height), true);
    // An animated scroll from page 0 to 2 passes page 1; without the flag scrollViewDidScroll
    // would set the control to the pages on the way.
    _bPageControlUsed = true;
}

void vrxpromodashboardGameIconsView::scrollViewDidScroll(vrxScrollView &scroll) {
    if (_bPageControlUsed || !pages)
        return;
    const float fWidth = scroll.frame().size.width;
    if (fWidth <= 0)
        return;
    // The page changes at the halfway point. With a width of 320, offset 100 gives floor(-60 /
    // 320) + 1 = 0 and offset 170 gives floor(10 / 320) + 1 = 1.
    pages->setCurrentPage(static_cast<int32_t>(std::floor((scroll.contentOffset().x - fWidth / 2) / fWidth)) + 1);
}
