// The view kit tests' fixture.

#include "ViewsFixture.h"

#include "vrxAnimation.h"
#include "vrxScreen.h"

#include "KRunLoop.h"

#include <cmath>

namespace vrxtest {

void ViewsFixture::SetUp() {
    vrxScreen::reset();
    vrxAnimation::reset();
    KRunLoop::reset();
    KRunLoop::claimMainThread();
    // The clock is read through this fixture, so the run loop must not ask for the time once the
    // fixture is gone.
    KRunLoop::setClock([this] { return _clock.now(); });
}

void ViewsFixture::TearDown() {
    vrxScreen::reset();
    vrxAnimation::reset();
    KRunLoop::reset();
}

void ViewsFixture::advance(double fSeconds) {
    // The clock moves first, so that the pass already sees the new time.
    _clock.advance(fSeconds);
    KRunLoop::runPass(0);
}

std::shared_ptr<vrxImage> solidImage(int32_t nWidth, int32_t nHeight, uint32_t nRGBA) {
    // Widening before the product keeps it from overflowing 32 bits.
    return vrxImage::fromPixels(std::vector<uint32_t>(static_cast<size_t>(nWidth) * nHeight, nRGBA), nWidth, nHeight);
}

::testing::AssertionResult samePoint(vrxPoint a, vrxPoint b, float fTolerance) {
    // Each axis is held to the tolerance on its own, and a NaN fails.
    if (std::fabs(a.x - b.x) <= fTolerance && std::fabs(a.y - b.y) <= fTolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
}

} // namespace vrxtest
