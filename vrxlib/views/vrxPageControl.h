#pragma once
// A row of dots, one per page, the current page's brighter. A tap on the right half of the
// control moves to the next page and one on the left half to the previous page, and reports
// VRX_CONTROL_VALUE_CHANGED when the page changed.

#include "vrxControl.h"

#include <memory>

class vrxImage;

class vrxPageControl : public vrxControl {
public:
    static constexpr float kDotSize = 7;
    static constexpr float kDotSpacing = 16;

    explicit vrxPageControl(const vrxRect &frame = {});

    int32_t numberOfPages() const { return _nPages; }
    /** Not below 0; the current page is kept inside the new count. */
    void setNumberOfPages(int32_t nPages);
    int32_t currentPage() const { return _nCurrent; }
    /** Kept between 0 and the last page; reports nothing. */
    void setCurrentPage(int32_t nPage);
    /** Nothing is shown for a single page. */
    bool hidesForSinglePage() const { return _bHidesForSinglePage; }
    void setHidesForSinglePage(bool bHides) { _bHidesForSinglePage = bHides; }

    /** The centre of a page's dot in own coordinates (the row is centred in the bounds). */
    vrxPoint dotCenter(int32_t nPage) const;

    void touchesEnded(const vrxTouch &touch) override;
    void drawContent(vrxCanvas &canvas, const vrxRect &bounds) override;

private:
    int32_t _nPages = 0;
    int32_t _nCurrent = 0;
    bool _bHidesForSinglePage = false;
};
