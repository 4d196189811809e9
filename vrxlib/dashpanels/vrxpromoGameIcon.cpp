// One icon of the dashboard's strip: made from its record, pressed under the finger, opened by a
// tap.

#include "vrxpromoGameIcon.h"

#include "ZipLoaderVM.h"
#include "vrxDateFormat.h"
#include "vrxDevice.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxText.h"
#include "vrxpromodashboardPanelHooks.h"
#include "vrxpromodashboardPicture.h"
#include "vrxutils.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

/** The platform's dark text colour, under captions and pictures. */
constexpr vrxColor kDarkText = {0, 0, 0, 1};
/** A caption is made no smaller than this share of its size. */
constexpr float kSmallestCaptionShare = 0.75f;

// A missing key reads as an empty text, so callers need no check of their own.
std::string textOf(const vrxValue &record, const char *lpszKey) {
    const vrxValue *lpValue = vrxValues::member(record, lpszKey);
    return lpValue ? vrxValues::toText(*lpValue) : std::string();
}

/** A game whose release date reads whole and lies after now is not out yet. */
bool releasedLater(const vrxValue &record, int64_t nNowSeconds) {
    const vrxValue *lpDate = vrxValues::member(record, "released_datetime");
    if (!lpDate || !lpDate->is_string())
        return false;
    // An unreadable date gives no value and so does not hold the game back; a release at exactly
    // this second counts as out.
    std::optional<int64_t> nReleased = vrxDateFormat::parse(lpDate->get<std::string>());
    return nReleased && *nReleased > nNowSeconds;
}

} // namespace

// The two views are only made here; initializeWithData fills them and adds them as subviews.
vrxpromoGameIcon::vrxpromoGameIcon() : _lpIcon(std::make_shared<vrxImageView>()), _lpTitle(std::make_shared<vrxLabel>()) {}

std::string vrxpromoGameIcon::shortName(const std::string &szIdentifier) {
    const std::string szName = vrxutils::afterLastDot(szIdentifier);
    // Without an underscore, find gives npos and the whole name is kept.
    return szName.substr(0, szName.find('_'));
}

std::shared_ptr<vrxpromoGameIcon> vrxpromoGameIcon::initializeWithData(const vrxValue &record,
                                                                       const ZipLoaderVM *lpPackage,
                                                                       int64_t nNowSeconds) {
    if (!lpPackage || !record.is_object() || releasedLater(record, nNowSeconds))
        return nullptr;
    const std::string szIdentifier = textOf(record, "identifier");
    if (szIdentifier == vrxDevice::bundleIdentifier())
        return nullptr;

    auto lpIcon = std::make_shared<vrxpromoGameIcon>();
    lpIcon->_lpIcon->setImage(vrxpromodashboardPicture(lpPackage, textOf(record, "icon")));
    // The picture's size sets both frames, and the caption is placed from it below, so the picture
    // has to be set first.
    const vrxSize size = lpIcon->_lpIcon->imageSize();
    lpIcon->_lpIcon->setFrame(vrxRect::make(0, 0, size.width, size.height));
    lpIcon->setFrame(vrxRect::make(0, 0, size.width, size.height));

    // A record without an order keeps 0.
    if (const vrxValue *lpOrder = vrxValues::member(record, "order"))
        lpIcon->_nOrder = vrxValues::toInteger(*lpOrder);
    lpIcon->_lpTitle->setText(textOf(record, "name"));
    lpIcon->_szUrl = textOf(record, "appstore_url");
    lpIcon->_szIdentifier = szIdentifier;

    // The picture centred on whole points; the pictures have no layer shadow here.
    lpIcon->_lpIcon->setCenter({std::floor(size.width / 2), std::floor(size.height / 2)});
    lpIcon->addSubview(lpIcon->_lpIcon);

    vrxLabel &caption = *lpIcon->_lpTitle;
    // The caption reaches 20 points past the picture on each side: under a 64 by 64 picture it
    // starts at -20, 69 and is 104 wide.
    caption.setFrame(vrxRect::make(-20, size.height + 5, size.width + 40, 20));
    caption.setFont({kCaptionFontSize, true});
    caption.setShadow(kDarkText, {kCaptionShadowOffset, kCaptionShadowOffset});
    caption.setTextColor(vrxColor::white());
    caption.setTextAlignment(vrxTextAlignment::CENTER);
    caption.setLineBreakMode(vrxLineBreak::CLIP);
    caption.setBackgroundColor(vrxColor::clear());
    caption.setAlpha(1);
    lpIcon->addSubview(lpIcon->_lpTitle);
    // The caption lies wholly below the icon's own frame, so clipping would hide it.
    lpIcon->setClipsToBounds(false);
    return lpIcon;
}

