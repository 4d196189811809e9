// The game service's achievements over the local service in a folder of the test's own, seen
// through a recording wrapper: earned once, reported once with one banner, kept for the next
// sign-in when the service is not ready, and synchronised at sign-in.

#include "InterfaceFixture.h"

#include "GGCNotification.h"
#include "KGameServiceLocal.h"
#include "KRunLoop.h"
#include "KSysiPhone.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace leveltest {
namespace {

/** The local service, with every achievement report recorded. */
class RecordingService : public KGameServiceBackend {
public:
    explicit RecordingService(const std::string &szFolder) : _local(szFolder.c_str(), nullptr) {
        _local.setSignInResult(true);
    }
    bool authenticate() override { return _local.authenticate(); }
    bool isAuthenticated() override { return _local.isAuthenticated(); }
    void reportScore(const char *lpszCategory, int64_t nScore) override { _local.reportScore(lpszCategory, nScore); }
    void reportAchievement(const char *lpszIdentifier, double fPercent) override {
        _reports.emplace_back(lpszIdentifier, fPercent);
        _local.reportAchievement(lpszIdentifier, fPercent);
    }
    bool loadAchievements(std::vector<KGameServiceAchievement> &list) override { return _local.loadAchievements(list); }
    bool loadDescriptions(std::vector<KGameServiceDescription> &list) override {
        list = _descriptions;
        return true;
    }
    void showLeaderboard(const char *, bool) override {}
    void showAchievements() override {}

    KGameServiceLocal _local;
    std::vector<std::pair<std::string, double>> _reports;
    std::vector<KGameServiceDescription> _descriptions;
};

class AchievementsTest : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        KRunLoop::reset();
        KRunLoop::claimMainThread();
        _service = std::make_unique<RecordingService>(_folder.path());
        KSysiPhone::setGameService(_service.get());
        GGame::_bGameCenterReady = false;
        GGCNotification::reset();
    }
    void TearDown() override {
        KSysiPhone::setGameService(&KGameServiceLocal::getDefault());
        GGame::_bGameCenterReady = false;
        GGCNotification::reset();
        KRunLoop::reset();
        InterfaceFixture::TearDown();
    }
    /** Signs in and runs what the game does when the service answers: the achievements are
     *  downloaded, handed to the level, and the service is ready. */
    void signIn() {
        KSysiPhone::gameCenterAuthenticatePlayer();
        std::vector<KGameServiceAchievement> list;
        _service->_local.loadAchievements(list);
        KSysiPhone::gameCenterDownloadAchievements();
        while (KRunLoop::runPass()) {
        }
        _level->updateGameCenterAchievements(static_cast<int32_t>(list.size()));
        GGame::_bGameCenterReady = true;
    }
    static std::string id(int i) { return GLevel::g_szGameCenterAchievementId[i]; }

    orvtest::TempDir _folder;
    std::unique_ptr<RecordingService> _service;
};

TEST_F(AchievementsTest, EarnedOnceReportedOnceWithOneBanner) {
    signIn();
    _service->_reports.clear();
    snprintf(GLevel::g_szGameCenterAchievementTitle[2], 128, "%s", "Special Delivery");
    _level->completeAchievement(2);
    _level->completeAchievement(2);
    _level->completeAchievement(8);
    _level->completeAchievement(-1);
    ASSERT_EQ(_service->_reports.size(), 1u);
    EXPECT_EQ(_service->_reports[0].first, id(2));
    EXPECT_EQ(_service->_reports[0].second, 100.0);
    EXPECT_EQ(GGCNotification::count(), 1);
    EXPECT_STREQ(GGCNotification::currentTitle(), "Special Delivery");
    EXPECT_EQ(_level->state().bAchievement[2], 1);
    // The banner is drawn over the frame until its time is over.
    GGCNotification::blitOverlay();
    EXPECT_FALSE(_batch.named("blitFastRectFxF").empty());
}

TEST_F(AchievementsTest, EarnedBeforeSignInIsSyncedWithoutABanner) {
    _level->completeAchievement(0);
    EXPECT_EQ(_level->state().bAchievement[0], 1);
    EXPECT_TRUE(_service->_reports.empty());
    EXPECT_EQ(GGCNotification::count(), 0);

    // At sign-in: the earned one at 100, every other one made known at 0.
    signIn();
    ASSERT_EQ(_service->_reports.size(), 8u);
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(_service->_reports[static_cast<size_t>(i)].first, id(i));
        EXPECT_EQ(_service->_reports[static_cast<size_t>(i)].second, i == 0 ? 100.0 : 0.0);
    }
    EXPECT_EQ(GGCNotification::count(), 0);

    // The next sign-in finds the service in step: nothing is sent.
    _service->_reports.clear();
    signIn();
    EXPECT_TRUE(_service->_reports.empty());
}

TEST_F(AchievementsTest, SyncSendsOnlyWhatTheServiceLacks) {
    KSysiPhone::gameCenterAuthenticatePlayer();
    _service->_local.reportAchievement(id(1).c_str(), 50);  // half done, not earned here: left alone
    _service->_local.reportAchievement(id(4).c_str(), 50);  // half done, earned here: completed
    _service->_local.reportAchievement(id(5).c_str(), 100); // complete there: nothing
    _service->_local.reportAchievement("SomeoneElse", 100); // not ours
    for (int i = 0; i < 8; i++)
        if (i != 1 && i != 4 && i != 5)
            _service->_local.reportAchievement(id(i).c_str(), 0);
    _level->state().bAchievement[4] = 1;
    _level->state().bAchievement[5] = 1;
    signIn();
    ASSERT_EQ(_service->_reports.size(), 1u);
    EXPECT_EQ(_service->_reports[0].first, id(4));
    EXPECT_EQ(_service->_reports[0].second, 100.0);
}

TEST_F(AchievementsTest, DescriptionsFillTheTitlesOfKnownIdentifiersOnly) {
    _service->_descriptions = {
        {"NotOurs", "Nope", "", "Nope"},
        {id(6), "Deep Explorer", "Reach level 34.", "You reached level 34."},
        {id(7), std::string(300, 'T'), "", std::string(300, 'D')},
    };
    KSysiPhone::gameCenterAuthenticatePlayer();
    KSysiPhone::gameCenterDownloadAchievementsDescr();
    while (KRunLoop::runPass()) {
    }
    _level->setGameCenterAchievementsDescr(3);
    EXPECT_STREQ(GLevel::g_szGameCenterAchievementTitle[6], "Deep Explorer");
    EXPECT_STREQ(GLevel::g_szGameCenterAchievementName[6], "You reached level 34.");
    EXPECT_EQ(std::string(GLevel::g_szGameCenterAchievementTitle[7]), std::string(127, 'T'));
    EXPECT_EQ(std::string(GLevel::g_szGameCenterAchievementName[7]), std::string(255, 'D'));
    EXPECT_STREQ(GLevel::g_szGameCenterAchievementName[0], "Achievement");
    EXPECT_STREQ(GLevel::g_szGameCenterAchievementTitle[0], "");
}

} // namespace
} // namespace leveltest
