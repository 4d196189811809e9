// The install id: random, made once and kept across processes (saved at once, off the caller's
// thread), replaced when what is stored is no id, and handed out for sending only once the player
// allowed it.

#include "SaveWatch.h"
#include "SettingsFixture.h"

#include "vrxInstallId.h"
#include "vrxSettingKeys.h"

#include <string>

namespace {

bool isId(const std::string &szId) {
    return szId.size() == vrxInstallId::kLength && szId.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(SettingsTest, TheInstallIdIsMadeOnceAndKept) {
    // Its first caller may be drawing a frame: the save is the save thread's, this thread writes
    // nothing.
    orvtest::SaveWatch saves;
    const std::string szId = vrxInstallId::get();
    EXPECT_EQ(saves.byThisThread(), std::vector<std::string>{}) << "the caller waited on the disk";
    vrxsettings::waitForBackgroundWrites();
    EXPECT_EQ(saves.savedElsewhere(), std::vector<std::string>{settingsPath()}) << "the save thread saved it";
    EXPECT_TRUE(isId(szId)) << szId;
    EXPECT_EQ(vrxInstallId::get(), szId);
    restart(); // no write() in between: the id was saved when it was made
    EXPECT_EQ(vrxInstallId::get(), szId);

    // Another installation has another id.
    orvtest::TempDir otherState;
    orvtest::setEnv("XDG_DATA_HOME", otherState.path());
    restart();
    const std::string szOther = vrxInstallId::get();
    EXPECT_TRUE(isId(szOther));
    EXPECT_NE(szOther, szId);
}

TEST_F(SettingsTest, AStoredValueThatIsNoIdIsReplaced) {
    for (const vrxValue &stored : {vrxValue(12), vrxValue("0123"), vrxValue(std::string(40, 'G')),
                                   vrxValue(std::string(40, 'A'))}) {
        SCOPED_TRACE(stored.dump());
        ASSERT_TRUE(vrxsettings::set(vrxSettingKeys::kInstallId, stored));
        const std::string szId = vrxInstallId::get();
        EXPECT_TRUE(isId(szId));
        EXPECT_EQ(vrxsettings::get(vrxSettingKeys::kInstallId), szId);
    }
}

TEST_F(SettingsTest, TheIdIsHandedOutForSendingOnlyWhenAllowed) {
    EXPECT_FALSE(vrxInstallId::isSendingAllowed()) << "off until the player turns it on";
    EXPECT_EQ(vrxInstallId::getIfAllowed(), "");
    ASSERT_TRUE(vrxsettings::set(vrxSettingKeys::kSendInstallId, 0));
    EXPECT_EQ(vrxInstallId::getIfAllowed(), "");
    ASSERT_TRUE(vrxsettings::set(vrxSettingKeys::kSendInstallId, 1));
    EXPECT_TRUE(vrxInstallId::isSendingAllowed());
    EXPECT_EQ(vrxInstallId::getIfAllowed(), vrxInstallId::get());
    EXPECT_TRUE(isId(vrxInstallId::getIfAllowed()));
}

} // namespace
