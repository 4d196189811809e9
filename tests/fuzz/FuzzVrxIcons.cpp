// Fuzz target of the dashboard's "icons.json": the input put into an ad package beside one
// picture, then the strip of other games built from it twice (the second start over the first
// one's icons), each icon made again from its record and its caption and short name read.

#include "FuzzSupport.h"

#include "KImageWriter.h"
#include "VrxZipBuilder.h"
#include "ZipLoaderVM.h"
#include "vrxLabel.h"
#include "vrxPageControl.h"
#include "vrxScrollView.h"
#include "vrxpromoGameIcon.h"
#include "vrxpromodashboardGameIconsView.h"
#include "vrxpromodashboardPanelHooks.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string picture() {
    const std::vector<uint32_t> words(16, 0xff00ff00u);
    std::vector<unsigned char> file;
    KImageWriter::encodePng(reinterpret_cast<const unsigned char *>(words.data()), 4, 4, true, file);
    return std::string(file.begin(), file.end());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    static const std::string szPicture = picture();
    const std::string szText(reinterpret_cast<const char *>(lpData), nSize);
    const std::string szZip = vrxtest::ZipBuilder().add("icons.json", szText).add("icon.png", szPicture).build();
    std::shared_ptr<const ZipLoaderVM> lpPackage =
        ZipLoaderVM::initFromMapping(vrxZipMapping::copyBytes(szZip.data(), szZip.size()), "fuzz package");

    vrxpromodashboardPanelHooks hooks;
    hooks.packageZip = [lpPackage] { return lpPackage; };
    hooks.now = [] { return int64_t{1780315200}; };
    vrxpromodashboardPanelHooks::install(hooks);

    auto lpPanel = std::make_shared<vrxpromodashboardGameIconsView>(vrxRect::make(0, 0, 800, 200));
    lpPanel->scrollview = std::make_shared<vrxScrollView>(vrxRect::make(0, 20, 800, 150));
    lpPanel->pages = std::make_shared<vrxPageControl>(vrxRect::make(0, 175, 800, 20));
    lpPanel->title = std::make_shared<vrxLabel>(vrxRect::make(0, 0, 800, 20));
    lpPanel->addSubview(lpPanel->scrollview);
    for (int32_t nStart = 0; nStart < 2; nStart++)
        lpPanel->start();
    for (const auto &lpIcon : lpPanel->gameicons()) {
        vrxpromoGameIcon::shortName(lpIcon->identifier());
        lpIcon->title()->textSize();
    }
    lpPanel->pages->setCurrentPage(lpPanel->pages->numberOfPages() - 1);
    lpPanel->changePage(*lpPanel->pages);
    vrxpromodashboardPanelHooks::reset();
    return 0;
}