namespace {

/** The caption's style broken into as many lines as it needs, at a size. */
vrxTextStyle wrapped(const vrxTextStyle &style, float fSize) {
    vrxTextStyle out = style;
    out.font.fSize = fSize;
    out.lineBreak = vrxLineBreak::WORD_WRAP;
    // No line limit, so that breakLines reports how many lines the name really needs and
    // captionSize can reject more than two.
    out.nLines = 0;
    return out;
}

/** The lines a name takes across a width at a size; none when a word of it is wider. */
std::vector<std::string> nameLines(const std::string &szName, const vrxTextStyle &style, float fWidth) {
    size_t nStart = 0;
    while (nStart < szName.size()) {
        // At the last word find gives npos, the largest size_t, and min turns it into the end of
        // the name.
        const size_t nEnd = std::min(szName.find(' ', nStart), szName.size());
        if (vrxText::measure(szName.substr(nStart, nEnd - nStart), style.font).width > fWidth)
            return {};
        nStart = nEnd + 1;
    }
    return vrxText::breakLines(szName, style, fWidth, 0);
}

} // namespace

float vrxpromoGameIcon::captionSize(float fWidth) const {
    // With a size of 12 this is 9. The loop tries 12, 11 and 10, and 9 is returned untested when
    // none of them fits. An empty list from nameLines, a word too wide, counts as not fitting.
    const float fSmallest = std::ceil(kCaptionFontSize * kSmallestCaptionShare);
    for (float fSize = kCaptionFontSize; fSize > fSmallest; fSize -= 1) {
        const size_t nLines = nameLines(_lpTitle->text(), wrapped(_lpTitle->style(), fSize), fWidth).size();
        if (nLines >= 1 && nLines <= 2)
            return fSize;
    }
    return fSmallest;
}

void vrxpromoGameIcon::fitCaption(float fWidth, float fSize) {
    vrxLabel &caption = *_lpTitle;
    const vrxRect frame = caption.frame();
    // The caption is only ever narrowed: the present frame is the limit, so a later call with a
    // larger width does not widen it again.
    fWidth = std::min(fWidth, frame.size.width);
    if (fWidth <= 0)
        return;
    // Centred under the picture, in the icon's coordinates: 90 points under a picture 64 wide
    // start at -13.
    const float x = (_lpIcon->frame().size.width - fWidth) / 2;
    vrxTextStyle style = wrapped(caption.style(), fSize);
    // The label must not shrink the text by itself, or this name would differ in size from its
    // neighbours.
    caption.setAdjustsFontSizeToFitWidth(false, 0);
    if (vrxText::measure(caption.text(), style.font).width <= fWidth) {
        style.lineBreak = vrxLineBreak::CLIP;
        style.nLines = 1;
        caption.setStyle(style);
        caption.setFrame(vrxRect::make(x, frame.origin.y, fWidth, frame.size.height));
        return;
    }
    // The word wrap set by wrapped stays in force here. The top edge is kept, so the second line
    // grows downwards.
    style.nLines = 2;
    caption.setStyle(style);
    caption.setFrame(vrxRect::make(x, frame.origin.y, fWidth, 2 * vrxText::lineHeight(style.font)));
}

// Tested against the icon and not its picture, so the area that takes the finger does not shift
// when the picture sinks.
bool vrxpromoGameIcon::touchInside(const vrxTouch &touch) const { return pointInside(touch.locationIn(*this)); }

// Must not run while already pressed: the sunk centre would be stored as the original, and the
// picture would creep 4 points further each time. Both callers check _bPressed first.
void vrxpromoGameIcon::press() {
    _originalPoint = _lpIcon->center();
    _lpIcon->setCenter({_originalPoint.x + kPressOffset, _originalPoint.y + kPressOffset});
    _bPressed = true;
}

void vrxpromoGameIcon::release() {
    // Without a press _originalPoint is not the picture's place, and restoring it would move the
    // picture away.
    if (!_bPressed)
        return;
    _lpIcon->setCenter(_originalPoint);
    _bPressed = false;
}

void vrxpromoGameIcon::touchesBegan(const vrxTouch &) {
    if (!_bPressed)
        press();
}

void vrxpromoGameIcon::touchesMoved(const vrxTouch &touch) {
    if (!touchInside(touch))
        release();
    else if (!_bPressed)
        press();
}

// The place where the finger lifts decides, not the pressed look. The picture is raised first,
// whether or not a link opens, and a record without a store link opens nothing.
void vrxpromoGameIcon::touchesEnded(const vrxTouch &touch) {
    release();
    if (touchInside(touch) && !_szUrl.empty())
        vrxpromodashboardPanelHooks::navigate(_szUrl, "icon", shortName(_szIdentifier));
}

// A cancelled touch only raises the picture and opens no link, even with the finger over the icon.
void vrxpromoGameIcon::touchesCancelled(const vrxTouch &) { release(); }
