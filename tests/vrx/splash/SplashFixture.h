#pragma once
// A fresh installation for each test of the splash: its zip and game-specific table written into
// the bundle folder, the run loop on this thread with a fake clock, the mails, alerts and opened
// pages caught, and the splash, the view kit and the string tables forgotten around each test.

#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "TestSupport.h"
#include "VrxCaughtAlerts.h"
#include "VrxCaughtMails.h"
#include "VrxNetTestSupport.h"
#include "VrxSettingsSandbox.h"
#include "VrxTestPictures.h"
#include "VrxZipBuilder.h"
#include "vrxAnimation.h"
#include "vrxHttpClient.h"
#include "vrxScreen.h"
#include "vrxView.h"
#include "vrxSplash.h"
#include "vrxStrings.h"
#include "vrxutils.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace splashtest {

using vrxtest::pngBytes;

constexpr const char *kSplashStrings = R"json({
  "text_unabletosend": {"en": "Cannot send"},
  "text_notconfigured": {"en": "No mail program"},
  "newsletter_emailtitle": {"en": "Join the newsletter"},
  "newsletter_emailaddress": {"en": "news@quillmoor.example"},
  "newsletter_emailtext": {"en": "Sign me up from %@ (%@)"},
  "feedback_emailtitle": {"en": "Feedback"},
  "feedback_emailaddress": {"en": "feedback@quillmoor.example"},
  "feedback_emailtext": {"en": "About %@ [%@]"},
  "nag_newsletter": {"en": "Join Brimmel's newsletter!"},
  "nag_upgrade": {"en": "A new version is out!"}
})json";

class SplashTest : public ::testing::Test, protected vrxtest::CaughtAlerts, protected vrxtest::CaughtMails {
protected:
    static constexpr uint32_t kBrimmelWidth = 200, kBrimmelHeight = 300, kBubbleWidth = 300, kBubbleHeight = 160;

    void SetUp() override {
        forget();
        KRunLoop::claimMainThread();
        KRunLoop::setClock([this] { return _clock.now(); });
        _szPicture = pngBytes(8, 4, 0x3366ccffu);
        writeBundle(vrxtest::ZipBuilder()
                        .add("vrxsplash.vrxstrings", kSplashStrings)
                        .add("nag_brimmel.png", pngBytes(kBrimmelWidth, kBrimmelHeight, 0x40a040ffu))
                        .add("nag_bubble.png", pngBytes(kBubbleWidth, kBubbleHeight, 0xffffffffu))
                        .add("mailattach.png", _szPicture)
                        .build());
    }
    void TearDown() override { forget(); }

    static void forget() {
        vrxSplash::reset();
        vrxScreen::reset();
        vrxAnimation::reset();
        vrxutils::resetLinkOpener();
        vrxHttpClient::reset();
        vrxStrings::releaseStringFiles();
        KNotificationCenter::reset();
        KRunLoop::reset();
    }

    /** The bundle's splash zip and game-specific table. */
    void writeBundle(const std::string &szZip, const std::string &szUpdateUrl = "https://quillmoor.example/update") {
        ASSERT_TRUE(orvtest::writeFile(_sandbox._bundle.path() + "/vrxsplash_resources.zip", szZip));
        ASSERT_TRUE(orvtest::writeFile(_sandbox._bundle.path() + "/vrxsplash_gamespecific.vrxstrings",
                                       R"({"app_title": {"en": "Orvalune HD"}, "update_url": {"en": ")" + szUpdateUrl +
                                           R"("}})"));
    }

    /** Moves the clock and runs the passes that are due. */
    void advance(double fSeconds) {
        _clock.advance(fSeconds);
        while (KRunLoop::runPass()) {
        }
    }

    vrxtest::SettingsSandbox _sandbox;
    vrxtest::FakeClock _clock;
    std::string _szPicture;
};

/** Counts the posts of a notice while it lives. */
class NoticeCount {
public:
    explicit NoticeCount(const char *lpszName)
        : _nObserver(KNotificationCenter::addObserver(lpszName, [this] { _nCount++; })) {}
    ~NoticeCount() { KNotificationCenter::removeObserver(_nObserver); }
    int32_t count() const { return _nCount; }

private:
    int32_t _nObserver;
    int32_t _nCount = 0;
};

} // namespace splashtest
