// The banner's size, place, off-screen points and tap.

#include "vrxadsView.h"

#include "vrxadsTapLink.h"
#include "vrxadsViewVRX.h"

#include "KQRN.h"
#include "vrxDevice.h"
#include "vrxNotice.h"
#include "vrxReachability.h"
#include "vrxSettingKeys.h"
#include "vrxUrlOpener.h"
#include "vrxad.h"
#include "vrxsettings.h"
#include "vrxutils.h"

#include <algorithm>

namespace {

// Builds the banner for an ad, works out where it stands in its parent and acts on the link when a
// touch ends inside it. The size is fixed at construction from the device kind and the
// orientation. Joining a parent then sets the centre and the three off-screen centres from the
// parent's bounds, so these points mean nothing before that. The allowed types are read again for
// each banner, so a changed setting counts from the next one made. A tap is decided by
// vrxadsTapTargetOf and carried out in followLink.
bool isAllowed(const std::string &szType) {
    const vrxValue types = vrxsettings::get(vrxadsView::kAllowedAdTypesKey, vrxValue::array());
    return types.is_array() && std::find(types.begin(), types.end(), vrxValue(szType)) != types.end();
}

int32_t orientationOrDevice(int32_t nOrientation) {
    return nOrientation == 0 ? vrxDevice::kInterfaceOrientation : nOrientation;
}

} // namespace

std::shared_ptr<vrxadsView> vrxadsView::createFromAd(std::shared_ptr<vrxad> lpAd, int32_t nOrigin,
                                                     int32_t nOrientation) {
    if (!lpAd)
        return nullptr;
    // The system's banners ("apple") need an ad banner class that this system does not have.
    if (lpAd->_szAdtype != vrxad::kTypeVrx || !isAllowed(vrxad::kTypeVrx))
        return nullptr;
    return std::make_shared<vrxadsViewVRX>(std::move(lpAd), nOrigin, nOrientation);
}

vrxRect vrxadsView::determineAppropriateFrame(int32_t nOrientation) {
    nOrientation = orientationOrDevice(nOrientation);
    // An orientation outside 1 to 4 gives a default rectangle rather than a guessed size.
    if (nOrientation < kPortrait || nOrientation > kLandscapeRight)
        return {};
    if (vrxDevice::kIsTablet)
        return vrxRect::make(0, 0, 768, 75);
    // Off the tablet, orientations 1 and 2 give 320 by 50, and 3 and 4 give 480 by 50.
    return vrxRect::make(0, 0, nOrientation <= kPortraitUpsideDown ? 320 : 480, 50);
}

vrxadsView::vrxadsView(std::shared_ptr<vrxad> lpAd, int32_t nOrigin, int32_t nOrientation)
    : vrxView(determineAppropriateFrame(nOrientation)), _lpAd(std::move(lpAd)), _nOrigin(nOrigin),
      _nAdOrientation(orientationOrDevice(nOrientation)) {}

vrxadsView::~vrxadsView() = default;

bool vrxadsView::placedAtTop() const {
    if (_nOrigin != kOriginFromAd)
        return _nOrigin == kOriginTop;
    // A missing ad, a missing "display_from" or a text other than "top" puts the banner at the
    // bottom.
    const vrxValue *lpFrom = _lpAd ? vrxValues::member(_lpAd->getOptions(_nAdOrientation), "display_from") : nullptr;
    return lpFrom && vrxValues::toText(*lpFrom) == "top";
}

void vrxadsView::adjustAdForView() {
    const vrxView *lpParent = superview();
    if (!lpParent)
        return;
    // A transform still on the banner would act on top of the centre set below.
    setTransform(vrxTransform::identity());
    const float W = lpParent->bounds().size.width, H = lpParent->bounds().size.height;
    const float w = bounds().size.width, h = bounds().size.height;
    // The banner's row: inside the parent's edge; off-screen, just past it.
    const float fRow = placedAtTop() ? h / 2 : H - h / 2;
    // For a 320 by 50 banner at the bottom of a 320 by 480 parent, the row is 455 and the outside
    // point 505; the side points are -160 and 480. At the top the row is 25 and the outside point
    // -25.
    const float fOutside = placedAtTop() ? -h / 2 : H + h / 2;
    setCenter({W / 2, fRow});
    _offscreenPosition = {W / 2, fOutside};
    _offscreenPositionLeft = {W / 2 - w, fRow};
    _offscreenPositionRight = {W / 2 + w, fRow};
}

void vrxadsView::didMoveToSuperview() {
    vrxView::didMoveToSuperview();
    if (superview())
        adjustAdForView();
}

void vrxadsView::touchesEnded(const vrxTouch &touch) {
    if (pointInside(touch.locationIn(*this)))
        followLink();
}

void vrxadsView::followLink() {
    if (!_lpAd)
        return;
    const std::string szClickHost =
        vrxValues::toText(vrxsettings::get(vrxSettingKeys::kAffiliateClickHost, vrxValue("")));
    const vrxadsTapTarget target =
        vrxadsTapTargetOf(_lpAd->_szAppstoreUrl, szClickHost, vrxDevice::bundleIdentifier(), _lpAd->_szBundleIdentifier);
    switch (target.kind) {
    case vrxadsTapKind::ACTION:
        vrxNotice::post(kTapActionNotification, vrxValue(target.szText));
        break;
    case vrxadsTapKind::AFFILIATE:
        // The text already carries the banner's tracking part, so it is kept even when the plain
        // opener takes the link for want of a network.
        if (vrxReachability::isNetworkReachable())
            vrxutils::openLinkshareURL(target.szText);
        else
            vrxUrlOpener::open(target.szText);
        break;
    case vrxadsTapKind::WEB:
        vrxUrlOpener::open(target.szText);
        break;
    case vrxadsTapKind::NONE:
        KQRN::logMessage("vrxads: the banner's link is not followed, not a web address: '%s'",
                         _lpAd->_szAppstoreUrl.c_str());
        break;
    }
}
