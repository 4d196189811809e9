// ad_banner: what a banner of the ad rotation costs the game's frame while it slides in. Headless
// on each back end, a frame as the game runs it on the main menu (vrx_idle's: GGame::beginFrame,
// the window's events and one pass of the main run loop, where the banner's animation moves; the
// menu's bridge calls; the menu's background drawn; GGame::endFrame, the flip with the library's
// views drawn over the frame; glFinish), unpaced. With the banner, a banner of the bundle's ad package slides in from below
// the screen's bottom edge over and over (each slide of 0.75 s starts again when it ends);
// without it, the screen of views is empty. Each round takes the median of 200 frames of each,
// in turn; the median round's ratio stands (target: at most 1.10), so that a burst of load from
// other programs in one round does not decide the figure.

#include "BenchGame.h"
#include "GGame.h"
#include "HeadlessWindow.h"
#include "KWindow.h"
#include "TestSupport.h"
#include "VrxBenchLibrary.h"
#include "vrxScreen.h"
#include "vrxView.h"
#include "vrxad.h"
#include "vrxadPackage.h"
#include "vrxadPackageManager.h"
#include "vrxadsAnimation.h"
#include "vrxadsViewVRX.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using vrxbench::median;

constexpr int kFrames = 200;
constexpr int kRounds = 15;
constexpr double kTargetRatio = 1.10;
constexpr int32_t kPictures[] = {G_GFX_MENU_MAIN};

/** A banner in the game's 1024 x 768 ad view at the bottom edge, sliding in again and again. */
class SlidingBanner {
public:
    explicit SlidingBanner(std::shared_ptr<vrxad> lpAd)
        : _lpParent(std::make_shared<vrxView>(vrxRect::make(0, 0, 1024, 768))),
          _lpBanner(std::make_shared<vrxadsViewVRX>(std::move(lpAd), 2, 4)) {
        _lpParent->setPassesTouchesThrough(true);
        _lpParent->addSubview(_lpBanner);
    }
    void show() {
        vrxScreen::root().addSubview(_lpParent);
        slide();
    }
    void hide() {
        _lpSlide.reset();
        _lpParent->removeFromSuperview();
    }
    /** Starts the next slide once the last one has ended. */
    void keepSliding() {
        if (_bEnded)
            slide();
    }

private:
    void slide() {
        _bEnded = false;
        _lpSlide.reset();
        _lpBanner->adjustAdForView();
        _lpSlide = vrxadsAnimation::loadAnimationByName("slide", _lpBanner, _lpBanner->ad());
        _lpSlide->startAnimation([this](bool) { _bEnded = true; }, vrxadsMode::ON);
    }

    std::shared_ptr<vrxView> _lpParent;
    std::shared_ptr<vrxadsViewVRX> _lpBanner;
    std::shared_ptr<vrxadsAnimation> _lpSlide;
    bool _bEnded = false;
};

/** The median frame of kFrames, in microseconds. */
double frames(SlidingBanner *lpBanner) {
    std::vector<double> wall;
    for (int i = 0; i < kFrames; i++) {
        if (lpBanner)
            lpBanner->keepSliding();
        const auto start = std::chrono::steady_clock::now();
        vrxbench::gameFrame();
        wall.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    return median(wall);
}

bool measure(int32_t nVersion) {
    orvtest::HeadlessWindow headless(nVersion);
    if (!headless.isReady()) {
        printf("GLES%d: no window\n", nVersion);
        return false;
    }
    BenchGame game(headless.window(), kPictures);
    headless.window()->setMaxFrameRate(-1);
    GGame::resetFrameClock();
    vrxScreen::install();

    const auto lpPackage = vrxadPackage::initFromFile(vrxadPackageManager::kBundlePackageName);
    const auto lpAd = lpPackage && !lpPackage->getAds().empty() ? lpPackage->getAd(lpPackage->getAds().front()->_szName) : nullptr;
    if (!lpAd || !lpAd->loadImage("landscape")) {
        printf("GLES%d: no banner picture in the bundle's ad package\n", nVersion);
        vrxScreen::reset();
        return false;
    }
    SlidingBanner banner(lpAd);
    // Warm both up (the banner's picture becomes an engine picture), then alternate.
    banner.show();
    frames(&banner);
    banner.hide();
    frames(nullptr);
    std::vector<double> ratios, with, without;
    for (int round = 0; round < kRounds; round++) {
        double fWith = 0, fWithout = 0;
        for (const bool bWith : {round % 2 == 0, round % 2 != 0}) {
            if (bWith) {
                banner.show();
                fWith = frames(&banner);
                banner.hide();
            } else {
                fWithout = frames(nullptr);
            }
        }
        ratios.push_back(fWith / fWithout);
        with.push_back(fWith);
        without.push_back(fWithout);
    }
    const double fRatio = median(ratios);
    printf("GLES%d: frame with a banner sliding in %.1f us, without it %.1f us (medians), ratio %.3f (limit %.2f, %s; "
           "median of %d rounds, from %.3f to %.3f)\n",
           nVersion, median(with), median(without), fRatio, kTargetRatio, fRatio <= kTargetRatio ? "met" : "missed",
           kRounds, *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()));
    vrxScreen::reset();
    return true;
}

} // namespace

int main() {
    // Whatever the library would keep goes to a temporary user state folder.
    orvtest::TempDir state;
    orvtest::setEnv("XDG_DATA_HOME", state.path());
    return orvtest::measureOnBothBackEnds(measure);
}
