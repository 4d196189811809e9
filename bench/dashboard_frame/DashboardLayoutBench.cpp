// The view kit's layout of the dashboard, and the whole controller made and loaded (see
// DashboardFrameBench.cpp).

#include "DashboardBench.h"

#include "KRunLoop.h"
#include "KImage.h"
#include "ZipLoaderVM.h"
#include "vrxImage.h"
#include "vrxLayout.h"
#include "vrxView.h"
#include "vrxViewUtils.h"
#include "vrxpromodashboardManager.h"
#include "vrxpromodashboardPanelClasses.h"
#include "vrxpromodashboardViewController.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int kLayouts = 200;
constexpr double kTargetLayoutMillis = 5;

using dashboardbench::Clock;
using dashboardbench::median;
using dashboardbench::micros;

} // namespace

void dashboardbench::measureLayout() {
    const std::unique_ptr<ZipLoaderVM> lpResources = ZipLoaderVM::initFromZipFile(vrxpromodashboardViewController::kResourcesZip);
    const std::unique_ptr<ZipLoaderVM> lpGame = ZipLoaderVM::initFromZipFile(vrxpromodashboardViewController::kGameSpecificZip);
    // A missing resources zip and a missing layout file both leave this empty, so the check below
    // covers the two cases at once.
    const std::optional<std::string> szText =
        lpResources ? lpResources->fileAsText(vrxpromodashboardViewController::kLayout) : std::nullopt;
    // Leaves before anything is timed; since nothing is returned, the caller learns of it only
    // from the printed line.
    if (!szText || !lpGame) {
        printf("layout: the dashboard's zips are missing\n");
        return;
    }
    std::map<std::string, std::shared_ptr<vrxImage>> pictures;
    vrxLayoutContext context;
    // Finds each picture by name once and keeps the result, even a null one, so a name found in
    // neither zip is not searched for again. It captures the map and the zips by reference, so
    // they must outlive every read made with this context.
    context.lpPictures = [&](const std::string &szName) -> std::shared_ptr<vrxImage> {
        auto it = pictures.find(szName);
        if (it != pictures.end())
            return it->second;
        std::shared_ptr<vrxImage> lpImage;
        // The resources zip comes first and wins when both hold the name, because a second find is
        // ignored once lpImage is set.
        for (const ZipLoaderVM *lpZip : {lpResources.get(), lpGame.get()})
            if (vrxZipPicture picture = lpZip->fileAsImage(szName); !lpImage && picture)
                lpImage = vrxImage::fromKImage(*picture.lpImage);
        return pictures[szName] = lpImage;
    };
    vrxpromodashboardAddPanelClasses(context);
    // Handlers that do nothing, bound to the action names; no control is pressed during the
    // timing.
    for (const char *lpszAction : {"OnClose:", "playbuttonclick:", "mmbuttonclick:", "dealClicked:",
                                   "action_cancel_button:", "changePage:"})
        context.actions[lpszAction] = [](vrxControl &) {};
    vrxLayout::read(*szText, context); // the pictures decoded once

    std::vector<double> layouts;
    for (int i = 0; i < kLayouts; i++) {
        // The time covers the read and the flooring. The tree is freed at the end of the pass,
        // after the time is taken, so its teardown is not counted.
        const auto start = Clock::now();
        const vrxLayout layout = vrxLayout::read(*szText, context);
        if (layout.root())
            vrxViewUtils::floorAllViews(*layout.root());
        // Microseconds become milliseconds here: 4200 is stored as 4.2, the unit of the target.
        layouts.push_back(micros(start) / 1000);
    }
    // The median alone is judged against the target; the slowest pass is printed but does not
    // decide the verdict.
    const double fLayout = median(layouts);
    printf("layout of the dashboard: %.3f ms median, %.3f ms at most (target < %.0f ms) %s\n", fLayout,
           *std::max_element(layouts.begin(), layouts.end()), kTargetLayoutMillis,
           fLayout < kTargetLayoutMillis ? "ok" : "OVER");

    std::vector<double> loads;
    for (int i = 0; i < 10; i++) {
        // Reset ahead of the clock, so that each round starts from the same manager state and the
        // reset is not counted.
        vrxpromodashboardManager::reset();
        const auto start = Clock::now();
        auto lpController = std::make_shared<vrxpromodashboardViewController>();
        lpController->view();
        loads.push_back(micros(start) / 1000);
        lpController.reset();
        // Runs the loop until a pass reports nothing left, with the controller already released,
        // so that work queued by one round does not run inside the next one's time.
        while (KRunLoop::runPass()) {
        }
    }
    printf("the whole controller made and loaded (zips, layout, pictures decoded, panels): %.1f ms median\n",
           median(loads));
    vrxpromodashboardManager::reset();
}

