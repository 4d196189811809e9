// The bridge through the real library: the dashboard's manager and the pre-launch hook through the
// notification centre and the run loop, the dashboard's main-menu request, the usage events in
// the analytics log, the settings the bridge reads and writes, the rating prompt and the device
// report behind GVrxLib, the newsletter's alert made of the bundle's texts, and the program's end.

#include "BridgeFixture.h"

#include "SoundTestKit.h"
#include "VrxCaughtMails.h"
#include "VrxTestServer.h"
#include "vrxBase64.h"
#include "vrxSplash.h"
#include "vrxadsUpdater.h"
#include "vrxInstallId.h"
#include "vrxpromodashboardManager.h"
#include "vrxSettingKeys.h"
#include "vrxsettings.h"
#include "vrxutils.h"

#include <cstdlib>
#include <optional>

namespace {

/** The dashboard's continue and resumed notices, in the order they were posted. */
class DashboardNotices {
public:
    DashboardNotices() {
        for (const char *lpszName : {vrxPreLaunch::kContinueNotification, vrxPreLaunch::kResumedNotification})
            KNotificationCenter::addObserver(lpszName, [this, lpszName] { _posted.push_back(lpszName); });
    }
    std::vector<std::string> _posted;
};

TEST_F(BridgeTest, TheFirstActivationStartsTheGameOnceFromALaterPass) {
    const std::string szContinue = vrxPreLaunch::kContinueNotification;
    const std::string szResumed = vrxPreLaunch::kResumedNotification;
    DashboardNotices notices;
    launch();
    EXPECT_EQ(_nLaunches, 0) << "the game waits for the dashboard";

    // The shell's first activation: the continue notice follows in a later pass, never from
    // inside the activation's own handlers.
    KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE);
    EXPECT_EQ(_nLaunches, 0);
    EXPECT_TRUE(notices._posted.empty());
    settle();
    EXPECT_EQ(_nLaunches, 1);
    EXPECT_EQ(notices._posted, (std::vector<std::string>{szContinue}));
    EXPECT_TRUE(vrxPreLaunch::isGameLaunched());

    // The desktop repeats activations; one counts until the application resigns. Later ones are
    // "resumed", and neither they nor more continue notices launch the game again.
    KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE);
    settle();
    KNotificationCenter::post(K_NOTIFICATION_WILL_RESIGN_ACTIVE);
    KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE);
    settle();
    KNotificationCenter::post(vrxPreLaunch::kContinueNotification);
    KNotificationCenter::post(vrxPreLaunch::kContinueNotification);
    settle();
    EXPECT_EQ(notices._posted, (std::vector<std::string>{szContinue, szResumed, szContinue, szContinue}));
    EXPECT_EQ(_nLaunches, 1);

    // A second launch step finds the dashboard running and observes nothing twice.
    launch();
    EXPECT_EQ(KNotificationCenter::getObserverCount(vrxPreLaunch::kContinueNotification), 2);
    EXPECT_EQ(KNotificationCenter::getObserverCount(K_NOTIFICATION_BECAME_ACTIVE), 2) << "the dashboard's and the rating's";
}

TEST_F(BridgeTest, TheProgramsEndSavesWhatTheQuitAskedForAndLetsGoOfTheLibrary) {
    launch();
    KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE);
    settle();
    // The ads' controller, made as the game starts, starts the package updater.
    GVrxLib::initAds();
    settle();
    ASSERT_EQ(vrxadsUpdater::sharedInstance().getState(), vrxadsUpdater::COUNTING_DOWN);

    // The desktop's quit stops the updater, whose countdown goes to the save thread; then the
    // shell's end step, once its run loop has stopped.
    KNotificationCenter::post(K_NOTIFICATION_WILL_TERMINATE);
    TesselPreLaunch::end();
    const vrxValue onDisk = _sandbox.onDisk();
    const vrxValue *lpStopped = vrxValues::member(onDisk, vrxadsUpdater::kCheckShutdownKey);
    ASSERT_TRUE(lpStopped) << onDisk.dump();
    EXPECT_GT(vrxValues::toReal(*lpStopped), 0) << "the stop time, on the disk as the program ends";
    EXPECT_EQ(KNotificationCenter::getObserverCount(K_NOTIFICATION_BECAME_ACTIVE), 0)
        << "the dashboard's manager, the rating prompt and the updater let go";
}

