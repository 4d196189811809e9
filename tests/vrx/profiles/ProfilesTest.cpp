// The profile manager on a fresh installation: profiles made from the bundle's default profile
// get the numbers 1, 2, ...; their documents, list and summaries come back after a restart; the
// current profile is only one of the list; deleting takes the file, the number and the summary
// and touches nothing for a number not listed; no number is recorded without its file.

#include "SettingsFixture.h"

#include "MD5File.h"
#include "vrxFile.h"
#include "vrxJson.h"
#include "vrxProfileManager.h"

#include <dirent.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace {

class ProfilesTest : public SettingsTest {
protected:
    // The game folder is set after the base set-up and points at the built bundle, so new profiles
    // start from its real default profile. A test that needs another default sets the folder again
    // itself.
    void SetUp() override {
        SettingsTest::SetUp();
        KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    }

    /** The bundle's default profile as the build made it. */
    static vrxValue builtDefault() {
        // EXPECT is used because ASSERT cannot return from a function that gives back a value. The
        // caller therefore checks that it got an object with members before relying on it.
        vrxValue profile;
        EXPECT_TRUE(vrxJson::parseFile(ORV_BUNDLE_DIR "/default_userprofile.json", profile));
        return profile;
    }

    /** Every file of the Documents folder but the settings' own, with its bytes. */
    static std::map<std::string, std::string> documents() {
        // Names and bytes in a map make two snapshots comparable with ==, whatever order the
        // folder is read in. A folder that cannot be opened counts as empty.
        std::map<std::string, std::string> files;
        const std::string szFolder = vrxDevice::documentsFolder();
        DIR *lpDir = opendir(szFolder.c_str());
        if (!lpDir)
            return files;
        while (const dirent *lpEntry = readdir(lpDir)) {
            const std::string szName = lpEntry->d_name;
            // The settings file is left out because it may change when profiles are only listed or
            // summarised; what remains is the profiles' own files.
            if (szName == "." || szName == ".." || szName == vrxsettings::kSettingsFileName)
                continue;
            const std::vector<uint8_t> bytes = orvtest::readFile(szFolder + "/" + szName);
            files[szName] = std::string(bytes.begin(), bytes.end());
        }
        closedir(lpDir);
        return files;
    }
};

