// The ad tests' fixture and package writer.

#include "AdsFixture.h"

#include "KImageWriter.h"
#include "KRunLoop.h"
#include "TestSupport.h"
#include "VrxZipBuilder.h"
#include "vrxAnimation.h"
#include "vrxDevice.h"
#include "vrxReachability.h"
#include "vrxScreen.h"
#include "vrxView.h"
#include "vrxadPackage.h"
#include "vrxadPackageManager.h"
#include "vrxadsController.h"
#include "vrxadsUpdater.h"
#include "vrxadsView.h"
#include "vrxsettings.h"
#include "vrxutils.h"

#include <vector>

namespace adstest {

namespace {

// Byte c of each pixel comes from bits 8c upwards of the colour, so 0xff0000ff gives 255, 0, 0,
// 255: opaque red. A failed encoding is recorded as a test failure, but the function still returns
// whatever the encoder left.
std::string png(int32_t nWidth, int32_t nHeight, uint32_t nColour) {
    std::vector<unsigned char> rgba(static_cast<size_t>(nWidth) * nHeight * 4);
    for (size_t i = 0; i < rgba.size(); i += 4)
        for (size_t c = 0; c < 4; c++)
            rgba[i + c] = static_cast<unsigned char>(nColour >> (8 * c));
    std::vector<unsigned char> file;
    EXPECT_TRUE(KImageWriter::encodePng(rgba.data(), nWidth, nHeight, true, file));
    return std::string(file.begin(), file.end());
}

// The effect object is written even when both transition names are empty, while display_from is
// left out altogether, so tests can cover an ad that states no edge.
vrxValue optionsOf(const TestAd &ad) {
    vrxValue options = vrxValue::object();
    vrxValue effect = vrxValue::object();
    if (!ad.szOn.empty())
        effect["on"] = ad.szOn;
    if (!ad.szOff.empty())
        effect["off"] = ad.szOff;
    options["effect"] = effect;
    if (!ad.szFrom.empty())
        options["display_from"] = ad.szFrom;
    return options;
}

} // namespace

// Ads are keyed by name, so names must differ within one TestRules: a second ad of the same name
// would replace the first one's entry.
std::string packageBytes(const TestRules &rules) {
    vrxValue ads = vrxValue::object();
    vrxtest::ZipBuilder zip;
    for (const TestAd &ad : rules.ads) {
        vrxValue entry = {{"identifier", ad.szIdentifier}, {"weight", ad.nWeight}, {"type", ad.szType},
                          {"appstore_url", ad.szUrl}};
        entry["images"] = {{"en", {{"portrait", ad.szName + "_p.png"}, {"landscape", ad.szName + "_l.png"}}}};
        entry["positioning"] = {{"UIDeviceOrientationPortrait", optionsOf(ad)},
                                {"UIDeviceOrientationLandscape", optionsOf(ad)}};
        ads[ad.szName] = entry;
        // The entry above names both picture files in any case. With bPictures off the zip simply
        // lacks them, which gives tests an ad whose pictures cannot be loaded.
        if (ad.bPictures) {
            zip.add(ad.szName + "_l.png", png(768, 75, ad.nColour));
            zip.add(ad.szName + "_p.png", png(kPortraitWidth, kPortraitHeight, ad.nColour));
        }
    }
    const vrxValue rulesFile = {{"rules",
                                 {{"0",
                                   {{"display_length", rules.nDisplayLength},
                                    {"time_between_ads", rules.nTimeBetweenAds},
                                    {"transition_time", rules.nTransitionTime},
                                    {"ads", ads}}}}}};
    zip.add("rules.json", rulesFile.dump());
    return zip.build();
}

void AdsFixture::SetUp() {
    NetFixture::SetUp();
    vrxScreen::reset();
    vrxAnimation::reset();
    vrxadPackageManager::resetSharedInstance();
    vrxadsUpdater::resetSharedInstance();
    vrxReachability::setFakeState(vrxNetworkState{true, false});
    // Without this setting no type is allowed and createFromAd would refuse every ad.
    vrxsettings::set(vrxadsView::kAllowedAdTypesKey, vrxValue::array({"vrx", "vrx"}));
    _lpParent = std::make_shared<vrxView>(vrxRect::make(0, 0, 1024, 768));
}

void AdsFixture::TearDown() {
    _lpParent.reset();
    vrxutils::resetLinkOpener();
    vrxScreen::reset();
    vrxAnimation::reset();
    vrxadPackageManager::resetSharedInstance();
    vrxadsUpdater::resetSharedInstance();
    // SetUp installs no dashboard check; clearing it here keeps one set by a test from reaching
    // the next.
    vrxadsController::setDashboardCheck(nullptr);
    NetFixture::TearDown();
}

// The clock jumps once, then passes run until runPass reports nothing more to do, so work queued
// by one pass and already due is done before this returns. All these passes see the same final
// time.
void AdsFixture::advance(double fSeconds) {
    _clock.advance(fSeconds);
    while (KRunLoop::runPass()) {
    }
}

std::shared_ptr<vrxadPackage> AdsFixture::makePackage(const TestRules &rules, const std::string &szFile) {
    const std::string szPath = _sandbox._state.path() + "/" + szFile;
    // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value;
    // callers check the returned package themselves.
    EXPECT_TRUE(orvtest::writeFile(szPath, packageBytes(rules)));
    return vrxadPackage::initFromFile(szPath);
}

void AdsFixture::installPackage(const TestRules &rules, const std::string &szFile) {
    // A failed write leaves this function before the setting is changed, so the setting does not
    // come to name a file that was not written. The calling test itself goes on.
    ASSERT_TRUE(orvtest::writeFile(vrxDevice::documentsPath(szFile), packageBytes(rules)));
    // The setting holds the bare file name, not the path under Documents.
    vrxsettings::set(vrxadPackageManager::kPackageKey, vrxValue(szFile));
}

} // namespace adstest
