// The settings file: a damaged one is kept aside as ".bad" with its bytes and the store starts
// empty, then saves a good file again; the store saves itself when the application resigns
// active or terminates, through the notification centre the shell posts to.

#include "SaveWatch.h"
#include "SettingsFixture.h"

#include "VrxTestValues.h"
#include "vrxPlist.h"

#include <plist/plist.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

using vrxtest::writtenByLibrary;

TEST_F(SettingsTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    std::string szGood;
    ASSERT_TRUE(vrxPlist::toBinary({{"version", 3}, {"allowed_ad_types", {"vrx"}}}, szGood));
    const std::string szArray = [] {
        plist_t lpArray = plist_new_array();
        plist_array_append_item(lpArray, plist_new_uint(1));
        return writtenByLibrary(lpArray);
    }();
    const std::string szUid = [] {
        plist_t lpDict = plist_new_dict();
        plist_dict_set_item(lpDict, "version", plist_new_uid(1));
        return writtenByLibrary(lpDict);
    }();
    const struct {
        const char *lpszWhat;
        std::string szBytes;
    } cases[] = {
        {"empty", ""},
        {"cut short", szGood.substr(0, szGood.size() - 1)},
        {"the XML form", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>"},
        {"an array at the top", szArray},
        {"a keyed archive's reference", szUid},
        {"too large", szGood + std::string(vrxsettings::kMaxFileSize, '\0')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        ASSERT_TRUE(orvtest::writeFile(settingsPath(), c.szBytes));
        restart();
        EXPECT_EQ(vrxsettings::getAll(), vrxValue::object());
        EXPECT_EQ(access((settingsPath() + ".bad").c_str(), F_OK), 0);
        const std::vector<uint8_t> aside = orvtest::readFile(settingsPath() + ".bad");
        EXPECT_EQ(std::string(aside.begin(), aside.end()), c.szBytes) << "the damaged bytes are kept";

        ASSERT_TRUE(vrxsettings::set("version", 5));
        ASSERT_TRUE(vrxsettings::write());
        restart();
        EXPECT_EQ(vrxsettings::getAll(), vrxValue({{"version", 5}})) << "a good file replaces it";
    }
}

TEST_F(SettingsTest, TheStoreSavesWhenTheApplicationResignsOrTerminates) {
    ASSERT_TRUE(vrxsettings::set("version", 1));
    // A frame may follow the resign at once: its save is the save thread's, not this thread's.
    orvtest::SaveWatch saves;
    KNotificationCenter::post(K_NOTIFICATION_WILL_RESIGN_ACTIVE);
    EXPECT_EQ(saves.byThisThread(), std::vector<std::string>{}) << "the resign waited on the disk";
    vrxsettings::waitForBackgroundWrites();
    EXPECT_EQ(saves.savedElsewhere(), std::vector<std::string>{settingsPath()}) << "the save thread saved it";
    restart();
    EXPECT_EQ(vrxsettings::get("version"), 1);

    ASSERT_TRUE(vrxsettings::set("version", 2));
    KNotificationCenter::post(K_NOTIFICATION_WILL_TERMINATE);
    restart();
    EXPECT_EQ(vrxsettings::get("version"), 2);

    // A dropped store no longer listens.
    ASSERT_TRUE(vrxsettings::set("version", 3));
    vrxsettings::resetSharedInstance();
    EXPECT_EQ(KNotificationCenter::getObserverCount(K_NOTIFICATION_WILL_RESIGN_ACTIVE), 0);
    EXPECT_EQ(KNotificationCenter::getObserverCount(K_NOTIFICATION_WILL_TERMINATE), 0);
}

TEST_F(SettingsTest, WithoutAUserStateFolderTheStoreLivesInMemory) {
    orvtest::TempDir blocked;
    ASSERT_TRUE(orvtest::writeFile(blocked.file("Quillmoor Games"), "a file where the folder goes"));
    orvtest::setEnv("XDG_DATA_HOME", blocked.path());
    restart();
    EXPECT_TRUE(vrxsettings::set("version", 1));
    EXPECT_EQ(vrxsettings::get("version"), 1);
    EXPECT_FALSE(vrxsettings::write());
    EXPECT_EQ(vrxsettings::getSharedInstance().getPath(), "");
}

} // namespace
