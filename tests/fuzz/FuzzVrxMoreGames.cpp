// Fuzz target of the more-games promotion: the input read as the service's answer (status 200),
// as the stored copy of an answer that the screen takes when it starts, and as the promotion's
// picture, downloaded and kept in its cache file, then read back from it on the picture's worker.
// Whatever it holds, an answer taken is an object, the screen's record of the stored copy agrees
// with what the copy names, and a picture shown has a size and was kept as it came.

#include "FuzzSupport.h"
#include "KRunLoop.h"
#include "vrxDevice.h"
#include "vrxHttpClient.h"
#include "vrxImage.h"
#include "vrxMoreGamesPicture.h"
#include "vrxpromodashboardMoreGamesView.h"

#include "TestSupport.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

/** Runs the worker's job and the pass that hands its picture over. */
std::shared_ptr<vrxImage> waitFor(vrxMoreGamesPicture &worker, bool bStore, const std::string &szPath,
                                  const std::string &szBytes) {
    bool bDone = false;
    std::shared_ptr<vrxImage> lpResult;
    auto done = [&](std::shared_ptr<vrxImage> lpPicture) {
        bDone = true;
        lpResult = std::move(lpPicture);
    };
    if (bStore)
        worker.storeAndDecode(szPath, szBytes, done);
    else
        worker.readCache(szPath, done);
    while (!bDone)
        KRunLoop::runPass(0.01);
    if (lpResult && (lpResult->width() <= 0 || lpResult->height() <= 0))
        abort();
    return lpResult;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    static const bool g_bMain = [] {
        KRunLoop::claimMainThread();
        return true;
    }();
    (void)g_bMain;
    const std::string szInput(reinterpret_cast<const char *>(lpData), nSize);

    vrxHttpResponse response;
    response.nStatus = 200;
    response.szBody = szInput;
    if (const std::optional<vrxValue> answer = vrxpromodashboardMoreGamesView::readAnswer(response)) {
        if (!answer->is_object())
            abort();
        vrxpromodashboardMoreGamesView::promotionOf(*answer);
    }

    const std::string szStored = vrxDevice::documentsPath(vrxpromodashboardMoreGamesView::kAnswerFile);
    orvtest::writeFile(szStored, lpData, nSize);
    auto lpView = std::make_shared<vrxpromodashboardMoreGamesView>(vrxRect::make(0, 0, 400, 300));
    lpView->requestData();
    if (!lpView->jsonDictionary().is_object() ||
        lpView->lastPicTime() != vrxpromodashboardMoreGamesView::promotionOf(lpView->jsonDictionary()).nPicTime)
        abort();

    const std::string szCache = vrxDevice::documentsPath(vrxpromodashboardMoreGamesView::kCacheFile);
    vrxMoreGamesPicture worker;
    const bool bShown = waitFor(worker, true, szCache, szInput) != nullptr;
    if (bShown != std::filesystem::exists(szCache))
        abort();
    if (bShown && waitFor(worker, false, szCache, std::string()) == nullptr)
        abort();
    worker.dropCache(szCache);
    return 0;
}
