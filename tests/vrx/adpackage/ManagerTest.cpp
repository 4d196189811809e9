// Which package the manager finds in a fresh Documents folder: the bundle's, a downloaded one
// made current only once it can serve, the package in use kept when a download cannot serve or
// is missing (each said so in the log), and the bundle's again when the package in use has gone.

#include "AdPackageFixture.h"

#include "SoundTestKit.h"
#include "VrxTestPackages.h"
#include "vrxad.h"
#include "vrxsettings.h"

#include <filesystem>
#include <thread>

using namespace adtest;

namespace {

using M = vrxadPackageManager;

/** A package that serves: one picture ad of that name with its landscape picture. */
std::string packageWithAd(const std::string &szAd) {
    // Weight 1 gets the ad listed, and the landscape picture is the one a download must have to be
    // accepted, so the same bytes can stand for the bundle's package or for a download.
    return packageBytes(rulesText(adText(szAd, 1, "\"images\": {\"en\": {\"landscape\": \"l.png\"}}")).c_str(),
                        {{"l.png", pngOf(8, 2, 0xff0000ffu)}});
}

/** The name of the ad the found package draws, or "<none>". */
std::string foundAd() {
    // Looking for the ad has the manager's full effect: a waiting download is accepted or deleted
    // during this call, so the checks on files and settings must come after it.
    const std::shared_ptr<vrxadPackage> lpPackage = M::findPackage();
    const std::shared_ptr<vrxad> lpAd = lpPackage ? lpPackage->chooseAd() : nullptr;
    return lpAd ? lpAd->_szName : "<none>";
}

bool exists(const std::string &szPath) {
    return std::filesystem::exists(szPath);
}

} // namespace

// Gives each test a bundle package whose one ad is "bundled". The name that foundAd returns then
// tells which package was found: "bundled" for the bundle's, "old" for the download in use, "new"
// for the one waiting.
class PackageManagerTest : public AdPackageTest {
protected:
    void SetUp() override {
        AdPackageTest::SetUp();
        writeBundlePackage(packageWithAd("bundled"));
    }

