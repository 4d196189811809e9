#pragma once
// A banner of the ad rotation (vrxadsController): the base of the picture banner (vrxadsViewVRX)
// and of the system's banner (vrxadsViewApple, which this system never makes). It sizes itself
// for the device and the interface orientation, places itself at the top or the bottom of its
// parent when it joins one, with the off-screen points its transitions move it from and to
// (vrxadsAnimation), and follows the ad's link when it is tapped (vrxadsTapLink). The banner
// keeps its ad, and with it the ad's package. Main thread only.

#include "vrxView.h"

#include <cstdint>
#include <memory>

class vrxad;

class vrxadsView : public vrxView {
public:
    /** Interface orientations: portrait, upside down, and the two landscapes. */
    static constexpr int32_t kPortrait = 1, kPortraitUpsideDown = 2, kLandscapeLeft = 3, kLandscapeRight = 4;
    /** The controller's origin: 0 takes the ad's "display_from", 1 is the top, others the bottom. */
    static constexpr int32_t kOriginFromAd = 0, kOriginTop = 1;
    /** Posted with the rest of an "action:" link when such a banner is tapped. */
    static constexpr const char *kTapActionNotification = "VRXADS_NOTIFICATION_TAPACTION";
    /** The setting of the ad types that may be shown (an array of type names). */
    static constexpr const char *kAllowedAdTypesKey = "allowed_ad_types";

    /** The banner of an ad: a picture banner for a "vrx" ad while "allowed_ad_types" holds
     *  "vrx"; nothing for any other ad (a system banner needs the system's ad banner class, which
     *  this system does not have). nOrigin is the controller's. */
    static std::shared_ptr<vrxadsView> createFromAd(std::shared_ptr<vrxad> lpAd, int32_t nOrigin, int32_t nOrientation);

    /** The banner's frame at (0, 0) for an orientation (0: the device's). */
    static vrxRect determineAppropriateFrame(int32_t nOrientation);

    vrxadsView(std::shared_ptr<vrxad> lpAd, int32_t nOrigin, int32_t nOrientation);
    ~vrxadsView() override;

    /** Places the banner at the top or the bottom of its parent and sets its off-screen points. */
    void adjustAdForView();
    /** Whether the banner has something to show. */
    virtual bool isLoaded() const { return true; }

    const std::shared_ptr<vrxad> &ad() const { return _lpAd; }
    int32_t orientation() const { return _nAdOrientation; }
    bool isLandscape() const { return _nAdOrientation == kLandscapeLeft || _nAdOrientation == kLandscapeRight; }
    /** Centres in the parent's coordinates: below (or above) the parent, and one banner's width
     *  to the left and to the right of the banner's place. */
    vrxPoint offscreenPosition() const { return _offscreenPosition; }
    vrxPoint offscreenPositionLeft() const { return _offscreenPositionLeft; }
    vrxPoint offscreenPositionRight() const { return _offscreenPositionRight; }

    void didMoveToSuperview() override;
    /** The tap: a touch lifted inside the banner follows the ad's link. */
    void touchesEnded(const vrxTouch &touch) override;

protected:
    /** Follows the ad's link: an action notice, the affiliate link with the banner's tracking
     *  part, or a web page; any other link is left alone. */
    void followLink();

private:
    /** Whether the banner goes to the top of its parent. */
    bool placedAtTop() const;

    std::shared_ptr<vrxad> _lpAd;
    int32_t _nOrigin;
    int32_t _nAdOrientation;
    vrxPoint _offscreenPosition, _offscreenPositionLeft, _offscreenPositionRight;
};
