// The store's own behaviour: what is set comes back after a write in a fresh store, in its key
// order; values go in and out as copies; removal and the change notice; the values that are
// refused (a null above all, which used to stop every later save) keep the key as it was.

#include "SettingsFixture.h"

#include "KPlistShape.h"
#include "VrxTestValues.h"
#include "vrxPlist.h"

#include <string>

namespace {

using vrxtest::nested;

// One value of each kind the store takes. The keys are deliberately out of alphabetical order, at
// the top and inside "profilesummarydata" ("2" before "1"), so that a store which sorted them
// would fail the text comparison below.
const vrxValue kKinds = {
    {"version", 3},
    {"package_check_shutdown", 7.25e8},
    {"kvrxRatingRatedCurrentVersion", true},
    {"dashboard_display_type", "free"},
    {"allowed_ad_types", {"vrx", "vrx"}},
    {"profilesummarydata", {{"2", {{"name", "B"}}}, {"1", {{"name", "A"}}}}},
    {"digest", vrxValue::binary({0, 255, 7})},
    {"negative", -42},
};

TEST_F(SettingsTest, SetWriteAndReloadInAFreshStore) {
    EXPECT_EQ(vrxsettings::getAll(), vrxValue::object()) << "a fresh installation starts empty";
    for (const auto &item : kKinds.items())
        EXPECT_TRUE(vrxsettings::set(item.key(), item.value())) << item.key();
    // A file that does not exist reads as no bytes, so this holds whether it is absent or empty.
    EXPECT_FALSE(orvtest::readFile(settingsPath()).size()) << "set does not save";
    ASSERT_TRUE(vrxsettings::write());

    // Drops the store in memory, so what is read next can only come from the file.
    restart();
    for (const auto &item : kKinds.items())
        EXPECT_EQ(vrxsettings::get(item.key()), item.value()) << item.key();
    // The same text: the keys of the store and of its objects kept their order.
    EXPECT_EQ(vrxsettings::getAll().dump(), kKinds.dump());
    EXPECT_EQ(vrxsettings::getSharedInstance().getPath(), settingsPath());
}

TEST_F(SettingsTest, ValuesGoInAndComeOutAsCopies) {
    vrxValue types = {"vrx"};
    ASSERT_TRUE(vrxsettings::set("allowed_ad_types", types));
    types.push_back("apple");
    EXPECT_EQ(vrxsettings::get("allowed_ad_types"), vrxValue({"vrx"})) << "the caller's value is not the store's";

    // The key exists, so the default passed here is not used.
    vrxValue read = vrxsettings::get("allowed_ad_types", vrxValue::array());
    read.push_back("other");
    EXPECT_EQ(vrxsettings::get("allowed_ad_types"), vrxValue({"vrx"})) << "a read value is a copy";

    EXPECT_EQ(vrxsettings::get("absent", "the default"), "the default");
    EXPECT_TRUE(vrxsettings::get("absent").is_null());
}

// Notices wait in the run loop until takeNotices runs its passes, so three changes made in a row
// arrive together, in the order they were made.
TEST_F(SettingsTest, ChangesAndRemovalsPostTheirNoticeInALaterPass) {
    ASSERT_TRUE(vrxsettings::set("version", 2));
    EXPECT_TRUE(_notices.empty()) << "never before set returns";
    vrxsettings::remove("version");
    vrxsettings::remove("never set");
    EXPECT_TRUE(vrxsettings::get("version").is_null());
    // A removal is told from a change by its missing "value", and is announced even for a key that
    // was never there. The first notice still carries 2, although the key is gone by the time it
    // is delivered.
    const std::vector<vrxValue> expected = {
        {{"key", "version"}, {"value", 2}},
        {{"key", "version"}},
        {{"key", "never set"}},
    };
    EXPECT_EQ(takeNotices(), expected);

    // A removal is saved as any change is.
    ASSERT_TRUE(vrxsettings::set("a", 1));
    // Both keys reach the file before one is removed. If a removal did not count as a change to
    // save, "a" would come back after the restart.
    ASSERT_TRUE(vrxsettings::set("b", 2));
    ASSERT_TRUE(vrxsettings::write());
    vrxsettings::remove("a");
    ASSERT_TRUE(vrxsettings::write());
    restart();
    EXPECT_EQ(vrxsettings::getAll(), vrxValue({{"b", 2}}));
}

TEST_F(SettingsTest, RefusedValuesLeaveTheKeyAsItWasAndTheStoreSaveable) {
    // Half the allowed number of values: accepted once, but the same array under a second key is
    // refused below, since the bound applies to the store as a whole and not to each value.
    vrxValue wide = vrxValue::array();
    for (int i = 0; i < KPlistShape::kMaxValues / 2; i++)
        wide.push_back(i);
    ASSERT_TRUE(vrxsettings::set("wide", wide));
    // Apart from "wide" the store is empty here, so a refused key must stay absent. The integer
    // 2^63 is one more than a signed 64-bit integer holds, and the string's length of 5 is given
    // explicitly because the text would otherwise end at its zero.
    const struct {
        const char *lpszWhat;
        std::string szKey;
        vrxValue value;
    } cases[] = {
        {"null", "version", nullptr},
        {"null inside a server's answer", "allowed_ad_types", {"vrx", nullptr}},
        {"null deep in an object", "profilesummarydata", {{"1", {{"name", nullptr}}}}},
        {"integer above the signed range", "version", uint64_t(1) << 63},
        {"string holding a zero", "dashboard_display_type", std::string("fr\0ee", 5)},
        {"nested deeper than the file's reader takes", "version", nested(KPlistShape::kMaxDepth)},
        {"more values than the file's reader takes", "other", wide},
        {"a text that would make the file larger than its reader takes", "other",
         std::string(vrxsettings::kMaxFileSize, 'x')},
        {"key that is no UTF-8", "\xFF", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        // A copy of the whole store, so that a refusal which disturbed some other key would show
        // as well.
        const vrxValue before = vrxsettings::getAll();
        EXPECT_FALSE(vrxsettings::set(c.szKey, c.value));
        EXPECT_EQ(vrxsettings::getAll(), before);
    }
    EXPECT_EQ(takeNotices().size(), 1u) << "only the accepted value was announced";
    // The old array must not be counted against the value that takes its place.
    EXPECT_TRUE(vrxsettings::set("wide", 1)) << "the large value may be replaced";

    // The same key was refused three times above, which must not keep it from taking a good value
    // now.
    ASSERT_TRUE(vrxsettings::set("version", 4));
    ASSERT_TRUE(vrxsettings::write()) << "nothing refused blocks a save";
    restart();
    EXPECT_EQ(vrxsettings::get("version"), 4);
}

} // namespace