TEST_F(BridgeTest, TheMainMenuRequestWaitsForTheFirstPollAndIsTakenOnce) {
    launch();
    EXPECT_FALSE(GVrxLib::mustGoToMainMenu());
    // Nobody polls while the requests come: they stay one request.
    KNotificationCenter::post(vrxPreLaunch::kMainMenuNotification);
    KNotificationCenter::post(vrxPreLaunch::kMainMenuNotification);
    settle();
    EXPECT_TRUE(GVrxLib::mustGoToMainMenu());
    EXPECT_FALSE(GVrxLib::mustGoToMainMenu());
    // The resumed notice asks for nothing.
    KNotificationCenter::post(vrxPreLaunch::kResumedNotification);
    EXPECT_FALSE(GVrxLib::mustGoToMainMenu());
    // The dashboard's first decision runs in the launch's next pass, also without the shell's
    // activation: its continue launched the game, none of these notices did.
    EXPECT_EQ(_nLaunches, 1);
}

TEST_F(BridgeTest, AFollowedLinkOrATappedAdIsTheUsageEventAdTapped) {
    soundtest::LogCapture log;
    launch();
    KNotificationCenter::post(VRXLIB_NOTIFICATION_OPENLINKSHAREURL_ENDED);
    KNotificationCenter::post(vrxPreLaunch::kAdTappedNotification);
    EXPECT_EQ(analytics(), (std::vector<std::string>{"session start", "event Ad tapped", "event Ad tapped"}));
    EXPECT_EQ(log.count("vrxlib: ad tapped"), 2);
}

TEST_F(BridgeTest, TheGamesEventsReachTheAnalyticsLogWithTheInstallIdOnlyWhenAllowed) {
    for (const bool bAllowed : {false, true}) {
        SCOPED_TRACE(bAllowed ? "allowed" : "not allowed");
        // A new installation, whose player allowed the id to be sent or not.
        vrxtest::SettingsSandbox installation;
        KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
        vrxGameBridge::reset();
        vrxsettings::set(vrxSettingKeys::kSendInstallId, bAllowed ? 1 : 0);
        launch();
        GVrxLib::logAnalyticsEvent1Param("Level completed", "Level", "3");
        GVrxLib::logAnalyticsEvent("Finished Orvalune HD");
        KNotificationCenter::post(K_NOTIFICATION_WILL_TERMINATE);

        EXPECT_EQ(analytics(), (std::vector<std::string>{"session start", "event Level completed",
                                                         "event Finished Orvalune HD", "session end"}));
        const std::vector<vrxValue> lines = analyticsLines();
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(field(lines[1], "parameters"), vrxValue({{"Level", "3"}}));
        const vrxValue id = field(lines[0], "install_id");
        if (bAllowed)
            EXPECT_EQ(vrxValues::toText(id), vrxInstallId::get());
        else
            EXPECT_TRUE(id.is_null()) << id.dump();
        const std::string szKey = vrxValues::toText(vrxsettings::get(vrxSettingKeys::kAnalyticsKey));
        ASSERT_FALSE(szKey.empty()) << "the data set's dummy key starts the session";
        const std::vector<uint8_t> text = orvtest::readFile(vrxAnalyticsLog::path());
        EXPECT_EQ(std::string(text.begin(), text.end()).find(szKey), std::string::npos);
    }
}

