#pragma once
// The banner of a system ad: the shared loader's banner (iadLoader) over a padding picture. It
// exists only while the loader has an ad, which never happens on this system, so no such banner
// is made. Main thread only.

#include "vrxadsView.h"

#include <memory>

class iadLoader;

class vrxadsViewApple : public vrxadsView {
public:
    /** The banner of the loader's ad; nothing while the loader has none (always here). */
    static std::shared_ptr<vrxadsViewApple> initWithAd(std::shared_ptr<vrxad> lpAd, int32_t nOrigin,
                                                       int32_t nOrientation, const std::shared_ptr<iadLoader> &lpLoader);

    bool isLoaded() const override;

private:
    vrxadsViewApple(std::shared_ptr<vrxad> lpAd, int32_t nOrigin, int32_t nOrientation, std::shared_ptr<iadLoader> lpLoader);

    std::shared_ptr<iadLoader> _lpLoader;
};
