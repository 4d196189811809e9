// Fuzz target of the dashboard's "weeklyspecial.json": the input put into an ad package, its
// offers read in several languages, the offer chosen at times around every date the file names,
// the countdown written for each, and the offer's panel filled from the package.

#include "FuzzSupport.h"

#include "VrxZipBuilder.h"
#include "ZipLoaderVM.h"
#include "vrxButton.h"
#include "vrxImageView.h"
#include "vrxJson.h"
#include "vrxLabel.h"
#include "vrxpromodashboardPanelHooks.h"
#include "vrxpromodashboardWeeklyDealManager.h"
#include "vrxpromodashboardWeeklyView.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    constexpr int64_t kNow = 1780315200;
    const std::string szText(reinterpret_cast<const char *>(lpData), nSize);
    const std::string szZip = vrxtest::ZipBuilder().add("weeklyspecial.json", szText).build();
    std::shared_ptr<const ZipLoaderVM> lpPackage =
        ZipLoaderVM::initFromMapping(vrxZipMapping::copyBytes(szZip.data(), szZip.size()), "fuzz package");

    vrxValue file;
    if (vrxJson::parse(szText, file)) {
        for (const char *lpszLanguage : {"en", "de", "ja", ""}) {
            auto lpManager = vrxpromodashboardWeeklyDealManager::fromValue(file, lpszLanguage);
            if (!lpManager)
                continue;
            // The file's dates are those of years 0 to 9999: a second either side stays in range.
            for (const vrxpromodashboardWeeklyDeal &deal : lpManager->deals()) {
                for (int64_t nDate : {deal.start.value_or(kNow), deal.end.value_or(kNow)}) {
                    for (int64_t nDelta : {-1, 0, 1}) {
                        const vrxpromodashboardWeeklyDeal *lpDeal = lpManager->getActiveDeal(nDate + nDelta);
                        if (lpDeal && lpDeal->end)
                            vrxpromodashboardWeeklyView::countdownText(*lpDeal->end - kNow, "day", "days");
                    }
                }
            }
        }
    }

    vrxpromodashboardPanelHooks hooks;
    hooks.packageZip = [lpPackage] { return lpPackage; };
    hooks.now = [] { return kNow; };
    vrxpromodashboardPanelHooks::install(hooks);
    auto lpPanel = std::make_shared<vrxpromodashboardWeeklyView>(vrxRect::make(0, 0, 400, 200));
    lpPanel->background = std::make_shared<vrxButton>(vrxRect::make(0, 0, 400, 200));
    lpPanel->weeklytag = std::make_shared<vrxImageView>(vrxRect::make(0, 0, 60, 60), nullptr);
    lpPanel->gameicon = std::make_shared<vrxImageView>(vrxRect::make(0, 0, 60, 60), nullptr);
    lpPanel->gameTitle = std::make_shared<vrxLabel>(vrxRect::make(0, 0, 200, 20));
    lpPanel->countdownLabel = std::make_shared<vrxLabel>(vrxRect::make(0, 0, 200, 20));
    lpPanel->countdown = std::make_shared<vrxLabel>(vrxRect::make(0, 0, 200, 20));
    lpPanel->setup(lpPackage.get(), lpPackage.get());
    lpPanel->dealClicked(*lpPanel->background);
    vrxpromodashboardPanelHooks::reset();
    return 0;
}
