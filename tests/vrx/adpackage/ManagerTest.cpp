// Which package the manager finds in a fresh Documents folder: the bundle's, a downloaded one
// made current only once it loads, the package in use kept when a download does not load or is
// missing (each said so in the log), and the bundle's again when the package in use has gone.

#include "AdPackageFixture.h"

#include "SoundTestKit.h"
#include "vrxad.h"
#include "vrxsettings.h"

#include <filesystem>
#include <thread>

using namespace adtest;

namespace {

using M = vrxadPackageManager;

std::string packageWithAd(const std::string &szAd) {
    return packageBytes(rulesText(adText(szAd, 1)).c_str());
}

/** The name of the ad the found package draws, or "<none>". */
std::string foundAd() {
    const std::shared_ptr<vrxadPackage> lpPackage = M::findPackage();
    const std::shared_ptr<vrxad> lpAd = lpPackage ? lpPackage->chooseAd() : nullptr;
    return lpAd ? lpAd->_szName : "<none>";
}

bool exists(const std::string &szPath) {
    return std::filesystem::exists(szPath);
}

} // namespace

class PackageManagerTest : public AdPackageTest {
protected:
    void SetUp() override {
        AdPackageTest::SetUp();
        writeBundlePackage(packageWithAd("bundled"));
    }

    /** A package in use ("vrxads_download_3.zip", version 3) and a download waiting as
     *  "vrxads_download_4.zip" (version 4) with these bytes. */
    void installAndWait(const std::string &szWaitingBytes) {
        _szOldPath = writeDocument("vrxads_download_3.zip", packageWithAd("old"));
        vrxsettings::set(M::kPackageKey, "vrxads_download_3.zip");
        vrxsettings::set(M::kVersionKey, 3);
        _szWaitingPath = writeDocument("vrxads_download_4.zip", szWaitingBytes);
        vrxsettings::set(M::kTempFileKey, "vrxads_download_4.zip");
        vrxsettings::set(M::kTempVersionKey, 4);
    }

    std::string _szOldPath, _szWaitingPath;
};

TEST_F(PackageManagerTest, WithNoDownloadTheBundlesPackageIsFoundAndHeldUntilReleased) {
    const std::shared_ptr<vrxadPackage> lpFirst = M::findPackage();
    ASSERT_TRUE(lpFirst);
    EXPECT_EQ(lpFirst->chooseAd()->_szName, "bundled");
    EXPECT_EQ(M::findPackage(), lpFirst);
    vrxsettings::waitForBackgroundWrites(); // the find's save is the save thread's
    EXPECT_TRUE(exists(_sandbox._state.path()) && exists(vrxsettings::getSharedInstance().getPath()));

    M::addTag("absent");
    EXPECT_TRUE(lpFirst->getWeightList().empty());
    M::clearAllTags();
    EXPECT_EQ(lpFirst->getWeightList().size(), 1u);

    M::releasePackage();
    EXPECT_FALSE(M::getSharedInstance().getPackage());
    const std::shared_ptr<vrxadPackage> lpSecond = M::findPackage();
    ASSERT_TRUE(lpSecond);
    EXPECT_NE(lpSecond, lpFirst);
    EXPECT_TRUE(lpSecond->_tags.empty());

    M::releasePackage();
    ASSERT_EQ(std::remove(_sandbox._bundle.file(M::kBundlePackageName).c_str()), 0);
    EXPECT_FALSE(M::findPackage());
}

TEST_F(PackageManagerTest, AWaitingDownloadThatLoadsBecomesCurrentAndTheOldFileGoes) {
    installAndWait(packageWithAd("new"));
    EXPECT_EQ(foundAd(), "new");
    EXPECT_FALSE(exists(_szOldPath));
    EXPECT_TRUE(exists(_szWaitingPath));

    // Saved: a new process finds the same.
    _sandbox.restart();
    M::resetSharedInstance();
    EXPECT_EQ(vrxsettings::get(M::kPackageKey), "vrxads_download_4.zip");
    EXPECT_EQ(vrxsettings::get(M::kVersionKey), 4);
    EXPECT_TRUE(vrxsettings::get(M::kTempFileKey).is_null());
    EXPECT_TRUE(vrxsettings::get(M::kTempVersionKey).is_null());
    EXPECT_EQ(foundAd(), "new");

    // The first download of all replaces the bundle's package.
    _sandbox.restart();
    M::resetSharedInstance();
    vrxsettings::remove(M::kPackageKey);
    vrxsettings::remove(M::kVersionKey);
    writeDocument("vrxads_download_5.zip", packageWithAd("fifth"));
    vrxsettings::set(M::kTempFileKey, "vrxads_download_5.zip");
    vrxsettings::set(M::kTempVersionKey, "5");
    EXPECT_EQ(foundAd(), "fifth");
    EXPECT_EQ(vrxsettings::get(M::kVersionKey), "5");
    EXPECT_TRUE(exists(_sandbox._bundle.file(M::kBundlePackageName)));
}

