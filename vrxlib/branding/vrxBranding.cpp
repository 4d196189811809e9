// The branding splash's pictures and its state machine.

#include "vrxBranding.h"

#include "KImage.h"
#include "KQRN.h"
#include "KRunLoop.h"
#include "NSObjectPathWalker.h"
#include "ZipLoaderVM.h"
#include "vrxDevice.h"
#include "vrxImage.h"
#include "vrxImageView.h"
#include "vrxNotice.h"
#include "vrxutils.h"

#include <cmath>

namespace {

/** The zip's picture as an image view at its own size; null when it is missing. */
std::shared_ptr<vrxImageView> pictureView(const ZipLoaderVM &zip, const std::string &szName) {
    const vrxZipPicture picture = vrxutils::loadImageFromZipFile(zip, szName);
    std::shared_ptr<vrxImage> lpImage = picture ? vrxImage::fromKImage(*picture.lpImage) : nullptr;
    if (!lpImage) {
        KQRN::logMessage("vrxbranding: no picture '%s'", szName.c_str());
        return nullptr;
    }
    auto lpView = std::make_shared<vrxImageView>(lpImage);
    lpView->setImageScale(picture.fScale);
    lpView->sizeToFit();
    return lpView;
}

} // namespace

std::shared_ptr<vrxBranding> vrxBranding::create() { return create(ZipLoaderVM::initFromZipFile(kResourcesZip)); }

// Gives null, with a log line, unless the zip is there, its list parses to an object and the
// device has a non-empty array of pictures. build() relies on that last check, since it takes
// front() of the list.
std::shared_ptr<vrxBranding> vrxBranding::create(std::unique_ptr<ZipLoaderVM> lpZip) {
    if (!lpZip) {
        KQRN::logMessage("vrxbranding: no %s", kResourcesZip);
        return nullptr;
    }
    const std::optional<vrxValue> json = lpZip->objectFromJSONFile(kListFile);
    if (!json || !json->is_object()) {
        KQRN::logMessage("vrxbranding: no %s in the zip", kListFile);
        return nullptr;
    }
    NSObjectPathWalker walker(*json);
    const std::string szDevice = vrxDevice::kIsTablet ? "ipad" : "iphone";
    const vrxValue *lpImages = walker.objectFromPath(szDevice + "/images");
    if (!lpImages || !lpImages->is_array() || lpImages->empty()) {
        KQRN::logMessage("vrxbranding: no pictures listed for %s", szDevice.c_str());
        return nullptr;
    }
    std::vector<std::string> list;
    for (const vrxValue &name : *lpImages)
        list.push_back(vrxValues::toText(name));
    const vrxValue *lpOrientation = walker.objectFromPath(szDevice + "/orientation");
    // The zip moves into the new object, but lpImages and lpOrientation point into json, which
    // stays alive here. build() runs after make_shared because weak_from_this() gives nothing
    // usable inside the constructor.
    auto lpBranding = std::make_shared<vrxBranding>(std::move(lpZip), std::move(list),
                                                    lpOrientation ? vrxValues::toText(*lpOrientation) : "");
    return lpBranding->build() ? lpBranding : nullptr;
}

vrxBranding::vrxBranding(std::unique_ptr<ZipLoaderVM> lpZip, std::vector<std::string> list, std::string szOrientation)
    : _lpResources(std::move(lpZip)), _brandinglist(std::move(list)), _szAllowedOrientation(std::move(szOrientation)) {
}

vrxBranding::~vrxBranding() { stopTimer(); }

