// Fuzz target of the ad package's rules: the input stored as "rules.json" in a package beside a
// small picture, the package read, its weighted list checked (bounded, picture ads only, only
// names of its ads), ads drawn with no immediate repeat while another is listed, and every
// picture an ad names asked for.

#include "FuzzSupport.h"
#include "VrxZipBuilder.h"
#include "ZipLoaderVM.h"
#include "vrxImage.h"
#include "vrxad.h"
#include "vrxadPackage.h"

#include "KImageWriter.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

/** Pictures asked for per ad; ads looked at per package. */
constexpr size_t kMaxPictures = 8;
constexpr size_t kMaxAds = 64;

const std::string &picture() {
    static const std::string szPng = [] {
        const std::vector<uint32_t> words(4, 0xff336699u);
        std::vector<unsigned char> file;
        KImageWriter::encodePng(reinterpret_cast<const unsigned char *>(words.data()), 2, 2, true, file);
        return std::string(file.begin(), file.end());
    }();
    return szPng;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    const std::string szBytes = vrxtest::ZipBuilder()
                                    .add(vrxadPackage::kRulesFileName, std::string(reinterpret_cast<const char *>(lpData), nSize))
                                    .add("a.png", picture())
                                    .build();
    const std::shared_ptr<vrxadPackage> lpPackage =
        vrxadPackage::initFromLoader(ZipLoaderVM::initFromMapping(vrxZipMapping::copyBytes(szBytes.data(), szBytes.size()), "fuzz"));
    if (!lpPackage)
        abort();

    const std::vector<std::string> &list = lpPackage->getWeightList();
    if (list.size() > vrxadPackage::kMaxWeightListSize)
        abort();
    bool bOther = false;
    for (const std::string &szName : list) {
        const std::shared_ptr<vrxad> lpAd = lpPackage->getAd(szName);
        if (!lpAd || lpAd->_szAdtype != vrxad::kTypeVrx)
            abort();
        bOther = bOther || szName != list.front();
    }

    uint32_t nSeed = 1;
    lpPackage->setRandomSource([&nSeed] { return nSeed = nSeed * 1103515245u + 12345u; });
    std::shared_ptr<vrxad> lpLast;
    for (int32_t i = 0; i < 4; i++) {
        const std::shared_ptr<vrxad> lpAd = lpPackage->chooseAd();
        if (!lpAd != list.empty() || (bOther && lpAd && lpAd == lpLast))
            abort();
        lpLast = lpAd;
    }

    size_t nAds = 0;
    for (const std::unique_ptr<vrxad> &lpAd : lpPackage->getAds()) {
        if (nAds++ >= kMaxAds)
            break;
        size_t nPictures = 0;
        for (auto it = lpAd->_images.begin(); it != lpAd->_images.end() && nPictures++ < kMaxPictures; ++it)
            if (const std::shared_ptr<vrxImage> lpImage = lpAd->loadImage(it.key()))
                orvfuzz::touch(lpImage->pixels().data(), lpImage->pixels().size() * sizeof(uint32_t));
        lpAd->getOptions(4);
    }
    return 0;
}
