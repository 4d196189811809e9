// The dashboard panels' tests' fixture.

#include "PanelsFixture.h"

#include "KImageWriter.h"
#include "KNotificationCenter.h"
#include "VrxZipBuilder.h"
#include "ZipLoaderVM.h"
#include "vrxadPackage.h"
#include "vrxadPackageManager.h"
#include "vrxStrings.h"
#include "vrxpromodashboardPanelHooks.h"

#include <ctime>
#include <vector>

namespace vrxtest {

namespace {

// The tests compare these English texts word for word, so changing one here means changing the
// expectations too.
constexpr const char *kDashboardTexts = R"({
  "seemoregames": {"en": "More of our games"},
  "connecting": {"en": "Connecting..."},
  "cancel": {"en": "Cancel"},
  "resume_buttontitle": {"en": "Resume"},
  "playnow_buttontitle": {"en": "Play now"},
  "mm_buttontitle": {"en": "Main menu"},
  "m_buttontitle": {"en": "Menu"},
  "learn_more": {"en": "Learn more"},
  "endsin": {"en": "Ends in"},
  "day": {"en": "day"},
  "days": {"en": "days"}
})";

// Returns sole ownership, so that zipOf can turn it into a shared reader and holdPackage can hand
// it on to a package.
std::unique_ptr<ZipLoaderVM> loaderOf(const std::map<std::string, std::string> &entries) {
    ZipBuilder builder;
    for (const auto &[szName, szBytes] : entries)
        builder.add(szName, szBytes);
    const std::string szZip = builder.build();
    // The bytes are copied into the mapping because szZip ends with this function while the reader
    // goes on using them.
    return ZipLoaderVM::initFromMapping(vrxZipMapping::copyBytes(szZip.data(), szZip.size()), "test.zip");
}

} // namespace

std::string pngOf(uint32_t nWidth, uint32_t nHeight, uint32_t nRGBA) {
    const std::vector<uint32_t> words(static_cast<size_t>(nWidth) * nHeight, nRGBA);
    std::vector<unsigned char> file;
    // EXPECT and not ASSERT, since ASSERT needs a function returning void. If encoding fails, the
    // test is marked as failed and goes on with whatever the file holds.
    EXPECT_TRUE(KImageWriter::encodePng(reinterpret_cast<const unsigned char *>(words.data()), nWidth, nHeight, true,
                                        file));
    return std::string(file.begin(), file.end());
}

std::shared_ptr<const ZipLoaderVM> zipOf(const std::map<std::string, std::string> &entries) {
    return loaderOf(entries);
}

std::string dateText(int64_t nSeconds) {
    const std::time_t t = static_cast<std::time_t>(nSeconds);
    std::tm tm{};
    // Universal time, to agree with the "GMT" written into the text. The result has 23 characters,
    // well within the buffer.
    gmtime_r(&t, &tm);
    char szText[40];
    std::strftime(szText, sizeof(szText), "%Y-%m-%d %H:%M:%S GMT", &tm);
    return szText;
}

PanelsFixture::PanelsFixture() { KNotificationCenter::reset(); }

void PanelsFixture::SetUp() {
    ViewsFixture::SetUp();
    // Drops tables an earlier test may have left, so that only the texts loaded next are found.
    vrxStrings::releaseStringFiles();
    ASSERT_TRUE(vrxStrings::loadStringFileFromString("vrxpromodashboard.vrxstrings", kDashboardTexts));
    vrxadPackageManager::resetSharedInstance();
    installHooks(true);
}

void PanelsFixture::useThePackageManager() { installHooks(false); }

void PanelsFixture::holdPackage(const std::map<std::string, std::string> &entries) {
    vrxadPackageManager::getSharedInstance().setPackage(vrxadPackage::initFromLoader(loaderOf(entries)));
}

void PanelsFixture::installHooks(bool bOwnPackage) {
    vrxpromodashboardPanelHooks hooks;
    // The hooks capture the fixture, so they must be reset before it is destroyed; TearDown does
    // that first.
    hooks.navigateToLinkShareURL = [this](const std::string &szUrl, const std::string &szPlace,
                                          const std::string &szName) {
        _calls.push_back(szUrl + " " + szPlace + " " + szName);
    };
    hooks.sendContinueMessage = [this] { _calls.push_back("continue"); };
    hooks.sendMainMenuMessage = [this] { _calls.push_back("mainmenu"); };
    hooks.isWindowed = [this] { return _bWindowed; };
    hooks.isSkinned = [this] { return _bSkinned; };
    // Left unset, the hook makes the panels ask the package manager; a hook returning null would
    // instead mean that there is no package.
    if (bOwnPackage)
        hooks.packageZip = [this] { return _lpPackage; };
    hooks.now = [this] { return wallNow(); };
    vrxpromodashboardPanelHooks::install(std::move(hooks));
}

void PanelsFixture::TearDown() {
    vrxpromodashboardPanelHooks::reset();
    vrxadPackageManager::resetSharedInstance();
    vrxStrings::releaseStringFiles();
    KNotificationCenter::reset();
    ViewsFixture::TearDown();
}

// The fake clock starts at 1000, so at that moment this gives kStartSeconds, and after
// advance(86401) it gives 1780401601. Parts of a second are cut off.
int64_t PanelsFixture::wallNow() const { return kStartSeconds + static_cast<int64_t>(_clock.now() - 1000.0); }

} // namespace vrxtest