TEST_F(PackageManagerTest, AWaitingDownloadThatDoesNotLoadIsDeletedAndThePackageInUseStays) {
    const std::string szNoRules = packageBytes(nullptr, {{"ad.png", pngOf(2, 2, 0xffffffffu)}});
    const struct {
        const char *szWhat;
        std::string szBytes;
    } cases[] = {
        {"not a zip", "<html>502 Bad Gateway</html>"},
        {"empty", ""},
        {"no rules", szNoRules},
        {"rules that do not parse", packageBytes("{\"rules\": ")},
    };
    for (const auto &c : cases) {
        M::resetSharedInstance();
        installAndWait(c.szBytes);
        soundtest::LogCapture log;
        EXPECT_EQ(foundAd(), "old") << c.szWhat;
        EXPECT_EQ(log.count("'vrxads_download_4.zip' does not open with its rules; it is deleted"), 1) << c.szWhat;
        EXPECT_TRUE(exists(_szOldPath)) << c.szWhat;
        EXPECT_FALSE(exists(_szWaitingPath)) << c.szWhat;
        // The version stays, so the updater fetches the package again.
        EXPECT_EQ(vrxsettings::get(M::kVersionKey), 3) << c.szWhat;
        EXPECT_EQ(vrxsettings::get(M::kPackageKey), "vrxads_download_3.zip") << c.szWhat;
        EXPECT_TRUE(vrxsettings::get(M::kTempFileKey).is_null()) << c.szWhat;
        EXPECT_TRUE(vrxsettings::get(M::kTempVersionKey).is_null()) << c.szWhat;
    }
}

TEST_F(PackageManagerTest, AWaitingNameThatIsNoFileOfDocumentsIsForgotten) {
    // A file beside Documents is neither loaded nor deleted.
    const std::string szOutside = std::filesystem::path(vrxDevice::documentsPath("x")).parent_path().parent_path() / "outside.zip";
    ASSERT_TRUE(orvtest::writeFile(szOutside, packageWithAd("outside")));
    for (const char *szName : {"vrxads_download_9.zip", "../outside.zip", ".."}) {
        M::resetSharedInstance();
        installAndWait(packageWithAd("new"));
        vrxsettings::set(M::kTempFileKey, szName);
        soundtest::LogCapture log;
        EXPECT_EQ(foundAd(), "old") << szName;
        const std::string szMissing = std::string("'") + szName + "' is missing from the Documents folder";
        EXPECT_EQ(log.count(szMissing + "; the package in use stays"), 1) << szName;
        EXPECT_EQ(log.count("does not open with its rules"), 0) << szName;
        EXPECT_EQ(vrxsettings::get(M::kVersionKey), 3) << szName;
        EXPECT_TRUE(vrxsettings::get(M::kTempFileKey).is_null()) << szName;
    }
    EXPECT_TRUE(exists(szOutside));
}

TEST_F(PackageManagerTest, APackageInUseThatIsGoneGivesWayToTheBundlesPackage) {
    vrxsettings::set(M::kPackageKey, "vrxads_download_3.zip");
    vrxsettings::set(M::kVersionKey, 3);
    EXPECT_EQ(foundAd(), "bundled");
    EXPECT_TRUE(vrxsettings::get(M::kPackageKey).is_null());
    EXPECT_TRUE(vrxsettings::get(M::kVersionKey).is_null());
}

TEST_F(PackageManagerTest, OffTheMainThreadOnlyTheHeldPackageIsGiven) {
    auto findElsewhere = [] {
        std::shared_ptr<vrxadPackage> lpFound;
        std::thread([&lpFound] { lpFound = M::findPackage(); }).join();
        return lpFound;
    };
    EXPECT_FALSE(findElsewhere());
    EXPECT_FALSE(M::getSharedInstance().getPackage());
    const std::shared_ptr<vrxadPackage> lpHeld = M::findPackage();
    ASSERT_TRUE(lpHeld);
    EXPECT_EQ(findElsewhere(), lpHeld);
}
