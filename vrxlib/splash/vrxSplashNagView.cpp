// The nag view's pictures, its show and its touches.

#include "vrxSplashNagView.h"

#include "udidTrackerClient.h"
#include "vrxAnimation.h"
#include "vrxImageView.h"
#include "vrxLabel.h"
#include "vrxNotice.h"
#include "vrxSplash.h"
#include "vrxStrings.h"
#include "vrxViewUtils.h"
#include "vrxsettings.h"
#include "vrxutils.h"

namespace {

// Shows a shade, a rising picture and a speech bubble, and ends at the first touch it handles.
// create builds the subviews, and joining a superview starts show, which leads to brimmelDidStop
// once the rise is over; that fades the bubble in and then turns touches on. touchesBegan fades
// the view out and reports through the nag notice whether the newsletter mail should follow. A
// picture that could not be loaded is left out.
constexpr uint32_t kAnchor = VRX_ALIGN_CENTER_X; // centred on x, top edge at y

} // namespace

std::shared_ptr<vrxSplashNagView> vrxSplashNagView::create(const vrxRect &frame) {
    auto lpNag = std::make_shared<vrxSplashNagView>(frame);
    lpNag->build();
    return lpNag;
}

vrxSplashNagView::vrxSplashNagView(const vrxRect &frame) : vrxView(frame) {
    setBackgroundColor(vrxColor::clear());
}

void vrxSplashNagView::build() {
    const vrxSize size = bounds().size;
    _lpShade = std::make_shared<vrxView>(bounds());
    _lpShade->setBackgroundColor(vrxColor::black());
    _lpShade->setAlpha(0);
    addSubview(_lpShade);

    const ZipLoaderVM *lpZip = vrxSplash::resources();
    // Brimmel starts with the top edge on the view's lower edge, out of sight. In a view 768 high
    // the top is at 768, and the rise of 250 brings it to 518.
    if (lpZip)
        _lpBrimmel = vrxViewUtils::createViewFromImage(*lpZip, "nag_brimmel", size.width / 2 - 100, size.height, kAnchor);
    if (_lpBrimmel)
        addSubview(_lpBrimmel);

    if (lpZip)
        _lpBubble = vrxViewUtils::createViewFromImage(*lpZip, "nag_bubble", size.width / 2 + 60, size.height - 200, kAnchor);
    // Without a bubble there is no place for the label, so _lpText stays null.
    if (!_lpBubble)
        return;
    _lpBubble->setAlpha(0);
    // Shifts the bubble from its first place: in a view of 1024 by 768 the centre goes from x 572
    // to 707 and the top edge from 568 to 508.
    _lpBubble->setCenter({_lpBubble->center().x + 135, _lpBubble->center().y - 60});
    addSubview(_lpBubble);

    const vrxSize bubble = _lpBubble->bounds().size;
    const bool bSent = vrxValues::toFlag(vrxsettings::get(udidTrackerClient::kNewsletterSentKey));
    _lpText = std::make_shared<vrxLabel>(vrxRect::make(0, 0, bubble.width - 100, bubble.height));
    _lpText->setText(vrxStrings::stringFromKey(bSent ? "vrxsplash/nag_upgrade" : "vrxsplash/nag_newsletter"));
    _lpText->setFont(vrxFont{24, false});
    _lpText->setTextAlignment(vrxTextAlignment::CENTER);
    _lpText->setLineBreakMode(vrxLineBreak::WORD_WRAP);
    _lpText->setNumberOfLines(5);
    _lpText->setBackgroundColor(vrxColor::clear());
    // Sits 15 right of the middle: in a bubble 400 wide the label is 300 wide and spans 65 to 365.
    _lpText->setCenter({bubble.width / 2 + 15, bubble.height / 2});
    _lpBubble->addSubview(_lpText);
}

void vrxSplashNagView::didMoveToSuperview() {
    vrxView::didMoveToSuperview();
    // Without a superview nothing starts, and _bShown keeps a second join from lifting Brimmel
    // another 250.
    if (superview() && !_bShown) {
        _bShown = true;
        show();
    }
}

void vrxSplashNagView::show() {
    setUserInteractionEnabled(false);
    vrxAnimation::animate(kShowSeconds, [this] { _lpShade->setAlpha(vrxutils::createUIColor(kShadeRgba).a); });
    // With no picture there is no rise whose end could call the next step, so it is called
    // directly; otherwise touches would stay off.
    if (!_lpBrimmel) {
        brimmelDidStop();
        return;
    }
    // The completion holds the view weakly, so a waiting animation does not keep it alive.
    std::weak_ptr<vrxView> lpWeak = weak_from_this();
    vrxAnimation::animate(
        kShowSeconds, [this] { _lpBrimmel->setCenter({_lpBrimmel->center().x, _lpBrimmel->center().y - kBrimmelRise}); },
        [lpWeak](bool) {
            if (auto lpSelf = lpWeak.lock())
                static_cast<vrxSplashNagView &>(*lpSelf).brimmelDidStop();
        });
}

void vrxSplashNagView::brimmelDidStop() {
    setUserInteractionEnabled(false);
    std::weak_ptr<vrxView> lpWeak = weak_from_this();
    vrxAnimation::animate(
        kBubbleSeconds,
        [this] {
            if (_lpBubble)
                _lpBubble->setAlpha(1);
        },
        [lpWeak](bool) {
            if (auto lpSelf = lpWeak.lock())
                lpSelf->setUserInteractionEnabled(true);
        });
}

bool vrxSplashNagView::touchesPicture(const vrxTouch &touch, const vrxView *lpPicture) const {
    // The touch is converted to the picture's own coordinates; a missing picture counts as not
    // touched.
    return lpPicture && lpPicture->pointInside(touch.locationIn(*lpPicture));
}

void vrxSplashNagView::touchesBegan(const vrxTouch &touch) {
    // Only the first touch counts, so the nag's end is posted once even if more touches arrive
    // during the fade.
    if (_bEnded)
        return;
    _bEnded = true;
    setUserInteractionEnabled(false);
    // The nag's end may drop the last hold on the view elsewhere; it stays until it returns.
    std::shared_ptr<vrxView> lpKeep = shared_from_this();
    vrxViewUtils::fadeOutAndKill(*this);
    if (!touchesPicture(touch, _lpBrimmel.get()) && !touchesPicture(touch, _lpBubble.get())) {
        vrxNotice::post(vrxSplash::kNagCompletedNotification, false);
        return;
    }
    // Once the newsletter was sent, accepting opens the update page, and the payload is false so
    // that no second mail follows.
    if (vrxValues::toFlag(vrxsettings::get(udidTrackerClient::kNewsletterSentKey))) {
        vrxutils::openLinkshareURL(vrxStrings::stringFromKey("vrxsplash_gamespecific/update_url"));
        vrxNotice::post(vrxSplash::kNagCompletedNotification, false);
        return;
    }
    vrxNotice::post(vrxSplash::kNagCompletedNotification, true);
}