    /** A package in use ("vrxads_download_3.zip", version 3) and a download waiting as
     *  "vrxads_download_4.zip" (version 4) with these bytes. */
    void installAndWait(const std::string &szWaitingBytes) {
        // The settings hold bare file names, which the manager looks up in Documents; the full
        // paths are kept only for the tests' own checks that the files exist.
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
    // The same pointer comes back: a held package is given again, not read anew.
    EXPECT_EQ(M::findPackage(), lpFirst);
    vrxsettings::waitForBackgroundWrites(); // the find's save is the save thread's
    EXPECT_TRUE(exists(_sandbox._state.path()) && exists(vrxsettings::getSharedInstance().getPath()));

    // The tag goes through the manager to the package it holds. No ad carries "absent", so the
    // list empties until the tags are cleared.
    M::addTag("absent");
    EXPECT_TRUE(lpFirst->getWeightList().empty());
    M::clearAllTags();
    EXPECT_EQ(lpFirst->getWeightList().size(), 1u);

    M::releasePackage();
    EXPECT_FALSE(M::getSharedInstance().getPackage());
    const std::shared_ptr<vrxadPackage> lpSecond = M::findPackage();
    ASSERT_TRUE(lpSecond);
    // lpFirst still owns the first package, so its address cannot be used again and a different
    // pointer really means a new package.
    EXPECT_NE(lpSecond, lpFirst);
    EXPECT_TRUE(lpSecond->_tags.empty());

    // Released first, since a held package would be given even with its file gone. After that
    // there is neither a download nor a bundle package, and the find gives null.
    M::releasePackage();
    ASSERT_EQ(std::remove(_sandbox._bundle.file(M::kBundlePackageName).c_str()), 0);
    EXPECT_FALSE(M::findPackage());
}

TEST_F(PackageManagerTest, AWaitingDownloadThatLoadsBecomesCurrentAndTheOldFileGoes) {
    installAndWait(packageWithAd("new"));
    // This find does the whole change: it loads version 4, makes it current, deletes version 3's
    // file and clears the two waiting keys.
    EXPECT_EQ(foundAd(), "new");
    EXPECT_FALSE(exists(_szOldPath));
    EXPECT_TRUE(exists(_szWaitingPath));

    // Saved: a new process finds the same.
    _sandbox.restart();
    // Without an instance holding a package, the next find has to work from the saved settings.
    M::resetSharedInstance();
    EXPECT_EQ(vrxsettings::get(M::kPackageKey), "vrxads_download_4.zip");
    EXPECT_EQ(vrxsettings::get(M::kVersionKey), 4);
    EXPECT_TRUE(vrxsettings::get(M::kTempFileKey).is_null());
    EXPECT_TRUE(vrxsettings::get(M::kTempVersionKey).is_null());
    EXPECT_EQ(foundAd(), "new");

    // The first download of all replaces the bundle's package.
    _sandbox.restart();
    M::resetSharedInstance();
    // With both keys removed no download is current, so the waiting file takes over directly from
    // the bundle's package.
    vrxsettings::remove(M::kPackageKey);
    vrxsettings::remove(M::kVersionKey);
    writeDocument("vrxads_download_5.zip", packageWithAd("fifth"));
    vrxsettings::set(M::kTempFileKey, "vrxads_download_5.zip");
    // The version is text here and a number above. It is carried over with its kind unchanged, as
    // the comparison with "5" below shows.
    vrxsettings::set(M::kTempVersionKey, "5");
    EXPECT_EQ(foundAd(), "fifth");
    EXPECT_EQ(vrxsettings::get(M::kVersionKey), "5");
    // Only a replaced download is deleted; the bundle's file stays, to fall back on.
    EXPECT_TRUE(exists(_sandbox._bundle.file(M::kBundlePackageName)));
}

TEST_F(PackageManagerTest, AWaitingDownloadThatCannotServeIsDeletedAndThePackageInUseStays) {
    const std::string szPicture = pngOf(8, 2, 0xff0000ffu);
    const std::string szNoRules = packageBytes(nullptr, {{"l.png", szPicture}});
    const std::string szPictured = "\"images\": {\"en\": {\"landscape\": \"l.png\"}}";
    const char *kNoRules = "it does not open as a package with its rules";
    const char *kNothingToShow = "its rules list no ad with a landscape picture to show";
    // szWhy is the part of the log line between "cannot serve: " and "; it is deleted", so each
    // case checks the reason and not just the refusal.
    struct Case {
        std::string szWhat;
        std::string szBytes;
        std::string szWhy;
    };
    // In the last case ad 'a' could be shown and ad 'b', of weight 0, would never be drawn, yet
    // b's broken picture still turns the whole download away: pictures are checked for unlisted
    // ads too.
    std::vector<Case> cases = {
        {"not a zip", "<html>502 Bad Gateway</html>", kNoRules},
        {"empty", "", "it cannot be opened"},
        {"no rules", szNoRules, kNoRules},
        {"rules that do not parse", packageBytes("{\"rules\": "), kNoRules},
        {"rules with no ads", packageBytes(rulesText("").c_str(), {{"l.png", szPicture}}), kNothingToShow},
        {"an ad that is never listed", packageBytes(rulesText(adText("a", 0, szPictured)).c_str(), {{"l.png", szPicture}}),
         kNothingToShow},
        {"a listed ad with no landscape picture",
         packageBytes(rulesText(adText("a", 1, "\"images\": {\"en\": {\"portrait\": \"l.png\"}}")).c_str(),
                      {{"l.png", szPicture}}),
         kNothingToShow},
        {"a picture the package lacks", packageBytes(rulesText(adText("a", 1, szPictured)).c_str()),
         "its ad 'a' names the picture 'l.png', which does not open"},
        {"a picture that does not decode",
         packageBytes(rulesText(adText("a", 1, szPictured) + "," +
                                adText("b", 0, "\"images\": {\"en\": {\"landscape\": \"b.png\"}}"))
                          .c_str(),
                      {{"l.png", szPicture}, {"b.png", "not a picture"}}),
         "its ad 'b' names the picture 'b.png', which does not open"},
    };
    // The shared kit gives the bytes together with the expected reason, so a fault added to its
    // list is tested here as well.
    for (const vrxtest::PackageFault fault : vrxtest::kPackageFaults)
        cases.push_back({vrxtest::faultName(fault), vrxtest::adPackage(fault), vrxtest::faultReason(fault)});
    for (const Case &c : cases) {
        // Nothing held from the case before may answer this case's find.
        M::resetSharedInstance();
        // The case before deleted the waiting file and its two keys, so the whole scene is laid
        // out again each time.
        installAndWait(c.szBytes);
        soundtest::LogCapture log;
        EXPECT_EQ(foundAd(), "old") << c.szWhat;
        EXPECT_EQ(log.count("'vrxads_download_4.zip' cannot serve: " + c.szWhy + "; it is deleted"), 1) << c.szWhat;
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
    // documentsPath("x") lies in Documents, so two steps up reach the folder around it, which is
    // where "../outside.zip" leads from Documents. The file is a package that could serve, so only
    // its place can rule it out.
    ASSERT_TRUE(orvtest::writeFile(szOutside, packageWithAd("outside")));
    // The three names are a file that was never written, a file that exists outside Documents, and
    // a folder.
    for (const char *szName : {"vrxads_download_9.zip", "../outside.zip", ".."}) {
        M::resetSharedInstance();
        installAndWait(packageWithAd("new"));
        // Replaces the name set by installAndWait, so the good version 4 file lies in Documents
        // without being named and must not be picked up.
        vrxsettings::set(M::kTempFileKey, szName);
        soundtest::LogCapture log;
        EXPECT_EQ(foundAd(), "old") << szName;
        const std::string szMissing = std::string("'") + szName + "' is missing from the Documents folder";
        EXPECT_EQ(log.count(szMissing + "; the package in use stays"), 1) << szName;
        // A name that leads to no file of Documents gets the "missing" line only; "cannot serve"
        // is for a file that was found and turned down.
        EXPECT_EQ(log.count("cannot serve"), 0) << szName;
        EXPECT_EQ(vrxsettings::get(M::kVersionKey), 3) << szName;
        EXPECT_TRUE(vrxsettings::get(M::kTempFileKey).is_null()) << szName;
    }
    EXPECT_TRUE(exists(szOutside));
}

TEST_F(PackageManagerTest, APackageInUseThatIsGoneGivesWayToTheBundlesPackage) {
    // The settings name a file that was never written. Both keys are cleared by the find, so
    // version 3 is no longer claimed for a package that is not there.
    vrxsettings::set(M::kPackageKey, "vrxads_download_3.zip");
    vrxsettings::set(M::kVersionKey, 3);
    EXPECT_EQ(foundAd(), "bundled");
    EXPECT_TRUE(vrxsettings::get(M::kPackageKey).is_null());
    EXPECT_TRUE(vrxsettings::get(M::kVersionKey).is_null());
}

TEST_F(PackageManagerTest, OffTheMainThreadOnlyTheHeldPackageIsGiven) {
    auto findElsewhere = [] {
        std::shared_ptr<vrxadPackage> lpFound;
        // Joining at once finishes the write to lpFound before it is read, so the lambda needs no
        // lock.
        std::thread([&lpFound] { lpFound = M::findPackage(); }).join();
        return lpFound;
    };
    // The bundle does have a package, yet the other thread gets null, and the next check shows
    // that its call left nothing held either.
    EXPECT_FALSE(findElsewhere());
    EXPECT_FALSE(M::getSharedInstance().getPackage());
    const std::shared_ptr<vrxadPackage> lpHeld = M::findPackage();
    ASSERT_TRUE(lpHeld);
    // Once the main thread has found a package, another thread is given that same object.
    EXPECT_EQ(findElsewhere(), lpHeld);
}
