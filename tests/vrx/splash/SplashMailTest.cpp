// The newsletter and feedback mails: what the mail holds, what its end leaves in the settings,
// one prompt at a time, and the way out when no mail program can be started.

#include "SplashFixture.h"

#include "vrxBase64.h"
#include "vrxInstallId.h"
#include "vrxMailBody.h"
#include "vrxSettingKeys.h"
#include "vrxsettings.h"

#include <cstdlib>

namespace {

using splashtest::NoticeCount;
using splashtest::SplashTest;

// Set when a newsletter mail ends as sent. The nag reads the same key to choose between offering
// the newsletter and the update.
constexpr const char *kSentKey = "vrxsplash_newsletter_sent";

// The two places in "Sign me up from %@ (%@)" take the app title and the install id. The id is
// empty here, which leaves the bare brackets. The picture is held twice: as base64 inside the HTML
// body, and as raw bytes with a file name.
TEST_F(SplashTest, TheNewsletterMailCarriesItsTextsAndThePictureInline) {
    vrxSplash::displayNewsletter(nullptr);
    ASSERT_EQ(_mails.size(), 1u);
    const vrxMail &mail = _mails[0];
    EXPECT_EQ(mail.to, (std::vector<std::string>{"news@quillmoor.example"}));
    EXPECT_EQ(mail.szSubject, "Join the newsletter");
    EXPECT_TRUE(mail.bHtml);
    EXPECT_EQ(mail.szText, "Sign me up from Orvalune HD ()") << "no install id without the player's consent";
    EXPECT_EQ(mail.szBody, "<p><b><img src='data:image/png;base64," + vrxBase64Encode(_szPicture) + "'></b></p>" +
                               mail.szText);
    EXPECT_EQ(mail.szPicture, _szPicture);
    EXPECT_EQ(mail.szPictureName, "mailattach.png");
}

TEST_F(SplashTest, TheInstallIdGoesIntoTheMailOnlyWithThePlayersConsent) {
    for (int nConsent : {0, 1}) {
        SCOPED_TRACE(nConsent);
        vrxsettings::set(vrxSettingKeys::kSendInstallId, nConsent);
        vrxSplash::displayFeedback(nullptr);
        ASSERT_FALSE(_mails.empty());
        // Asked for after the mail was composed, so there is an id to search for even in the round
        // without consent. That round expects "About Orvalune HD []" and no trace of the id in the
        // body.
        const std::string szId = vrxInstallId::get();
        ASSERT_EQ(szId.size(), vrxInstallId::kLength);
        EXPECT_EQ(_mails.back().szText, "About Orvalune HD [" + std::string(nConsent ? szId : "") + "]");
        EXPECT_EQ(_mails.back().szBody.find(szId) != std::string::npos, nConsent == 1);
        // Without this end the feedback of the second round would be ignored, since only one
        // prompt may be up at a time.
        finishMail(vrxMailResult::CANCELLED);
    }
}

TEST_F(SplashTest, OnlyASentNewsletterSetsTheFlagAndEveryEndLetsTheNextPromptUp) {
    struct Case {
        bool bNewsletter;
        vrxMailResult result;
        bool bFlag;
    };
    // Result and kind both matter: a cancelled, saved or failed newsletter leaves the flag unset,
    // and so does a feedback mail that was sent.
    const Case cases[] = {
        {true, vrxMailResult::SENT, true},      {true, vrxMailResult::CANCELLED, false},
        {true, vrxMailResult::SAVED, false},    {true, vrxMailResult::FAILED, false},
        {false, vrxMailResult::SENT, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.bNewsletter) + " " + std::to_string(int(c.result)));
        // The first case sets the flag, and it would still be there for the cases after it.
        vrxsettings::remove(kSentKey);
        NoticeCount completed(vrxSplash::kCompletedNotification);
        // Caught mails pile up over the cases, so each case counts from where the last one
        // stopped.
        const size_t nBefore = _mails.size();
        c.bNewsletter ? vrxSplash::displayNewsletter(nullptr) : vrxSplash::displayFeedback(nullptr);
        ASSERT_EQ(_mails.size(), nBefore + 1);
        EXPECT_TRUE(vrxSplash::isDisplaying());
        finishMail(c.result);
        EXPECT_EQ(completed.count(), 1);
        EXPECT_FALSE(vrxSplash::isDisplaying());
        EXPECT_EQ(vrxValues::toFlag(vrxsettings::get(kSentKey)), c.bFlag);
        // The splash must leave no observer of its own behind; the one found is the NoticeCount of
        // this round, which is still alive.
        EXPECT_EQ(KNotificationCenter::getObserverCount(vrxSplash::kCompletedNotification), 1) << "only the counter";
    }
}

