#pragma once
// The system's ad banner, loaded ahead of its turn by one loader per process, and the view
// controller that holds it on a phone in landscape. This system has no ad banner class: the
// loader is never made, so no system ad is ever shown (vrxadsView::createFromAd makes no banner
// for one). Main thread only.

#include <cstdint>
#include <memory>

class iadLoader {
public:
    /** Whether the system offers an ad banner: never here. */
    static constexpr bool hasAdBannerClass() { return false; }

    /** A loader for the interface orientation that starts loading at once; nothing without the
     *  system's ad banner class (said once in the log). */
    static std::shared_ptr<iadLoader> initWithOrientation(int32_t nOrientation);

    /** True once the banner has an ad. */
    bool loaded() const { return _bLoaded; }
    int32_t orientation() const { return _nOrientation; }

private:
    explicit iadLoader(int32_t nOrientation) : _nOrientation(nOrientation) {}

    bool _bLoaded = false;
    int32_t _nOrientation;
};

/** Allows exactly one interface orientation. */
class iadViewController {
public:
    explicit iadViewController(int32_t nOrientation) : _nOrientation(nOrientation) {}
    bool shouldAutorotateToInterfaceOrientation(int32_t nOrientation) const { return nOrientation == _nOrientation; }

private:
    int32_t _nOrientation;
};
