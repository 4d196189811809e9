// The bundle's defaults file: it fills only the keys the store lacks, posts a change for every
// member that has a value, can be merged again without harm, and changes nothing when it is
// missing or no JSON object. The defaults file the build made holds the library's first values.

#include "SettingsFixture.h"

#include "vrxSettingKeys.h"

#include <string>

namespace {

TEST_F(SettingsTest, DefaultsFillOnlyMissingKeys) {
    ASSERT_TRUE(orvtest::writeFile(_sandbox._bundle.file(vrxsettings::kDefaultsFileName),
                                   R"({"ads_deactivated": 0, "updater_active": 1, "gone": null,
                                       "allowed_ad_types": ["vrx"], "bad": [1, null]})"));
    ASSERT_TRUE(vrxsettings::set("updater_active", 0));
    ASSERT_TRUE(vrxsettings::set("allowed_ad_types", {"apple"}));
    takeNotices();

    for (int nRound = 0; nRound < 2; nRound++) {
        SCOPED_TRACE(nRound);
        ASSERT_TRUE(vrxsettings::loadDefaultFile(vrxsettings::kDefaultsFileName));
        EXPECT_EQ(vrxsettings::getAll(),
                  vrxValue({{"updater_active", 0}, {"allowed_ad_types", {"apple"}}, {"ads_deactivated", 0}}))
            << "the store's values win; a null, or a value holding one, never enters";
        const std::vector<vrxValue> expected = {
            {{"key", "ads_deactivated"}, {"value", 0}},
            {{"key", "updater_active"}, {"value", 0}},
            {{"key", "allowed_ad_types"}, {"value", {"apple"}}},
        };
        EXPECT_EQ(takeNotices(), expected);
    }
}

TEST_F(SettingsTest, AMissingOrForeignDefaultsFileChangesNothing) {
    ASSERT_TRUE(vrxsettings::set("version", 1));
    takeNotices();
    const std::string szPath = _sandbox._bundle.file(vrxsettings::kDefaultsFileName);
    const struct {
        const char *lpszWhat;
        const char *lpszText; // null: no file
    } cases[] = {
        {"no file", nullptr},
        {"an array", "[1, 2]"},
        {"broken JSON", R"({"version": )"},
        {"empty", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        if (c.lpszText) {
            ASSERT_TRUE(orvtest::writeFile(szPath, c.lpszText));
        }
        EXPECT_FALSE(vrxsettings::loadDefaultFile(vrxsettings::kDefaultsFileName));
        EXPECT_EQ(vrxsettings::getAll(), vrxValue({{"version", 1}}));
        EXPECT_TRUE(takeNotices().empty());
    }
    // An object followed by a NUL byte and more is no JSON text.
    const char kNul[] = "{\"fresh\": 2}\0{\"other\": 3}";
    ASSERT_TRUE(orvtest::writeFile(szPath, std::string(kNul, sizeof(kNul) - 1)));
    EXPECT_FALSE(vrxsettings::loadDefaultFile(vrxsettings::kDefaultsFileName));
    EXPECT_EQ(vrxsettings::getAll(), vrxValue({{"version", 1}}));
}

TEST_F(SettingsTest, TheBuiltDefaultsGiveTheLibrarysFirstValues) {
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    ASSERT_TRUE(vrxsettings::loadDefaultFile(vrxsettings::kDefaultsFileName));
    const struct {
        const char *lpszKey;
        vrxValue value;
    } expected[] = {
        {"ads_deactivated", 0},
        {"updater_active", 1},
        {"dashboard_active", 0},
        {"dashboard_show_after_this_many_runs", 0},
        {"dashboard_skinned", 0},
        {"vrxsplash_orientation", "landscape"},
        // No publisher's server and no affiliate host: the network parts stay idle.
        {vrxSettingKeys::kServicesEndpoint, ""},
        {vrxSettingKeys::kAffiliateClickHost, ""},
        // The id leaves the machine only once the player allows it.
        {vrxSettingKeys::kSendInstallId, 0},
    };
    for (const auto &e : expected)
        EXPECT_EQ(vrxsettings::get(e.lpszKey), e.value) << e.lpszKey;
    const std::string szKey = vrxValues::toText(vrxsettings::get(vrxSettingKeys::kAnalyticsKey));
    EXPECT_EQ(szKey.size(), 20u) << "a dummy of the key's form, 20 upper-case letters and digits";
    EXPECT_EQ(szKey.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos);
    EXPECT_TRUE(vrxsettings::get(vrxSettingKeys::kInstallId).is_null()) << "no id ships with the bundle";
}

} // namespace