// Lays the pictures side by side, one page each. The first sets the frame and the page width, so
// the build fails without it; a later one that is missing only leaves its page blank.
bool vrxBranding::build() {
    std::shared_ptr<vrxImageView> lpFirst = pictureView(*_lpResources, _brandinglist.front());
    if (!lpFirst)
        return false;
    const vrxSize first = lpFirst->bounds().size;
    setFrame(vrxRect::make(0, 0, first.width, first.height));
    _nPageWidth = static_cast<int32_t>(first.width);
    setScrollEnabled(false);
    setPagingEnabled(true);
    setClipsToBounds(true);
    // The view owns these callbacks, so a strong pointer to itself would keep it alive forever.
    std::weak_ptr<vrxView> lpWeak = weak_from_this();
    auto lpRun = [lpWeak](vrxScrollView &) {
        if (auto lpSelf = lpWeak.lock())
            static_cast<vrxBranding &>(*lpSelf).runstate();
    };
    delegate().didEndScrollingAnimation = lpRun;
    delegate().didEndDecelerating = lpRun;

    vrxSize content{0, first.height};
    for (size_t i = 0; i < _brandinglist.size(); i++) {
        std::shared_ptr<vrxImageView> lpPicture = i == 0 ? lpFirst : pictureView(*_lpResources, _brandinglist[i]);
        if (lpPicture) {
            // With pages 320 wide, the centres fall at 160, 480 and 800.
            lpPicture->setCenter({static_cast<float>(_nPageWidth / 2 + static_cast<int32_t>(i) * _nPageWidth),
                                  center().y});
            addSubview(lpPicture);
        }
        // Grows for a missing picture too, so page positions keep matching the list indexes that
        // state_animate() counts through.
        content.width += frame().size.width;
    }
    setContentSize(content);
    return true;
}

void vrxBranding::start() {
    if (_state != kNotStarted)
        return;
    _state = kRunning;
    runstate();
}

// While running, arms the wait for the page now showing; the end of a scroll leads back here for
// the next one. When finishing, closes the splash at once. In the other states it does nothing, so
// a scroll that ends after a touch has closed the splash is harmless.
void vrxBranding::runstate() {
    if (_state == kRunning) {
        stopTimer();
        std::weak_ptr<vrxView> lpWeak = weak_from_this();
        _nTimer = KRunLoop::addTimer(_nCounter == 0 ? kFirstSeconds : kNextSeconds, false, [lpWeak] {
            if (auto lpSelf = lpWeak.lock()) {
                auto &branding = static_cast<vrxBranding &>(*lpSelf);
                // The one-shot timer has fired, so its id is forgotten before stopTimer() could
                // use it again.
                branding._nTimer = 0;
                branding.state_animate();
            }
        });
        // From here the counter is the index of the page to scroll to when the wait ends.
        _nCounter++;
    } else if (_state == kFinishing) {
        stopTimer();
        // Set before the notice goes out, so a call back into runstate() from an observer cannot
        // post it twice.
        _state = kFinished;
        vrxNotice::post(kCompletedNotification);
    }
}

void vrxBranding::state_animate() {
    if (_state != kRunning)
        return;
    // With three pictures the counter is 1, 2 and 3 as the waits end: the first two scroll to the
    // second and third pages, and 3 > 2 finishes. A single picture finishes after its first wait.
    if (_nCounter > static_cast<int32_t>(_brandinglist.size()) - 1) {
        _state = kFinishing;
        runstate();
        return;
    }
    const vrxRect box = frame();
    setContentOffset({static_cast<float>(_nCounter * _nPageWidth) + box.origin.x, box.origin.y}, true);
}

void vrxBranding::touchesEnded(const vrxTouch &touch) {
    vrxScrollView::touchesEnded(touch);
    // Before the start nothing waits for the notice, and after the end it has been posted.
    if (_state != kRunning)
        return;
    _state = kFinishing;
    runstate();
}

// Orientations 1 and 2 count as portrait, 3 and 4 as landscape; any other text in the list allows
// no rotation.
bool vrxBranding::shouldAutorotateToInterfaceOrientation(int32_t nOrientation) const {
    if (_szAllowedOrientation == "landscape")
        return nOrientation == 3 || nOrientation == 4;
    if (_szAllowedOrientation == "portrait")
        return nOrientation == 1 || nOrientation == 2;
    return false;
}

void vrxBranding::stopTimer() {
    if (_nTimer)
        KRunLoop::removeTimer(_nTimer);
    _nTimer = 0;
}
