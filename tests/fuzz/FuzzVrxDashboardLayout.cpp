// Fuzz target of the dashboard's layout files as the dashboard reads them: the input taken as its
// layout by the real controller, with the bundle's two dashboard zips for its pictures and
// strings, the bundle's ad package for its panels, its actions and the real panel classes;
// whatever tree it gives is loaded as the dashboard loads it (panels connected and started,
// background, fade-in), drawn, hit-tested over the whole screen and tapped where it takes a touch.

#include "FuzzSupport.h"
#include "FuzzVrxViews.h"
#include "ZipLoaderVM.h"
#include "vrxAnimation.h"
#include "vrxUrlOpener.h"
#include "vrxpromodashboardPanelHooks.h"
#include "vrxpromodashboardViewController.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

/** The dashboard of a layout text, its zips the bundle's. */
class LayoutDashboard : public vrxpromodashboardViewController {
public:
    explicit LayoutDashboard(std::string_view szText) : vrxpromodashboardViewController(false) {
        readLayout(kLayout, szText);
    }
};

void bundleZips() {
    for (const char *lpszZip : {vrxpromodashboardViewController::kResourcesZip, vrxpromodashboardViewController::kGameSpecificZip}) {
        std::error_code error;
        std::filesystem::copy_file(std::filesystem::path(ORV_BUNDLE_DIR) / lpszZip,
                                   std::filesystem::path(orvfuzz::scratchFolder()) / lpszZip,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            abort(); // the data set is built before the fuzz targets
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    static const bool g_bZips = [] {
        bundleZips();
        vrxpromodashboardPanelHooks hooks;
        // The panels show the bundle's ad package: its other games and its offers of the week.
        std::shared_ptr<const ZipLoaderVM> lpPackage = ZipLoaderVM::initFromZipFile(ORV_BUNDLE_DIR "/vrxads_bundlepackage.zip");
        hooks.packageZip = [lpPackage] { return lpPackage; };
        hooks.now = [] { return int64_t{1780315200}; };
        vrxpromodashboardPanelHooks::install(hooks);
        // A tapped game icon or link opens nothing on the desktop.
        vrxUrlOpener::setSink([](const std::string &) { return false; });
        return true;
    }();
    (void)g_bZips;
    {
        LayoutDashboard dashboard(std::string_view(reinterpret_cast<const char *>(lpData), nSize));
        if (dashboard.hasLayout()) {
            auto lpScreen = std::make_shared<vrxView>(vrxRect::make(0, 0, vrxScreenMap::kWidth, vrxScreenMap::kHeight));
            lpScreen->addSubview(dashboard.view());
            orvfuzz::drawAndTap(*lpScreen);
            dashboard.view()->removeFromSuperview();
        }
    }
    vrxAnimation::reset();
    return 0;
}
