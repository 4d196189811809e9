// The game service: the program's is the local one, which signs the player in and keeps the
// progress in the user state folder; with none installed every call is a quiet no-op; answers
// arrive as KEvent 108 on the main thread inside a run-loop pass, with the downloaded list
// already in place; a damaged record is set aside and the player starts empty.

#include "KEvent.h"
#include "KGameServiceLocal.h"
#include "KGameServiceRecord.h"
#include "KMiscTools.h"
#include "KRunLoop.h"
#include "KSysiPhone.h"
#include "KSysiPhoneInternal.h"
#include "SoundTestKit.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

// One answer as it looked while its event was being handled. The tests check it after the pass has
// ended, when the pass depth and the thread of the callback can no longer be asked, so everything
// is copied here at once.
struct Delivered {
    // As the tests below use it: 1 is signed in, 2 is a sign-in that was refused, 3 is the
    // achievements and 4 is their descriptions.
    int32_t nKind;
    // The length of the downloaded list; a download that failed also answers, with 0.
    int32_t nCount;
    bool bOnMainThread;
    int32_t nPassDepth;
    std::string firstId; // what the game would read while handling the event
};

// Filled by the callback and emptied in SetUp. Its size is asserted before an element is read,
// since a missing answer would otherwise be an index past the end.
std::vector<Delivered> g_gameServiceEvents;

// Installed as the event target for the whole test. A failed ASSERT leaves only this function, so
// an event of another type is not recorded and also shows up as a wrong count in the test.
void recordGameServiceEvent(KEvent *lpEvent) {
    ASSERT_EQ(lpEvent->nType, K_EVENT_GAME_CENTER);
    // Asked for inside the handler on purpose: it proves that the list is in place when the event
    // arrives. It is null while nothing has been downloaded, and a std::string must not be built
    // from null, hence the empty string below.
    const char *lpszFirst = KSysiPhone::gameCenterGetDownloadedAchievementId(0);
    g_gameServiceEvents.push_back({lpEvent->nGameCenterKind, lpEvent->nGameCenterCount, KRunLoop::isMainThread(),
                        KRunLoop::getPassDepth(), lpszFirst ? lpszFirst : ""});
}

class GameService : public testing::Test {
protected:
    void SetUp() override {
        // The program's service keeps its record below XDG_DATA_HOME: never the user's own.
        orvtest::setEnv("XDG_DATA_HOME", _folder.file("xdg"));
        KRunLoop::reset();
        // The test's own thread becomes the main thread, which is what bOnMainThread is measured
        // against.
        KRunLoop::claimMainThread();
        KSysiPhoneInternal::setEventTarget(recordGameServiceEvent);
        g_gameServiceEvents.clear();
    }
    void TearDown() override {
        // Tests install services that live on their stack, and those are destroyed before TearDown
        // runs. Putting the program's own service back keeps the next test from reaching a dead
        // object.
        KSysiPhone::setGameService(&KGameServiceLocal::getDefault());
        KSysiPhoneInternal::setEventTarget(nullptr);
        KRunLoop::reset();
    }
    // Runs passes until one reports that there is nothing more, so an answer that leads to further
    // work is handled too. The loop body is empty because the work happens in the condition.
    static void pump() {
        while (KRunLoop::runPass()) {
        }
    }
    std::string writeDescriptions(const std::string &text) {
        std::string path = _folder.file("descriptions.txt");
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(orvtest::writeFile(path, text));
        return path;
    }

    // Constructed with the fixture, so before SetUp changes the variable.
    orvtest::SavedEnv _dataHome{"XDG_DATA_HOME"};
    orvtest::TempDir _folder;
};

TEST_F(GameService, WithoutAServiceEverythingIsQuiet) {
    KSysiPhone::setGameService(nullptr);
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
    EXPECT_TRUE(g_gameServiceEvents.empty());
    // Several calls were made, but the log says so only once.
    EXPECT_EQ(log.count("iPhone: game service unavailable"), 1);
    EXPECT_EQ(KSysiPhone::gameCenterGetDownloadedAchievementId(0), nullptr);
    // -1 stands for "no such achievement", for an index below 0 here and for one past the end in a
    // later test, which leaves 0 free as a real percentage.
    EXPECT_EQ(KSysiPhone::gameCenterGetDownloadedAchievementCompletion(-1), -1.0);
    EXPECT_EQ(KSysiPhone::gameCenterGetDownloadedAchievementsDescr(0), nullptr);
    EXPECT_EQ(KSysiPhone::gameCenterGetBestScore("OrvaluneHDScore"), 0);
}