TEST_F(BridgeTest, UpdateAdsLetsThePublishersOwnAdsIn) {
    const vrxValue both = vrxValue::array({"vrx", "vrx"});
    struct Case {
        const char *lpszWhat;
        std::optional<vrxValue> stored;
        vrxValue expected;
    };
    const Case cases[] = {
        {"absent", std::nullopt, both},
        {"empty list", vrxValue::array(), both},
        {"another tag only", vrxValue::array({"partner"}), both},
        {"not a list", vrxValue("vrx"), both},
        {"vrx among others", vrxValue::array({"partner", "vrx"}), vrxValue::array({"partner", "vrx"})},
        {"vrx once", vrxValue::array({"vrx"}), vrxValue::array({"vrx"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        vrxsettings::remove(vrxGameBridge::kAllowedAdTypesKey);
        if (c.stored)
            vrxsettings::set(vrxGameBridge::kAllowedAdTypesKey, *c.stored);
        GVrxLib::updateAds();
        EXPECT_EQ(vrxsettings::get(vrxGameBridge::kAllowedAdTypesKey), c.expected);
    }
}

TEST_F(BridgeTest, RatingAndNewsletterStateAreTheSettings) {
    struct Case {
        vrxValue rated, declined, newsletter;
        bool bRatingDone, bNewsletterSent;
    };
    const vrxValue absent;
    const Case cases[] = {
        {absent, absent, absent, false, false},
        {false, false, 0, false, false},
        {true, absent, 1, true, true},
        {absent, true, absent, true, false},
        {false, true, "1", true, true},
        {0, 0, 2, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rated.dump() + " " + c.declined.dump() + " " + c.newsletter.dump());
        const std::pair<const char *, const vrxValue *> settings[] = {
            {vrxRating::kRatedCurrentVersionKey, &c.rated},
            {vrxRating::kDeclinedToRateKey, &c.declined},
            {udidTrackerClient::kNewsletterSentKey, &c.newsletter}};
        for (const auto &[lpszKey, lpValue] : settings) {
            vrxsettings::remove(lpszKey);
            if (!lpValue->is_null())
                vrxsettings::set(lpszKey, *lpValue);
        }
        EXPECT_EQ(GVrxLib::isRatingDone(), c.bRatingDone);
        EXPECT_EQ(GVrxLib::isNewsletterSent(), c.bNewsletterSent);
    }
}

TEST_F(BridgeTest, TheRatingPromptCountsTheGamesEventsAndItsAnswerEndsTheRating) {
    launch();
    GVrxLib::signalSignificantRatingEvent();
    GVrxLib::signalSignificantRatingEvent();
    settle();
    EXPECT_EQ(vrxValues::toInteger(vrxsettings::get(vrxRating::kSignificantEventCountKey)), 2);
    EXPECT_TRUE(_alerts.empty()) << "the conditions are far from met";
    EXPECT_FALSE(GVrxLib::isRatingDone());

    // The menu's "rate now": the prompt at once; its rate button ends the rating for this
    // version, opens the review page and is a usage event of the prompt's own.
    GVrxLib::rateImmediately();
    settle();
    ASSERT_EQ(_alerts.size(), 1u);
    press("Write a review");
    settle();
    EXPECT_TRUE(GVrxLib::isRatingDone());
    EXPECT_EQ(_opened.size(), 1u);
    const std::vector<vrxValue> lines = analyticsLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(field(lines.back(), "name"), "vrxRating");
    EXPECT_EQ(field(lines.back(), "parameters"), vrxValue({{"button", "yes"}}));
}

TEST_F(BridgeTest, TheDeviceReportsAnswerIsTheNewsletterStateTheGameReads) {
    vrxtest::TestServer server;
    ASSERT_NE(server.port(), 0);
    vrxtest::Reply answer;
    answer.szBody = R"({"result": 1})";
    server.script("/api/udid_check.php", answer);
    vrxsettings::set(vrxSettingKeys::kServicesEndpoint, server.url("/api"));
    vrxsettings::set(vrxSettingKeys::kSendInstallId, 1);

    launch();
    ASSERT_TRUE(vrxtest::pumpUntil([] { return !udidTrackerClient::isRunning(); }));
    EXPECT_EQ(server.receivedCount("/api/udid_check.php"), 1u);
    EXPECT_TRUE(GVrxLib::isNewsletterSent());
}

TEST_F(BridgeTest, ADeviceReportThatFailedIsNotSentAgainInTheSameRun) {
    vrxtest::TestServer server;
    ASSERT_NE(server.port(), 0);
    vrxtest::Reply dropped;
    dropped.cut = vrxtest::Cut::DROP; // the connection closes before the answer's body
    server.script("/api/udid_check.php", dropped);
    vrxsettings::set(vrxSettingKeys::kServicesEndpoint, server.url("/api"));
    vrxsettings::set(vrxSettingKeys::kSendInstallId, 1);

    // The bridge's start sends the report, which fails before the dashboard's manager starts and
    // asks for it in turn: nothing more goes out in this run.
    vrxGameBridge::init();
    ASSERT_TRUE(vrxtest::pumpUntil(
        [&server] { return server.receivedCount("/api/udid_check.php") == 1 && !udidTrackerClient::isRunning(); }));
    vrxpromodashboardManager::initializeWithWindow(nullptr);
    settle();
    vrxtest::pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(server.receivedCount("/api/udid_check.php"), 1u);
    EXPECT_FALSE(GVrxLib::isNewsletterSent());
}

TEST_F(BridgeTest, AnEndpointAndConsentGivenOnlyByTheBundlesDefaultsReachTheFirstStartsReport) {
    vrxtest::TestServer server;
    ASSERT_NE(server.port(), 0);
    server.script("/api/udid_check.php", vrxtest::Reply{});
    // A bundle whose defaults file carries the endpoint and the consent; the store is empty, as on
    // the first start after installing.
    orvtest::TempDir bundle;
    const std::string szDefaults = R"({"vrx_services_endpoint": ")" + server.url("/api") +
                                   R"(", "vrx_send_install_id": 1, "vrx_analytics_key": "DUMMYANALYTICSKEY000"})";
    ASSERT_TRUE(orvtest::writeFile(bundle.path() + "/" + vrxsettings::kDefaultsFileName, szDefaults));
    KMiscTools::setGameFolder(bundle.path().c_str());
    vrxtest::SettingsSandbox::restart();

    launch();
    ASSERT_TRUE(vrxtest::pumpUntil([] { return !udidTrackerClient::isRunning(); }));
    EXPECT_EQ(server.receivedCount("/api/udid_check.php"), 1u);
}

