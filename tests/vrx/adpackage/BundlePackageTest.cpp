// The data set's bundled ad package as the manager finds it, and its resources zip: rules,
// links, transitions and every banner decoding at 768 by 75.

#include "AdPackageFixture.h"

#include "vrxImage.h"
#include "vrxad.h"

#include <filesystem>
#include <set>

using namespace adtest;

namespace {

/** Distinct colours of a picture: a banner has far more than a blank or a flat one. */
size_t colourCount(const vrxImage &image) {
    // A set keeps each pixel word once, so a flat picture gives 1, far below the 200 that a banner
    // must pass.
    return std::set<uint32_t>(image.pixels().begin(), image.pixels().end()).size();
}

} // namespace

TEST_F(AdPackageTest, TheBundledPackageServesEveryAdWithItsBanners) {
    // The manager looks in the sandbox's bundle folder, so the data set's package has to be there
    // before findPackage runs.
    std::filesystem::copy_file(std::string(ORV_BUNDLE_DIR) + "/" + vrxadPackageManager::kBundlePackageName,
                               _sandbox._bundle.file(vrxadPackageManager::kBundlePackageName));
    const std::shared_ptr<vrxadPackage> lpPackage = vrxadPackageManager::findPackage();
    ASSERT_TRUE(lpPackage);
    ASSERT_TRUE(lpPackage->hasRules());
    EXPECT_EQ(lpPackage->_nDisplayLength, 20u);
    EXPECT_EQ(lpPackage->_nTimeBetweenAds, 10u);
    EXPECT_EQ(lpPackage->_nTransitionTime, 0u);
    ASSERT_GE(lpPackage->getAds().size(), 4u);

    const std::set<std::string> effects = {"slide", "alpha", "scroll_left", "scroll_right"};
    std::set<std::string> effectsUsed;
    for (const std::unique_ptr<vrxad> &lpAd : lpPackage->getAds()) {
        const vrxad &ad = *lpAd;
        SCOPED_TRACE(ad._szName);
        EXPECT_EQ(ad._szAdtype, vrxad::kTypeVrx);
        EXPECT_GT(ad._nWeight, 0u);
        EXPECT_FALSE(ad._szBundleIdentifier.empty());
        // rfind with start 0 can match at index 0 only, which makes this a test of the address's
        // beginning.
        EXPECT_EQ(ad._szAppstoreUrl.rfind("https://store.quillmoorgames.example/", 0), 0u) << ad._szAppstoreUrl;
        // Orientation 1 reads the portrait positioning and 4 the landscape one (RulesTest shows
        // the mapping), so both sets of options are checked.
        for (int32_t nOrientation : {1, 4}) {
            const vrxValue &options = ad.getOptions(nOrientation);
            const vrxValue *lpFrom = vrxValues::member(options, "display_from");
            // A missing member reads as empty text here, so it fails the comparison and no null is
            // followed.
            EXPECT_EQ(lpFrom ? vrxValues::toText(*lpFrom) : "", "bottom");
            const vrxValue *lpEffect = vrxValues::member(options, "effect");
            // The loop below follows this pointer, so a missing effect has to end the test here.
            ASSERT_TRUE(lpEffect);
            for (const char *szWhen : {"on", "off"}) {
                const vrxValue *lpName = vrxValues::member(*lpEffect, szWhen);
                const std::string szEffect = lpName ? vrxValues::toText(*lpName) : "";
                EXPECT_TRUE(effects.count(szEffect)) << szEffect;
                effectsUsed.insert(szEffect);
            }
        }
        for (const char *szKey : {"portrait", "landscape"}) {
            const std::shared_ptr<vrxImage> lpBanner = ad.loadImage(szKey);
            ASSERT_TRUE(lpBanner) << szKey;
            EXPECT_EQ(lpBanner->width(), 768);
            EXPECT_EQ(lpBanner->height(), 75);
            EXPECT_GT(colourCount(*lpBanner), 200u) << szKey;
        }
    }
    // Equal sets say two things: no ad names an effect outside the list, and each effect in the
    // list is used by at least one ad.
    EXPECT_EQ(effectsUsed, effects);
    // A draw needs a name in the weighted list, so this also fails when weights, types or dates
    // leave that list empty.
    EXPECT_TRUE(lpPackage->chooseAd());
}

TEST_F(AdPackageTest, TheResourcesZipHoldsTheSystemBannersTemplate) {
    const std::unique_ptr<ZipLoaderVM> lpZip = ZipLoaderVM::initFromZipFile(std::string(ORV_BUNDLE_DIR) + "/vrxads_resources.zip");
    ASSERT_TRUE(lpZip);
    const vrxZipData data = lpZip->fileAddress("vrxads_iad_template.png");
    ASSERT_TRUE(data);
    // The name being in the archive proves little; decoding shows that the entry holds a whole
    // picture.
    const std::shared_ptr<vrxImage> lpTemplate = vrxImage::fromBytes(data.getBytes(), data.getSize());
    ASSERT_TRUE(lpTemplate);
    EXPECT_EQ(lpTemplate->width(), 768);
    EXPECT_EQ(lpTemplate->height(), 75);
}