TEST_F(GameService, SignInAnswersInsideTheNextPass) {
    KGameServiceLocal service(_folder.path().c_str(), nullptr);
    KSysiPhone::setGameService(&service);
    ASSERT_TRUE(KSysiPhone::isGameCenterAvailable());
    // The same service is asked twice: refused it answers with kind 2, accepted with kind 1, one
    // event for each request.
    service.setSignInResult(false);
    KSysiPhone::gameCenterAuthenticatePlayer();
    EXPECT_TRUE(g_gameServiceEvents.empty()); // never inside the call
    pump();
    ASSERT_EQ(g_gameServiceEvents.size(), 1u);
    EXPECT_EQ(g_gameServiceEvents[0].nKind, 2);

    service.setSignInResult(true);
    KSysiPhone::gameCenterAuthenticatePlayer();
    pump();
    ASSERT_EQ(g_gameServiceEvents.size(), 2u);
    EXPECT_EQ(g_gameServiceEvents[1].nKind, 1);
    EXPECT_TRUE(g_gameServiceEvents[1].bOnMainThread);
    // A depth above 0 means that the callback ran within runPass and not straight from the
    // request.
    EXPECT_GT(g_gameServiceEvents[1].nPassDepth, 0);
}

TEST_F(GameService, SignedOutUploadsAndDownloadsDoNothing) {
    KGameServiceLocal service(_folder.path().c_str(), nullptr);
    KSysiPhone::setGameService(&service);
    KSysiPhone::gameCenterUploadScore("OrvaluneHDScore", 500);
    KSysiPhone::gameCenterDownloadAchievements();
    pump();
    EXPECT_TRUE(g_gameServiceEvents.empty());
    // Asked of the service itself, which reads its record without a sign-in, so 0 shows that the
    // 500 was not stored rather than merely hidden.
    EXPECT_EQ(service.getBestScore("OrvaluneHDScore"), 0);
}

TEST_F(GameService, DownloadsComeFromTheRecordAndReachTheMainThread) {
    {
        // The inner scope ends this service before the second one reads the folder, so whatever
        // the second finds has come from the file. The installed pointer is stale from the closing
        // brace until the next setGameService, and nothing may use it in between.
        KGameServiceLocal service(_folder.path().c_str(), nullptr);
        KSysiPhone::setGameService(&service);
        // Signing in on the service directly sends no event, which is why the download's is the
        // only one counted further down.
        service.authenticate();
        KSysiPhone::gameCenterUploadScore("OrvaluneHDScore", 1200);
        KSysiPhone::gameCenterUploadScore("OrvaluneHDScore", 900); // lower: the best stays
        KSysiPhone::gameCenterUploadAchievement("OrvaluneHDFull_achievement_01", 50.0);
        // More than 100 percent is stored as 100, as the completion read back at index 1 shows.
        KSysiPhone::gameCenterUploadAchievement("OrvaluneHDFull_achievement_02", 250.0);
        // A tab separates the fields of the record, so an identifier with one in it is not taken:
        // two achievements come back, not three.
        KSysiPhone::gameCenterUploadAchievement("bad\tname", 10.0);
    }
    // A new service reads what the old one stored, and answers a download asked from another thread.
    KGameServiceLocal service(_folder.path().c_str(), nullptr);
    KSysiPhone::setGameService(&service);
    EXPECT_EQ(KSysiPhone::gameCenterGetBestScore("OrvaluneHDScore"), 0) << "signed out";
    service.authenticate();
    EXPECT_EQ(service.getBestScore("OrvaluneHDScore"), 1200);
    EXPECT_EQ(KSysiPhone::gameCenterGetBestScore("OrvaluneHDScore"), 1200);
    EXPECT_EQ(KSysiPhone::gameCenterGetBestScore("another board"), 0);
    // The join makes sure that the request has been made before the next check, so the list is
    // missing there because no pass has run and not because the thread was late.
    std::thread([] { KSysiPhone::gameCenterDownloadAchievements(); }).join();
    EXPECT_EQ(KSysiPhone::gameCenterGetDownloadedAchievementId(0), nullptr); // not before the pass
    pump();
    ASSERT_EQ(g_gameServiceEvents.size(), 1u);
    EXPECT_EQ(g_gameServiceEvents[0].nKind, 3);
    EXPECT_EQ(g_gameServiceEvents[0].nCount, 2);
    EXPECT_TRUE(g_gameServiceEvents[0].bOnMainThread);
    EXPECT_EQ(g_gameServiceEvents[0].firstId, "OrvaluneHDFull_achievement_01");
    EXPECT_EQ(KSysiPhone::gameCenterGetDownloadedAchievementCompletion(0), 50.0);
    EXPECT_EQ(KSysiPhone::gameCenterGetDownloadedAchievementCompletion(1), 100.0);
    EXPECT_EQ(KSysiPhone::gameCenterGetDownloadedAchievementCompletion(2), -1.0);
}

