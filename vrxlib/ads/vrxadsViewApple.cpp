// The system ad's banner: only over a loader that has an ad.

#include "vrxadsViewApple.h"

#include "iadLoader.h"

// Makes a banner over the shared loader's ad, refusing when the loader is missing or has none. The
// banner shares ownership of the loader, so the loader lives at least as long as the banner.
std::shared_ptr<vrxadsViewApple> vrxadsViewApple::initWithAd(std::shared_ptr<vrxad> lpAd, int32_t nOrigin,
                                                             int32_t nOrientation,
                                                             const std::shared_ptr<iadLoader> &lpLoader) {
    if (!lpLoader || !lpLoader->loaded())
        return nullptr;
    return std::shared_ptr<vrxadsViewApple>(new vrxadsViewApple(std::move(lpAd), nOrigin, nOrientation, lpLoader));
}

vrxadsViewApple::vrxadsViewApple(std::shared_ptr<vrxad> lpAd, int32_t nOrigin, int32_t nOrientation,
                                 std::shared_ptr<iadLoader> lpLoader)
    : vrxadsView(std::move(lpAd), nOrigin, nOrientation), _lpLoader(std::move(lpLoader)) {
    setUserInteractionEnabled(true);
}

// The loader is asked at each call, so the answer may change after the banner was made.
bool vrxadsViewApple::isLoaded() const { return _lpLoader && _lpLoader->loaded(); }