TEST_F(BridgeTest, WithoutAnEndpointTheLibraryStaysIdleAndSaysSoOnce) {
    soundtest::LogCapture log;
    vrxsettings::set(vrxSettingKeys::kSendInstallId, 1);
    launch();
    KNotificationCenter::post(K_NOTIFICATION_BECAME_ACTIVE);
    settle();
    EXPECT_EQ(log.count("no publisher endpoint set"), 1);
    EXPECT_EQ(_nLaunches, 1) << "the game does not wait for a server";
}

TEST_F(BridgeTest, WithoutAMailProgramTheNewsletterIsAnAlertOfTheLibrarysTexts) {
    // No display: the desktop can run no mail program.
    orvtest::SavedEnv display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    launch();
    GVrxLib::showNewsletter();
    ASSERT_EQ(_alerts.size(), 1u);
    EXPECT_EQ(_alerts[0].szTitle, "Unable to send mail");
    EXPECT_EQ(_alerts[0].szMessage, "No mail program is set up on this computer.");
    EXPECT_EQ(_alerts[0].buttons, (std::vector<std::string>{"OK"}));
}

TEST_F(BridgeTest, TheNewsletterIsTheSplashsMailOfTheDataSetAndItsSendingIsWhatTheGameReads) {
    vrxtest::CaughtMails mails;
    launch();
    GVrxLib::showNewsletter();
    GVrxLib::showNewsletter();
    ASSERT_EQ(mails._mails.size(), 1u) << "one prompt at a time";
    const vrxMail &mail = mails._mails[0];
    EXPECT_EQ(mail.to, (std::vector<std::string>{"newsletter@quillmoorgames.example"}));
    EXPECT_EQ(mail.szSubject, "Sign me up for the Quillmoor newsletter");
    EXPECT_EQ(mail.szText, "Please send me news of Orvalune HD and of Quillmoor's other games.\n\n");
    ASSERT_FALSE(mail.szPicture.empty());
    EXPECT_EQ(mail.szPicture.substr(1, 3), "PNG");
    EXPECT_NE(mail.szBody.find(vrxBase64Encode(mail.szPicture)), std::string::npos);
    EXPECT_TRUE(_alerts.empty());
    EXPECT_FALSE(GVrxLib::isNewsletterSent());
    mails.finishMail(vrxMailResult::SENT);
    EXPECT_TRUE(GVrxLib::isNewsletterSent());
    EXPECT_FALSE(vrxSplash::isDisplaying());
}

} // namespace