TEST_F(GameService, DescriptionsAreCutToWholeCharacters) {
    std::string title(300, 'T');
    // 254 letters and then a character of two bytes, the 255th and 256th. A plain cut at 255 bytes
    // would keep half of it, so the expected title ends after 254, while the title of 300 plain
    // letters keeps 255.
    std::string utf8Title = std::string(254, 'a') + "\xC3\xA9" + "tail"; // 'é' straddles byte 255
    // The middle line has no tabs and is skipped without spoiling its neighbours, so the count is
    // 2 and the second title is found at index 1.
    std::string path = writeDescriptions("OrvaluneHDFull_achievement_01\t" + title + "\tlocked\tdone\n" +
                                         "broken line\n" + "OrvaluneHDFull_achievement_02\t" + utf8Title +
                                         "\tlocked\tdone\n");
    KGameServiceLocal service(_folder.path().c_str(), path.c_str());
    KSysiPhone::setGameService(&service);
    service.authenticate();
    KSysiPhone::gameCenterDownloadAchievementsDescr();
    pump();
    ASSERT_EQ(g_gameServiceEvents.size(), 1u);
    EXPECT_EQ(g_gameServiceEvents[0].nKind, 4);
    EXPECT_EQ(g_gameServiceEvents[0].nCount, 2);
    KSysiPhoneAchievementDescr *lpDescr = KSysiPhone::gameCenterGetDownloadedAchievementsDescr(0);
    ASSERT_NE(lpDescr, nullptr);
    EXPECT_EQ(std::string(lpDescr->szTitle), title.substr(0, 255));
    EXPECT_STREQ(lpDescr->szAchievedDescription, "done");
    lpDescr = KSysiPhone::gameCenterGetDownloadedAchievementsDescr(1);
    ASSERT_NE(lpDescr, nullptr);
    EXPECT_EQ(std::string(lpDescr->szTitle), std::string(254, 'a'));
    EXPECT_EQ(KSysiPhone::gameCenterGetDownloadedAchievementsDescr(2), nullptr);
}

TEST_F(GameService, DescriptionsComeInTheFirstDeviceLanguageThatHasThemBeforeEnglish) {
    // Local to this test, as no other test in the fixture changes LANGUAGE.
    orvtest::SavedEnv language("LANGUAGE");
    const std::string path = writeDescriptions("OrvaluneHDFull_achievement_01\tLevel Cleared\tlocked\tdone\n");
    // A translated list has the same file name as the plain one and lies in a "<language>.lproj"
    // folder beside it.
    for (const char *lpszLanguage : {"fr", "de"})
        ASSERT_TRUE(orvtest::writeFile(_folder.file(std::string(lpszLanguage) + ".lproj/descriptions.txt"),
                                       std::string("OrvaluneHDFull_achievement_01\t") + lpszLanguage +
                                           " title\tlocked\tdone\n"));
    struct Case {
        const char *lpszLanguage;
        const char *lpszTitle;
    };
    // Entries are tried from left to right. "fr_FR.UTF-8" comes down to "fr"; "pt:de" passes over
    // "pt", which has no list, and takes "de". "en:fr" and "en_GB:fr" stop at English, the plain
    // file, although a French list exists. "sv" and "../x:it" find no list and end at the plain
    // file as well.
    const Case cases[] = {
        {"fr", "fr title"},       {"fr_FR.UTF-8", "fr title"}, {"pt:de", "de title"},         {"en:fr", "Level Cleared"},
        {"en_GB:fr", "Level Cleared"}, {"sv", "Level Cleared"}, {"../x:it", "Level Cleared"},
    };
    // One service serves all the cases, so the language has to be looked up at each load and not
    // once at construction.
    KGameServiceLocal service(_folder.path().c_str(), path.c_str());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszLanguage);
        orvtest::setEnv("LANGUAGE", c.lpszLanguage);
        std::vector<KGameServiceDescription> descriptions;
        ASSERT_TRUE(service.loadDescriptions(descriptions));
        ASSERT_EQ(descriptions.size(), 1u);
        EXPECT_EQ(descriptions[0].szTitle, c.lpszTitle);
    }
}