TEST_F(ProfilesTest, ProfilesMadeFromTheDefaultComeBackAfterARestart) {
    const vrxValue defaultProfile = builtDefault();
    ASSERT_TRUE(defaultProfile.is_object());
    ASSERT_FALSE(defaultProfile.empty());

    EXPECT_EQ(vrxProfileManager::createNewProfile(), 1);
    EXPECT_EQ(vrxProfileManager::createNewProfile(), 2);
    // 0 stands for no current profile, which is why profile numbers start at 1.
    EXPECT_EQ(vrxProfileManager::getCurrentProfileKey(), 0) << "a new profile is not made current";
    EXPECT_EQ(vrxProfileManager::getProfileData(1), defaultProfile);

    const vrxValue profile = {{"name", "Ada"}, {"levels_completed", 12}, {"scores", {1200, 0, 45.5}}};
    EXPECT_TRUE(vrxProfileManager::setProfileData(profile, 2));
    // This must come before the current profile's summary is set: that call has no number of its
    // own and files the summary under the current one, here 2.
    EXPECT_TRUE(vrxProfileManager::setCurrentProfileKey(2));
    vrxProfileManager::setCurrentProfileSummaryData({{"name", "Ada"}});
    vrxProfileManager::setProfileSummaryData({{"name", ""}}, 1);
    vrxsettings::write();

    restart();
    EXPECT_EQ(vrxProfileManager::getProfileKeys(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(vrxProfileManager::getCurrentProfileKey(), 2);
    EXPECT_EQ(vrxProfileManager::getCurrentProfileData(), profile);
    EXPECT_EQ(vrxProfileManager::getProfileData(1), defaultProfile);
    EXPECT_EQ(vrxProfileManager::getCurrentProfileSummaryData(), vrxValue({{"name", "Ada"}}));
    // All summaries sit in one settings object whose member names are the profile numbers written
    // as text.
    EXPECT_EQ(vrxsettings::get(vrxProfileManager::kProfileSummaryDataKey),
              vrxValue({{"2", {{"name", "Ada"}}}, {"1", {{"name", ""}}}}));
    EXPECT_EQ(vrxProfileManager::createNewProfile(), 3) << "numbers go on after a restart";
    const std::map<std::string, std::string> files = documents();
    // Each profile is sampled by a different one of its three files: the first copy, the second
    // copy and the digests.
    for (const char *lpszName : {"profile_1.json.a", "profile_2.json.b", "profile_3.json.md5"})
        EXPECT_EQ(files.count(lpszName), 1u) << lpszName;
}

TEST_F(ProfilesTest, TheCurrentProfileIsOneOfTheList) {
    ASSERT_EQ(vrxProfileManager::createNewProfile(), 1);
    // Only profile 1 exists, so 2 is refused for not being listed. 0 is refused too: it is what is
    // read when none is current, not a number to choose.
    EXPECT_FALSE(vrxProfileManager::setCurrentProfileKey(2));
    EXPECT_FALSE(vrxProfileManager::setCurrentProfileKey(0));
    EXPECT_EQ(vrxProfileManager::getCurrentProfileKey(), 0);
    EXPECT_TRUE(vrxProfileManager::validProfile(1));
    EXPECT_TRUE(vrxProfileManager::setCurrentProfileKey(1));
    EXPECT_EQ(vrxProfileManager::getCurrentProfileKey(), 1);

    // Members compared as integers; those that are no profile number are left out (the last
    // one would be 1 cut to 32 bits).
    ASSERT_TRUE(vrxsettings::set(vrxProfileManager::kProfileKeysKey, {"2", 3.0, -4, 5, 4294967297LL}));
    // "2" is text and -4 is negative, so both are dropped, while the real 3.0 counts as 3.
    // 4294967297 is 2^32 + 1, which must not turn into profile 1.
    EXPECT_EQ(vrxProfileManager::getProfileKeys(), (std::vector<int32_t>{3, 5}));
    for (int32_t nKey : {1, 2, -4})
        EXPECT_FALSE(vrxProfileManager::validProfile(nKey)) << nKey;
    EXPECT_TRUE(vrxProfileManager::validProfile(3));
    EXPECT_FALSE(vrxProfileManager::setCurrentProfileKey(2));
    // A refused change keeps the earlier choice. The stored number is given back even though 1 is
    // no longer in the list, so a caller that needs a listed profile has to ask validProfile.
    EXPECT_EQ(vrxProfileManager::getCurrentProfileKey(), 1);
}

TEST_F(ProfilesTest, DeletingTakesTheFileTheNumberAndTheSummary) {
    ASSERT_EQ(vrxProfileManager::createNewProfile(), 1);
    ASSERT_EQ(vrxProfileManager::createNewProfile(), 2);
    vrxProfileManager::setProfileSummaryData({{"name", "one"}}, 1);
    vrxProfileManager::setProfileSummaryData({{"name", "two"}}, 2);

    // Taken after both profiles and summaries exist, so the comparison below would show a file
    // removed, added or rewritten by the deletion of 7.
    const std::map<std::string, std::string> before = documents();
    vrxProfileManager::deleteProfile(7);
    EXPECT_EQ(documents(), before) << "a number not listed changes no file";
    EXPECT_EQ(vrxProfileManager::getProfileKeys(), (std::vector<int32_t>{1, 2}));

    vrxProfileManager::deleteProfile(1);
    // Reading after a restart shows that the deletion was stored and not just made in memory.
    restart();
    EXPECT_EQ(vrxProfileManager::getProfileKeys(), (std::vector<int32_t>{2}));
    EXPECT_TRUE(vrxProfileManager::getProfileData(1).is_null());
    EXPECT_TRUE(vrxProfileManager::getProfileSummaryData(1).is_null());
    EXPECT_EQ(vrxProfileManager::getProfileSummaryData(2), vrxValue({{"name", "two"}}));
    std::map<std::string, std::string> left = documents();
    // Three files are the two copies and the digests of profile 2, so nothing of profile 1 is
    // left, not even a copy set aside.
    EXPECT_EQ(left.size(), 3u);
    EXPECT_EQ(left.count("profile_2.json.a"), 1u);
    // The list holds only 2, yet the new number is neither 1 nor worked out from the list: it
    // comes from the stored next number, which deletion does not turn back.
    EXPECT_EQ(vrxProfileManager::createNewProfile(), 3) << "numbers are never reused";
}

TEST_F(ProfilesTest, ADamagedProfileReadsFromItsOtherCopyOrNotAtAll) {
    ASSERT_EQ(vrxProfileManager::createNewProfile(), 1);
    const vrxValue profile = {{"name", "Bo"}};
    ASSERT_TRUE(vrxProfileManager::setProfileData(profile, 1));
    const std::string szPath = vrxProfileManager::profilePath(1);
    // The replacement is valid JSON on purpose: only the digest can refuse it, so reading "Bo"
    // below proves that the second copy was used.
    ASSERT_TRUE(orvtest::writeFile(szPath + ".a", R"({"name": "Bob"})"));
    EXPECT_EQ(vrxProfileManager::getProfileData(1), profile);
    ASSERT_TRUE(orvtest::writeFile(szPath + ".b", R"({"name": "Bob"})"));
    EXPECT_TRUE(vrxProfileManager::getProfileData(1).is_null());
    EXPECT_EQ(vrxProfileManager::getProfileKeys(), (std::vector<int32_t>{1})) << "the profile stays listed";

    // A guarded file that checks out but holds no JSON: none, said in the log.
    ASSERT_TRUE(MD5File::writeToFile(szPath, "{\"name\": "));
    // The broken text went through the guarded writer, so its digests match and it is the JSON
    // parser that turns it down.
    EXPECT_TRUE(vrxProfileManager::getProfileData(1).is_null());
    // Nor one whose JSON goes on after a NUL byte.
    const char kNul[] = "{\"name\": \"Bo\"}\0{\"name\": \"Eve\"}";
    // The size less one drops the literal's closing zero but keeps the inner one. A parser that
    // stopped at that zero would see a complete object and accept it.
    ASSERT_TRUE(MD5File::writeToFile(szPath, std::string(kNul, sizeof(kNul) - 1)));
    EXPECT_TRUE(vrxProfileManager::getProfileData(1).is_null());
}

TEST_F(ProfilesTest, NoNumberIsRecordedWithoutItsFile) {
    const struct {
        const char *lpszWhat;
        const char *lpszDefault; // the bundle's default profile; null: none
        // The first three cases leave this unset and fail by their default profile. The last three
        // have a usable default, so only the number can be the reason.
        vrxValue next;           // "nextprofileid"; null: not set
    } cases[] = {
        {"no default profile", nullptr, vrxValue()},
        {"a default profile that is no JSON", "{\"name\": ", vrxValue()},
        {"a default profile that is no object", "[1, 2]", vrxValue()},
        {"the next number 0", "{}", 0},
        {"the next number negative", "{}", -3},
        {"the next number past the largest", "{}", 2147483647},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        restart();
        // The sandbox's bundle folder is used here so that the default profile can be removed or
        // replaced without touching the built bundle.
        KMiscTools::setGameFolder(_sandbox._bundle.path().c_str());
        // The result is not checked because the file may not be there, as after the case without a
        // default.
        unlink(_sandbox._bundle.file(vrxProfileManager::kDefaultProfileFileName).c_str());
        if (c.lpszDefault) {
            ASSERT_TRUE(orvtest::writeFile(_sandbox._bundle.file(vrxProfileManager::kDefaultProfileFileName), c.lpszDefault));
        }
        if (c.next.is_null()) {
            vrxsettings::remove(vrxProfileManager::kNextProfileIdKey);
        } else {
            ASSERT_TRUE(vrxsettings::set(vrxProfileManager::kNextProfileIdKey, c.next));
        }
        // Read back from the settings, so that the check below covers an unset number as well: it
        // must still be unset after the failed attempt.
        const vrxValue nextBefore = vrxsettings::get(vrxProfileManager::kNextProfileIdKey);

        // 0 reports the failure. For 2147483647 that is because the number to record next,
        // 2147483648, would not fit in an int32_t.
        EXPECT_EQ(vrxProfileManager::createNewProfile(), 0);
        EXPECT_TRUE(vrxProfileManager::getProfileKeys().empty());
        EXPECT_EQ(vrxsettings::get(vrxProfileManager::kNextProfileIdKey), nextBefore);
        // A failed attempt must leave neither a copy nor a digest file behind.
        EXPECT_TRUE(documents().empty());
    }
    // With a default profile, the same store makes profile 1.
    ASSERT_TRUE(orvtest::writeFile(_sandbox._bundle.file(vrxProfileManager::kDefaultProfileFileName), "{}"));
    // The last case left 2147483647 stored, which would make this attempt fail too. With the
    // number unset, counting starts at 1.
    vrxsettings::remove(vrxProfileManager::kNextProfileIdKey);
    EXPECT_EQ(vrxProfileManager::createNewProfile(), 1);
    // An empty object is a valid default profile: it has to be an object but needs no members.
    EXPECT_EQ(vrxProfileManager::getProfileData(1), vrxValue::object());
}

} // namespace
