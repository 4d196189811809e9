// The system ad banner's loader: none on this system.

#include "iadLoader.h"

#include "KQRN.h"

// The class test is a compile-time false, so each call returns null; the static flag keeps
// repeated calls from filling the log.
std::shared_ptr<iadLoader> iadLoader::initWithOrientation(int32_t nOrientation) {
    if constexpr (!hasAdBannerClass()) {
        static bool s_bLogged = false;
        if (!s_bLogged) {
            s_bLogged = true;
            KQRN::logMessage("vrxads: no ad banner class; system ads are not shown");
        }
        return nullptr;
    }
    return std::shared_ptr<iadLoader>(new iadLoader(nOrientation));
}