TEST_F(GameService, AFailedDownloadAnswersWithACountOfZero) {
    // The description file does not exist. The event has to come all the same, or a game waiting
    // for its answer would wait on.
    KGameServiceLocal service(_folder.path().c_str(), _folder.file("missing.txt").c_str());
    KSysiPhone::setGameService(&service);
    service.authenticate();
    KSysiPhone::gameCenterDownloadAchievementsDescr();
    pump();
    ASSERT_EQ(g_gameServiceEvents.size(), 1u);
    EXPECT_EQ(g_gameServiceEvents[0].nKind, 4);
    EXPECT_EQ(g_gameServiceEvents[0].nCount, 0);
}

TEST_F(GameService, TheProgramsServiceKeepsTheProgressInTheUserStateFolder) {
    // The local service is there from the start; a new instance over the same folder is what
    // the next start of the program finds.
    ASSERT_TRUE(KSysiPhone::isGameCenterAvailable());
    ASSERT_TRUE(orvtest::writeFile(_folder.file("bundle/achievements.txt"),
                                   "OrvaluneHDFull_achievement_01\tFirst\tlocked\tdone\n"));
    // The game folder is shared by the whole process and is replaced on the next line, so the old
    // path is kept to be put back afterwards.
    const std::string szGameFolder = KMiscTools::getGameFolder();
    KMiscTools::setGameFolder(_folder.file("bundle").c_str());
    KSysiPhone::gameCenterAuthenticatePlayer();
    pump();
    ASSERT_EQ(g_gameServiceEvents.size(), 1u);
    EXPECT_EQ(g_gameServiceEvents[0].nKind, 1);
    KSysiPhone::gameCenterUploadAchievement("OrvaluneHDFull_achievement_03", 100.0);
    KSysiPhone::gameCenterUploadScore("OrvaluneHDScore", 4321);
    KSysiPhone::gameCenterDownloadAchievementsDescr();
    pump();
    KMiscTools::setGameFolder(szGameFolder.c_str());
    // The sign-in and the descriptions: the two uploads send no event of their own.
    ASSERT_EQ(g_gameServiceEvents.size(), 2u);
    EXPECT_EQ(g_gameServiceEvents[1].nKind, 4);
    EXPECT_EQ(g_gameServiceEvents[1].nCount, 1);

    const std::string szState = _folder.file("xdg/Quillmoor Games/Orvalune HD");
    EXPECT_EQ(orvtest::readFile(szState + "/gameservice.txt").empty(), false);
    // With null for both paths the service uses its default places, so it opens the same record
    // below XDG_DATA_HOME that the program's service has just written.
    KGameServiceLocal restarted(nullptr, nullptr);
    ASSERT_TRUE(restarted.authenticate());
    EXPECT_EQ(restarted.getBestScore("OrvaluneHDScore"), 4321);
    std::vector<KGameServiceAchievement> achievements;
    ASSERT_TRUE(restarted.loadAchievements(achievements));
    ASSERT_EQ(achievements.size(), 1u);
    EXPECT_EQ(achievements[0].szIdentifier, "OrvaluneHDFull_achievement_03");
    EXPECT_EQ(achievements[0].fPercentComplete, 100.0);
}

TEST_F(GameService, TheRecordReadsBackWhatWasWritten) {
    KGameServiceRecord record;
    // The ends of the 64-bit range would not survive a detour through a double, which holds whole
    // numbers exactly only up to 2^53.
    record.scores = {{"OrvaluneHDScore", INT64_MAX}, {"low", INT64_MIN}, {"zero", 0}};
    // The percentages are compared for exact equality, so the text needs enough digits to give
    // back the same double; 33.333333333333336 takes 17. The last name checks that text beyond
    // ASCII passes unchanged.
    record.achievements = {{"a", 0.1}, {"b", 100.0}, {"c", 33.333333333333336}, {"Ü ünïcode", 0.0}};
    KGameServiceRecord readBack;
    std::string szWhy;
    ASSERT_TRUE(KGameServiceRecordText::parse(KGameServiceRecordText::format(record), readBack, szWhy)) << szWhy;
    EXPECT_EQ(readBack.scores, record.scores);
    EXPECT_EQ(readBack.achievements, record.achievements);
}

