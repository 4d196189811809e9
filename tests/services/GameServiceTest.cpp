// The game service: with none installed every call is a quiet no-op; with the local service,
// answers arrive as KEvent 108 on the main thread inside a run-loop pass, with the downloaded
// list already in place, and progress survives in the state folder.

#include "KEvent.h"
#include "KGameServiceLocal.h"
#include "KRunLoop.h"
#include "KSysiPhone.h"
#include "KSysiPhoneInternal.h"
#include "SoundTestKit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

struct Delivered {
    int32_t nKind;
    int32_t nCount;
    bool bOnMainThread;
    int32_t nPassDepth;
    std::string firstId; // what the game would read while handling the event
};

std::vector<Delivered> g_events;

void recordEvent(KEvent *lpEvent) {
    ASSERT_EQ(lpEvent->nType, K_EVENT_GAME_CENTER);
    const char *lpszFirst = KSysiPhone::gameCenterGetDownloadedAchievementId(0);
    g_events.push_back({lpEvent->nGameCenterKind, lpEvent->nGameCenterCount, KRunLoop::isMainThread(),
                        KRunLoop::getPassDepth(), lpszFirst ? lpszFirst : ""});
}

class GameService : public testing::Test {
protected:
    void SetUp() override {
        KRunLoop::reset();
        KRunLoop::claimMainThread();
        KSysiPhoneInternal::setEventTarget(recordEvent);
        g_events.clear();
    }
    void TearDown() override {
        KSysiPhone::setGameService(nullptr);
        KSysiPhoneInternal::setEventTarget(nullptr);
        KRunLoop::reset();
    }
    static void pump() {
        while (KRunLoop::runPass()) {
        }
    }
    std::string writeDescriptions(const std::string &text) {
        std::string path = _folder.file("descriptions.txt");
        EXPECT_TRUE(orvtest::writeFile(path, text));
        return path;
    }

    orvtest::TempDir _folder;
};

TEST_F(GameService, WithoutAServiceEverythingIsQuiet) {
    soundtest::LogCapture log;
    EXPECT_FALSE(KSysiPhone::isGameCenterAvailable());
    KSysiPhone::gameCenterAuthenticatePlayer();
    KSysiPhone::gameCenterUploadScore("OrvaluneHDScore", 1000);
    KSysiPhone::gameCenterUploadAchievement("OrvaluneHDFull_achievement_01", 100.0);
    KSysiPhone::gameCenterDownloadAchievements();
    KSysiPhone::gameCenterDownloadAchievementsDescr();
    KSysiPhone::gameCenterShowLeaderboard("", true);
    KSysiPhone::gameCenterShowAchievements();
    pump();
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(log.count("iPhone: game service unavailable"), 1);
    EXPECT_EQ(KSysiPhone::gameCenterGetDownloadedAchievementId(0), nullptr);
    EXPECT_EQ(KSysiPhone::gameCenterGetDownloadedAchievementCompletion(-1), -1.0);
    EXPECT_EQ(KSysiPhone::gameCenterGetDownloadedAchievementsDescr(0), nullptr);
}

TEST_F(GameService, SignInAnswersInsideTheNextPass) {
    KGameServiceLocal service(_folder.path().c_str(), nullptr);
    KSysiPhone::setGameService(&service);
    ASSERT_TRUE(KSysiPhone::isGameCenterAvailable());
    service.setSignInResult(false);
    KSysiPhone::gameCenterAuthenticatePlayer();
    EXPECT_TRUE(g_events.empty()); // never inside the call
    pump();
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].nKind, 2);

    service.setSignInResult(true);
    KSysiPhone::gameCenterAuthenticatePlayer();
    pump();
    ASSERT_EQ(g_events.size(), 2u);
    EXPECT_EQ(g_events[1].nKind, 1);
    EXPECT_TRUE(g_events[1].bOnMainThread);
    EXPECT_GT(g_events[1].nPassDepth, 0);
}

TEST_F(GameService, SignedOutUploadsAndDownloadsDoNothing) {
    KGameServiceLocal service(_folder.path().c_str(), nullptr);
    KSysiPhone::setGameService(&service);
    KSysiPhone::gameCenterUploadScore("OrvaluneHDScore", 500);
    KSysiPhone::gameCenterDownloadAchievements();
    pump();
    EXPECT_TRUE(g_events.empty());
    EXPECT_EQ(service.getBestScore("OrvaluneHDScore"), 0);
}