TEST_F(SplashTest, ARequestWhileAPromptIsUpIsIgnored) {
    vrxSplash::displayNewsletter(nullptr);
    // The mail above has not been finished, so these three requests are dropped, not queued: after
    // its end the count is still 1 until a new request is made.
    vrxSplash::displayNewsletter(nullptr);
    vrxSplash::displayFeedback(nullptr);
    vrxSplash::displayNag(vrxScreen::rootView());
    EXPECT_EQ(_mails.size(), 1u);
    EXPECT_TRUE(vrxScreen::root().subviews().empty()) << "no nag over the mail";
    finishMail(vrxMailResult::SENT);
    vrxSplash::displayFeedback(nullptr);
    EXPECT_EQ(_mails.size(), 2u) << "the next prompt once the first has ended";
}

TEST_F(SplashTest, WithoutAMailProgramTheAlertShowsAndThePromptStillEnds) {
    // Takes away the catcher the fixture installed, so that the composer goes on to start a real
    // mail program. With neither display variable set, that start fails.
    vrxMailComposer::setSink(nullptr);
    orvtest::SavedEnv display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    NoticeCount completed(vrxSplash::kCompletedNotification);
    vrxSplash::displayNewsletter(nullptr);
    ASSERT_EQ(_alerts.size(), 1u);
    EXPECT_EQ(_alerts[0].szTitle, "Cannot send");
    EXPECT_EQ(_alerts[0].szMessage, "No mail program");
    EXPECT_EQ(_alerts[0].buttons, (std::vector<std::string>{"OK"}));
    EXPECT_EQ(completed.count(), 0) << "never from inside the request";
    // Moves the clock by nothing and only runs the passes already due. The failed mail's end waits
    // in one of them, so the count goes from 0 to 1 here.
    advance(0);
    EXPECT_EQ(completed.count(), 1);
    EXPECT_FALSE(vrxSplash::isDisplaying());
    // Nobody has pressed the first alert's OK button: the prompt ends with the failed mail, not
    // with the answer to the alert.
    vrxSplash::displayFeedback(nullptr);
    EXPECT_EQ(_alerts.size(), 2u) << "a later request is not ignored";
    EXPECT_FALSE(vrxValues::toFlag(vrxsettings::get(kSentKey)));
}

TEST_F(SplashTest, TheDesktopsMailProgramThatCannotStartEndsTheMailAsFailedInALaterPass) {
    vrxMailComposer::setSink(nullptr);
    orvtest::SavedEnv display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::vector<vrxMailResult> results;
    vrxMailComposer::compose(vrxMailBody::make("a@quillmoor.example", "s", "t", _szPicture, "mailattach.png"),
                             [&results](vrxMailResult result) { results.push_back(result); });
    // The callback must not run inside compose(), so a caller can finish its own setup before the
    // result comes. It then runs once, in the pass below.
    EXPECT_TRUE(results.empty());
    advance(0);
    EXPECT_EQ(results, (std::vector<vrxMailResult>{vrxMailResult::FAILED}));
}

TEST_F(SplashTest, WithoutTheZipTheMailGoesWithoutAPicture) {
    // Removed before the first display, while no string table is loaded. The mail's texts come
    // from the same zip as its picture, so the subject turns into the missing text, yet the mail
    // still goes out.
    ASSERT_EQ(remove((_sandbox._bundle.path() + "/vrxsplash_resources.zip").c_str()), 0);
    vrxSplash::displayNewsletter(nullptr);
    ASSERT_EQ(_mails.size(), 1u);
    EXPECT_EQ(_mails[0].szBody, _mails[0].szText);
    EXPECT_TRUE(_mails[0].szPicture.empty());
    EXPECT_EQ(_mails[0].szSubject, vrxStrings::missingText("vrxsplash/newsletter_emailtitle"));
}

TEST(SplashMailBody, FormatsTakeTheirValuesInOrder) {
    struct Case {
        const char *lpszFormat;
        std::vector<std::string> values;
        const char *lpszText;
    };
    // Values beyond the last "%@" are dropped, and a "%@" without a value becomes empty: "%@, %@,
    // %@" with only "a" gives "a, , ". In the last case the value is itself "%@"; it is put in
    // once and not filled again, and a "%" without "@" stays as it is.
    const Case cases[] = {
        {"%@ and %@", {"a", "b"}, "a and b"},
        {"%@%@!", {"a", "b"}, "ab!"},
        {"only %@", {"a", "b"}, "only a"},
        {"%@, %@, %@", {"a"}, "a, , "},
        {"no values", {"a"}, "no values"},
        {"100%@% %", {"%@"}, "100%@% %"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vrxMailBody::fillFormat(c.lpszFormat, c.values), c.lpszText) << c.lpszFormat;
}

} // namespace