TEST_F(GameService, ADamagedRecordIsSetAsideAndThePlayerStartsEmpty) {
    // The closing "end" line marks a complete record. Taking 4 characters off the end removes just
    // "end\n" and leaves lines that would each read well, yet the record counts as cut short; so
    // it does when only the last line feed is gone.
    const std::string szGood = "gameservice\t1\nscore\tOrvaluneHDScore\t77\nachievement\tOrvaluneHDFull_achievement_05\t12.5\nend\n";
    const struct {
        const char *lpszName;
        // A std::string because the garbage case contains zero bytes, at which a C string would
        // end.
        std::string szText;
        const char *lpszWhy;
    } cases[] = {
        {"cut short", szGood.substr(0, szGood.size() / 2), "cut short"},
        {"last line lost", szGood.substr(0, szGood.size() - 4), "cut short"},
        {"no line feed at the end", szGood.substr(0, szGood.size() - 1), "cut short"},
        {"empty", "", "not a game-service record"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a game-service record"},
        {"other version", "gameservice\t2\nend\n", "not a game-service record"},
        {"not a number", "gameservice\t1\nscore\tOrvaluneHDScore\t77x\nend\n", "line 2 does not read"},
        {"score too large", "gameservice\t1\nscore\tOrvaluneHDScore\t99999999999999999999999\nend\n", "line 2"},
        {"percent not a number", "gameservice\t1\nachievement\ta\tnan\nend\n", "line 2"},
        {"percent below 0", "gameservice\t1\nachievement\ta\t-3\nend\n", "line 2"},
        {"control character", "gameservice\t1\nachievement\ta\x01b\t3\nend\n", "line 2"},
        {"unknown kind", "gameservice\t1\nscore\tx\t1\nbonus\tx\t1\nend\n", "line 3"},
        {"too large", "gameservice\t1\n" + std::string(300 * 1024, 'x') + "\nend\n", "too large"},
    };
    for (const auto &c : cases) {
        // Each case has a folder of its own, so no ".bad" file or new record is left over from the
        // case before.
        orvtest::TempDir folder;
        const std::string szRecord = folder.file("gameservice.txt");
        ASSERT_TRUE(orvtest::writeFile(szRecord, c.szText));
        soundtest::LogCapture log;
        KGameServiceLocal service(folder.path().c_str(), nullptr);
        // Signing in succeeds in spite of the damage; the player just has no scores and no
        // achievements.
        ASSERT_TRUE(service.authenticate()) << c.lpszName;
        EXPECT_EQ(service.getBestScore("OrvaluneHDScore"), 0) << c.lpszName;
        std::vector<KGameServiceAchievement> achievements;
        ASSERT_TRUE(service.loadAchievements(achievements));
        EXPECT_TRUE(achievements.empty()) << c.lpszName;
        // Exactly one refusal, although the sign-in, the score and the achievements were all asked
        // for.
        EXPECT_EQ(log.count("refused (" + std::string(c.lpszWhy)), 1) << c.lpszName;
        // The damaged file is kept as it was, and progress from now on goes to a new record.
        std::vector<uint8_t> aside = orvtest::readFile(szRecord + ".bad");
        EXPECT_EQ(std::string(aside.begin(), aside.end()), c.szText) << c.lpszName;
        service.reportScore("OrvaluneHDScore", 5);
        // The first service still exists here, so the score must have been written by reportScore
        // itself and not on destruction.
        KGameServiceLocal restarted(folder.path().c_str(), nullptr);
        EXPECT_EQ(restarted.getBestScore("OrvaluneHDScore"), 5) << c.lpszName;
        // Reading the new, sound record must leave the file that was set aside as it is.
        EXPECT_EQ(orvtest::readFile(szRecord + ".bad").size(), c.szText.size()) << c.lpszName;
    }
    // The good record itself reads.
    orvtest::TempDir folder;
    ASSERT_TRUE(orvtest::writeFile(folder.file("gameservice.txt"), szGood));
    KGameServiceLocal service(folder.path().c_str(), nullptr);
    // The counterpart to the cases above: undamaged, the same text gives its score of 77, so they
    // were refused for their damage and not for something in the base text.
    EXPECT_EQ(service.getBestScore("OrvaluneHDScore"), 77);
}

} // namespace