TEST_F(GameService, DownloadsComeFromTheRecordAndReachTheMainThread) {
    {
        KGameServiceLocal service(_folder.path().c_str(), nullptr);
        KSysiPhone::setGameService(&service);
        service.authenticate();
        KSysiPhone::gameCenterUploadScore("OrvaluneHDScore", 1200);
        KSysiPhone::gameCenterUploadScore("OrvaluneHDScore", 900); // lower: the best stays
        KSysiPhone::gameCenterUploadAchievement("OrvaluneHDFull_achievement_01", 50.0);
        KSysiPhone::gameCenterUploadAchievement("OrvaluneHDFull_achievement_02", 250.0);
        KSysiPhone::gameCenterUploadAchievement("bad\tname", 10.0);
    }
    // A new service reads what the old one stored, and answers a download asked from another thread.
    KGameServiceLocal service(_folder.path().c_str(), nullptr);
    KSysiPhone::setGameService(&service);
    service.authenticate();
    EXPECT_EQ(service.getBestScore("OrvaluneHDScore"), 1200);
    std::thread([] { KSysiPhone::gameCenterDownloadAchievements(); }).join();
    EXPECT_EQ(KSysiPhone::gameCenterGetDownloadedAchievementId(0), nullptr); // not before the pass
    pump();
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].nKind, 3);
    EXPECT_EQ(g_events[0].nCount, 2);
    EXPECT_TRUE(g_events[0].bOnMainThread);
    EXPECT_EQ(g_events[0].firstId, "OrvaluneHDFull_achievement_01");
    EXPECT_EQ(KSysiPhone::gameCenterGetDownloadedAchievementCompletion(0), 50.0);
    EXPECT_EQ(KSysiPhone::gameCenterGetDownloadedAchievementCompletion(1), 100.0);
    EXPECT_EQ(KSysiPhone::gameCenterGetDownloadedAchievementCompletion(2), -1.0);
}

TEST_F(GameService, DescriptionsAreCutToWholeCharacters) {
    std::string title(300, 'T');
    std::string utf8Title = std::string(254, 'a') + "\xC3\xA9" + "tail"; // 'é' straddles byte 255
    std::string path = writeDescriptions("OrvaluneHDFull_achievement_01\t" + title + "\tlocked\tdone\n" +
                                         "broken line\n" + "OrvaluneHDFull_achievement_02\t" + utf8Title +
                                         "\tlocked\tdone\n");
    KGameServiceLocal service(_folder.path().c_str(), path.c_str());
    KSysiPhone::setGameService(&service);
    service.authenticate();
    KSysiPhone::gameCenterDownloadAchievementsDescr();
    pump();
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].nKind, 4);
    EXPECT_EQ(g_events[0].nCount, 2);
    KSysiPhoneAchievementDescr *lpDescr = KSysiPhone::gameCenterGetDownloadedAchievementsDescr(0);
    ASSERT_NE(lpDescr, nullptr);
    EXPECT_EQ(std::string(lpDescr->szTitle), title.substr(0, 255));
    EXPECT_STREQ(lpDescr->szAchievedDescription, "done");
    lpDescr = KSysiPhone::gameCenterGetDownloadedAchievementsDescr(1);
    ASSERT_NE(lpDescr, nullptr);
    EXPECT_EQ(std::string(lpDescr->szTitle), std::string(254, 'a'));
    EXPECT_EQ(KSysiPhone::gameCenterGetDownloadedAchievementsDescr(2), nullptr);
}

TEST_F(GameService, AFailedDownloadAnswersWithACountOfZero) {
    KGameServiceLocal service(_folder.path().c_str(), _folder.file("missing.txt").c_str());
    KSysiPhone::setGameService(&service);
    service.authenticate();
    KSysiPhone::gameCenterDownloadAchievementsDescr();
    pump();
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].nKind, 4);
    EXPECT_EQ(g_events[0].nCount, 0);
}

TEST_F(GameService, AHostileRecordLosesOnlyItsBadLines) {
    ASSERT_TRUE(orvtest::writeFile(_folder.file("gameservice.txt"),
                                   "score\tOrvaluneHDScore\t77\n"
                                   "score\tOrvaluneHDScore\t99999999999999999999999\n"
                                   "achievement\tOrvaluneHDFull_achievement_03\tnan\n"
                                   "achievement\tOrvaluneHDFull_achievement_04\t-3\n"
                                   "achievement\tOrvaluneHDFull_achievement_05\t12.5\n"
                                   "garbage\n"));
    KGameServiceLocal service(_folder.path().c_str(), nullptr);
    EXPECT_EQ(service.getBestScore("OrvaluneHDScore"), 77);
    std::vector<KGameServiceAchievement> achievements;
    ASSERT_TRUE(service.loadAchievements(achievements));
    ASSERT_EQ(achievements.size(), 1u);
    EXPECT_EQ(achievements[0].szIdentifier, "OrvaluneHDFull_achievement_05");
    EXPECT_EQ(achievements[0].fPercentComplete, 12.5);
}

} // namespace
