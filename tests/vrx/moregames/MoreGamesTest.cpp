// The more-games promotion on the loopback server: what is asked, what is kept between runs and
// when the picture is downloaded again; and the cross-sell mail.

#include "TestSupport.h"
#include "VrxCaughtAlerts.h"
#include "VrxCaughtMails.h"
#include "VrxNetTestSupport.h"
#include "VrxSettingsSandbox.h"
#include "VrxTestPictures.h"
#include "VrxTestServer.h"
#include "VrxZipBuilder.h"
#include "KRunLoop.h"
#include "vrxNotice.h"
#include "ZipLoaderVM.h"
#include "vrxBase64.h"
#include "vrxButton.h"
#include "vrxDevice.h"
#include "vrxEndpoint.h"
#include "vrxImage.h"
#include "vrxInstallId.h"
#include "vrxMoreGamesMailController.h"
#include "vrxReachability.h"
#include "vrxSettingKeys.h"
#include "vrxStrings.h"
#include "vrxpromodashboardMoreGamesView.h"
#include "vrxsettings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Plays whole runs of the more-games view against a scripted loopback server and checks which
// requests go out, which files stay behind and which picture ends up on the button. A test scripts
// the service's answer and its picture, then calls the run helper, which builds a fresh view; only
// files, settings and the server's log pass from one run to the next. Three colours tell the
// sources apart: grey comes from the zip, red and green from the server or the cache file. The
// last test leaves the view aside and follows a mail from its strings and picture to the notice of
// its end.
constexpr uint32_t kPromoColor = 0x808080ffu, kColorA = 0xff0000ffu, kColorB = 0x00ff00ffu;

std::string pngBytes(uint32_t nRgba) { return vrxtest::pngBytes(4, 4, nRgba); }

/** The colour word of a picture's first pixel as written (red in the highest byte). */
uint32_t colorOf(const std::shared_ptr<vrxImage> &lpImage) {
    // A missing picture gives 0, which equals none of the three test colours, so a comparison with
    // an expected colour fails instead of crashing.
    if (!lpImage)
        return 0;
    const auto *lpBytes = reinterpret_cast<const unsigned char *>(lpImage->pixels().data());
    // Putting the bytes together by shifts keeps the result independent of the machine's byte
    // order: ff 00 00 ff gives 0xff0000ff, which is kColorA. Four bytes are read without a look at
    // the size, so the picture needs at least one pixel.
    return uint32_t(lpBytes[0]) << 24 | uint32_t(lpBytes[1]) << 16 | uint32_t(lpBytes[2]) << 8 | lpBytes[3];
}

class MoreGamesTest : public vrxtest::NetFixture, protected vrxtest::CaughtAlerts, protected vrxtest::CaughtMails {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        vrxEndpoint::resetLog();
        vrxReachability::setFakeState(vrxNetworkState{true, false});
        // Without a port the URLs built below would lead nowhere, so the test ends here before the
        // endpoint is set.
        ASSERT_NE(_server.port(), 0);
        vrxsettings::set(vrxSettingKeys::kServicesEndpoint, _server.url("/api"));
        // The zip holds promo.png in grey and nothing else. A button showing kPromoColor therefore
        // means that no downloaded or cached picture was put on it.
        _lpZip = ZipLoaderVM::initFromMapping(
            [] {
                const std::string szZip = vrxtest::ZipBuilder().add("promo.png", pngBytes(kPromoColor)).build();
                return vrxZipMapping::copyBytes(szZip.data(), szZip.size());
            }(),
            "resources");
    }
    void TearDown() override {
        // The mail test loads its own string files; they are released here so that its texts do
        // not reach a later test.
        vrxStrings::releaseStringFiles();
        NetFixture::TearDown();
    }

    /** The service's answer from now on. */
    void answer(const std::string &szBody, int32_t nStatus = 200) {
        // Scripting the path again is how a test changes the answer between two runs, as when the
        // picture's time goes from 5 to 6.
        vrxtest::Reply reply;
        reply.nStatus = nStatus;
        reply.szBody = szBody;
        _server.script("/api/promo_ipad.php", reply);
    }
    void picture(const std::string &szPath, uint32_t nRgba) {
        vrxtest::Reply reply;
        reply.szBody = pngBytes(nRgba);
        _server.script(szPath, reply);
    }
    std::string promoAnswer(int nPicTime, const std::string &szImage) const {
        // The base path and the image name are joined by the view, not here: "a.png" is expected
        // to be fetched from /pics/a.png. The time is written without quotes, so it reaches the
        // view as a JSON number.
        return R"({"basepath": ")" + _server.url("/pics/") + R"(", "image": ")" + szImage + R"(", "pic_time": )" +
               std::to_string(nPicTime) + R"(, "link": "https://quillmoor.example/promo"})";
    }

    /** A run of the screen: a new view started with the zip, its request and picture done. */
    std::shared_ptr<vrxpromodashboardMoreGamesView> run() {
        // Each call starts from a new view, so anything it knows of an earlier run must have come
        // from disk or the settings. The button is set before start, and the loop is pumped until
        // the view is no longer busy, so callers may check files and pictures at once. A time-out
        // is reported, but the view is still returned.
        auto lpView = vrxpromodashboardMoreGamesView::create(vrxRect::make(0, 0, 400, 300));
        lpView->promoButton = std::make_shared<vrxButton>(vrxRect::make(0, 0, 400, 300));
        lpView->start(*_lpZip);
        EXPECT_TRUE(vrxtest::pumpUntil([&] { return !lpView->isBusy(); }));
        return lpView;
    }
    static uint32_t shown(const vrxpromodashboardMoreGamesView &view) {
        // The button must carry one picture in all three states; the normal one is returned and
        // the other two are compared with it here, so each caller checks them too.
        const uint32_t nNormal = colorOf(view.promoButton->backgroundImage(vrxControlState::NORMAL));
        EXPECT_EQ(colorOf(view.promoButton->backgroundImage(vrxControlState::HIGHLIGHTED)), nNormal);
        EXPECT_EQ(colorOf(view.promoButton->backgroundImage(vrxControlState::SELECTED)), nNormal);
        return nNormal;
    }
    static std::string cacheBytes() {
        const std::vector<uint8_t> bytes =
            orvtest::readFile(vrxDevice::documentsPath(vrxpromodashboardMoreGamesView::kCacheFile));
        return std::string(bytes.begin(), bytes.end());
    }
    size_t requests() const { return _server.receivedCount("/api/promo_ipad.php"); }

    // Members are destroyed in reverse order: the zip goes first, then the server, and the sandbox
    // last, so the settings and folders outlast both.
    vrxtest::SettingsSandbox _sandbox;
    vrxtest::TestServer _server;
    std::unique_ptr<ZipLoaderVM> _lpZip;
};

TEST_F(MoreGamesTest, ThePictureIsDownloadedAgainOnlyWhenItsTimeChanges) {
    answer(promoAnswer(5, "a.png"));
    picture("/pics/a.png", kColorA);
    auto lpFirst = run();
    // The count is the server's own, so it shows a real download, while the colour alone could
    // also come from the cache.
    EXPECT_EQ(_server.receivedCount("/pics/a.png"), 1u);
    EXPECT_EQ(shown(*lpFirst), kColorA);
    EXPECT_EQ(lpFirst->promoURL(), "https://quillmoor.example/promo");
    EXPECT_EQ(cacheBytes(), pngBytes(kColorA));

    // The same "pic_time" with the cache file: the picture comes from the cache.
    auto lpSecond = run();
    EXPECT_EQ(lpSecond->lastPicTime(), 5);
    EXPECT_EQ(_server.receivedCount("/pics/a.png"), 1u) << "no download";
    EXPECT_EQ(shown(*lpSecond), kColorA);

    // A new "pic_time": downloaded, and the cache file replaced.
    answer(promoAnswer(6, "b.png"));
    // The new picture has another name as well as another time, so its downloads are counted apart
    // from those of a.png.
    picture("/pics/b.png", kColorB);
    auto lpThird = run();
    EXPECT_EQ(_server.receivedCount("/pics/b.png"), 1u);
    EXPECT_EQ(shown(*lpThird), kColorB);
    EXPECT_EQ(cacheBytes(), pngBytes(kColorB));

    // The same time again but the cache file gone: downloaded once more.
    std::filesystem::remove(vrxDevice::documentsPath(vrxpromodashboardMoreGamesView::kCacheFile));
    auto lpFourth = run();
    // The count goes from 1 to 2 although the time is still 6: an equal time saves the download
    // only while the cache file exists.
    EXPECT_EQ(_server.receivedCount("/pics/b.png"), 2u);
    EXPECT_EQ(shown(*lpFourth), kColorB);
    // Four runs made four requests. The service is asked in each run, also in the second, where
    // the picture came from the cache.
    EXPECT_EQ(requests(), 4u);
}

TEST_F(MoreGamesTest, ANewPictureWhoseDownloadFailedIsFetchedNextTimeNotTakenFromTheOldCache) {
    answer(promoAnswer(5, "a.png"));
    picture("/pics/a.png", kColorA);
    // This run leaves time 5 and the red picture on disk, the old state that the failed download
    // below must not bring back.
    EXPECT_EQ(shown(*run()), kColorA);

    // The answer of the new time is kept, but its picture does not come.
    answer(promoAnswer(6, "b.png"));
    vrxtest::Reply missing;
    missing.nStatus = 404;
    _server.script("/pics/b.png", missing);
    // The answer with time 6 arrives but its picture gets a 404, so the button shows the zip's
    // grey and not the cached red.
    EXPECT_EQ(shown(*run()), kPromoColor);

    // The same time next run: the new picture is asked for again, never the old one shown.
    picture("/pics/b.png", kColorB);
    auto lpNext = run();
    EXPECT_EQ(lpNext->lastPicTime(), 6);
    // The 404 counts as the first request and this run's download as the second. Comparing times
    // alone would find 6 equal to 6 and take the red file for the new picture, which is the
    // mistake this test guards against.
    EXPECT_EQ(_server.receivedCount("/pics/b.png"), 2u);
    EXPECT_EQ(shown(*lpNext), kColorB);
    EXPECT_EQ(cacheBytes(), pngBytes(kColorB));
}

TEST_F(MoreGamesTest, AnAnswerThatCannotBeReadKeepsTheStoredOne) {
    answer(promoAnswer(5, "a.png"));
    picture("/pics/a.png", kColorA);
    run();
    // The bytes of the kept answer are the reference for the loop below: after each bad answer the
    // file must still be exactly the same.
    const std::vector<uint8_t> stored = orvtest::readFile(vrxDevice::documentsPath("promoJSON.json"));
    ASSERT_FALSE(stored.empty());
    // A new promotion in an error page, or with a NUL byte and more after it, is no answer either.
    const std::string szNewer = promoAnswer(9, "b.png");
    // The cases differ in what is wrong: text that is no JSON, an array instead of an object, an
    // empty body, an object cut off, good JSON under a status other than 200, and a NUL inside the
    // body. The length 13 is the NUL plus the 12 characters after it; without it the string would
    // end at the NUL and the case would test nothing.
    const std::pair<std::string, int32_t> bad[] = {
        {"not json", 200}, {"[1, 2]", 200}, {"", 200}, {"{\"pic_time\": ", 200},
        {szNewer, 404},    {szNewer, 500},  {szNewer, 204}, {szNewer + std::string("\0}}]] garbage", 13), 200},
    };
    picture("/pics/b.png", kColorB);
    for (const auto &[szBad, nStatus] : bad) {
        SCOPED_TRACE(szBad + " " + std::to_string(nStatus));
        answer(szBad, nStatus);
        auto lpView = run();
        EXPECT_EQ(orvtest::readFile(vrxDevice::documentsPath("promoJSON.json")), stored);
        // The view falls back on the stored answer, so the time is 5 and not the 9 of the refused
        // one.
        EXPECT_EQ(vrxValues::toInteger(lpView->jsonDictionary()["pic_time"]), 5);
        EXPECT_EQ(shown(*lpView), kPromoColor) << "no picture for an answer that cannot be read";
        // A body that cannot be read is still an answer from the server, so it must not be
        // reported as a lost connection.
        EXPECT_FALSE(lpView->noConnection());
    }
    // Time 9 with b.png was offered in several of the cases; a single request for it would mean
    // that one of them had been taken as valid.
    EXPECT_EQ(_server.receivedCount("/pics/b.png"), 0u);
    // The next good answer of the same time still finds its picture in the cache.
    answer(promoAnswer(5, "a.png"));
    EXPECT_EQ(shown(*run()), kColorA);
    EXPECT_EQ(_server.receivedCount("/pics/a.png"), 1u);

    // A stored copy with a NUL byte after a valid answer is not taken either.
    std::string szStored(stored.begin(), stored.end());
    // The length 17 is the NUL plus the 16 characters of the second object, so the file really
    // holds two objects with a NUL between them.
    szStored += std::string("\0{\"pic_time\": 77}", 17);
    ASSERT_TRUE(orvtest::writeFile(vrxDevice::documentsPath("promoJSON.json"), szStored));
    vrxsettings::set(vrxSettingKeys::kServicesEndpoint, "");
    // An empty object shows that the file was refused as a whole: neither the 5 before the NUL nor
    // the 77 after it is used.
    EXPECT_EQ(run()->jsonDictionary(), vrxValue::object());
}

TEST_F(MoreGamesTest, TheCacheFileIsNamedByTheLibraryNeverByTheServer) {
    // Pictures whose names would leave the Documents folder or replace the settings file.
    int nPicTime = 7;
    for (const char *lpszImage : {"../../../escaped.png", "vrxlib_settings_0.plist"}) {
        SCOPED_TRACE(lpszImage);
        // Writing the settings first puts the file on disk, so there are bytes to compare with
        // after the run.
        vrxsettings::write();
        const std::vector<uint8_t> settings = orvtest::readFile(vrxsettings::getSharedInstance().getPath());
        ASSERT_FALSE(settings.empty());
        answer(promoAnswer(nPicTime++, lpszImage));
        // Read against /pics/, the first name leads to /escaped.png. The picture is served there
        // and also under the path as written, so the download succeeds whichever form the request
        // takes.
        picture("/escaped.png", kColorA);
        picture(std::string("/pics/") + lpszImage, kColorA);
        run();
        // The bytes are found under the fixed cache name whatever the server called the picture,
        // and the settings file next to it stays as it was.
        EXPECT_EQ(cacheBytes(), pngBytes(kColorA));
        EXPECT_EQ(orvtest::readFile(vrxsettings::getSharedInstance().getPath()), settings);
    }
    EXPECT_FALSE(std::filesystem::exists(vrxDevice::documentsPath("../../../escaped.png")));
}

TEST_F(MoreGamesTest, TheRequestCarriesTheInstallIdOnlyWithConsent) {
    answer(promoAnswer(5, "a.png"));
    picture("/pics/a.png", kColorA);
    for (int nConsent : {0, 1}) {
        SCOPED_TRACE(nConsent);
        vrxsettings::set(vrxSettingKeys::kSendInstallId, nConsent);
        run();
        vrxtest::Received last;
        // The server's log grows over both rounds, so the last matching entry is the one this
        // round made. If there is none, the path stays empty and the assertion below stops the
        // test.
        for (const vrxtest::Received &received : _server.received())
            if (received.szPath == "/api/promo_ipad.php")
                last = received;
        ASSERT_EQ(last.szPath, "/api/promo_ipad.php");
        EXPECT_EQ(last.param("udid"), nConsent ? vrxInstallId::get() : "");
        EXPECT_EQ(last.param("vrxlib"), "01000b01");
    }
}

TEST_F(MoreGamesTest, WithoutAnEndpointOrAServerTheStoredAnswerAndThePromoPictureStay) {
    answer(promoAnswer(5, "a.png"));
    picture("/pics/a.png", kColorA);
    run();
    // Counts requests of every kind, pictures included, so the next run must not fetch a picture
    // either.
    const size_t nReceived = _server.received().size();

    vrxsettings::set(vrxSettingKeys::kServicesEndpoint, "");
    auto lpIdle = run();
    EXPECT_EQ(_server.received().size(), nReceived) << "nothing asked";
    EXPECT_EQ(lpIdle->lastPicTime(), 5);
    // The red cache file and the stored time 5 are both there, yet the grey picture stays: the
    // stored answer alone does not bring the cached picture back.
    EXPECT_EQ(shown(*lpIdle), kPromoColor);

    vrxtest::Reply down;
    down.cut = vrxtest::Cut::TRUNCATE;
    // Only 5 bytes of the body are sent before the connection ends, so the request itself fails.
    // That is why noConnection is true here and false for a complete but unreadable body.
    down.nSentBytes = 5;
    down.szBody = promoAnswer(9, "c.png");
    _server.script("/api/promo_ipad.php", down);
    vrxsettings::set(vrxSettingKeys::kServicesEndpoint, _server.url("/api"));
    auto lpOffline = run();
    EXPECT_TRUE(lpOffline->noConnection());
    EXPECT_EQ(vrxValues::toInteger(lpOffline->jsonDictionary()["pic_time"]), 5);
    EXPECT_EQ(shown(*lpOffline), kPromoColor);
}

TEST_F(MoreGamesTest, ThePicturesWorkerFinishesItsJobWhenTheViewIsGoneMeanwhile) {
    answer(promoAnswer(5, "a.png"));
    picture("/pics/a.png", kColorA);
    {
        auto lpView = vrxpromodashboardMoreGamesView::create(vrxRect::make(0, 0, 40, 30));
        lpView->promoButton = std::make_shared<vrxButton>();
        // The loop is pumped only until the picture is being loaded, not until the view is idle,
        // because the view has to go while that work is still under way.
        ASSERT_TRUE(vrxtest::pumpUntil([&] { return lpView->isLoadingPicture(); }));
        // The worker has the downloaded bytes and is writing them: the view goes meanwhile.
    }
    for (int i = 0; i < 5; i++)
        KRunLoop::runPass(0.01);
    EXPECT_EQ(cacheBytes(), pngBytes(kColorA)) << "the worker wrote what it was given";
}

TEST_F(MoreGamesTest, TheCrossSellMailCarriesThePromotionPicture) {
    vrxStrings::loadStringFileFromString("vrxmoregames.vrxstrings", R"json({
      "newsletter_emailtitle": {"en": "Try this game"},
      "newsletter_emailtext": {"en": "Seen in %@ (%@)"},
      "dbgcrosssell_emailaddress": {"en": "friends@quillmoor.example"}})json");
    // This title fills the first %@ of the mail's text; the second one comes out empty in the text
    // expected below.
    vrxStrings::loadStringFileFromString("vrxpromodashboard_maintitle.vrxstrings", R"({"maintitle": {"en": "Orvalune HD"}})");
    // Both temporary strings live until the end of the whole expression, so the pointer stays
    // valid during the call, and the same colour gives the same length each time.
    auto lpPicture = vrxImage::fromBytes(reinterpret_cast<const uint8_t *>(pngBytes(kColorB).data()), pngBytes(kColorB).size());
    ASSERT_TRUE(lpPicture);
    std::vector<int> completed;
    vrxNotice::addObserver(vrxMoreGamesMailController::kCompletedNotification,
                           [&completed](const vrxValue &) { completed.push_back(1); });

    auto lpController = std::make_shared<vrxMoreGamesMailController>();
    lpController->sendMail(lpPicture);
    ASSERT_EQ(_mails.size(), 1u);
    const vrxMail &mail = _mails[0];
    EXPECT_EQ(mail.to, (std::vector<std::string>{"friends@quillmoor.example"}));
    EXPECT_EQ(mail.szSubject, "Try this game");
    EXPECT_EQ(mail.szText, "Seen in Orvalune HD ()");
    // The attached bytes are decoded again and compared by pixels, so the mail may hold another
    // encoding of the same picture.
    auto lpSent = vrxImage::fromBytes(reinterpret_cast<const uint8_t *>(mail.szPicture.data()), mail.szPicture.size());
    ASSERT_TRUE(lpSent);
    EXPECT_EQ(lpSent->pixels(), lpPicture->pixels());
    EXPECT_EQ(mail.szBody, "<p><b><img src='data:image/png;base64," + vrxBase64Encode(mail.szPicture) + "'></b></p>" +
                               mail.szText);
    finishMail(vrxMailResult::CANCELLED);
    EXPECT_EQ(completed.size(), 1u) << "whatever the result";

    // Without a picture the text alone; without a mail program the alert, and the end later.
    lpController->sendMail(nullptr);
    EXPECT_EQ(_mails.back().szBody, "Seen in Orvalune HD ()");
    // With neither a sink nor a display there is nothing to open a mail with, which leads to the
    // alert.
    vrxMailComposer::setSink(nullptr);
    orvtest::SavedEnv display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    lpController->sendMail(lpPicture);
    ASSERT_EQ(_alerts.size(), 1u);
    // Still 1: the end is not told inside sendMail but in a later pass, so a caller is not called
    // back while it is still sending.
    EXPECT_EQ(completed.size(), 1u);
    ASSERT_TRUE(vrxtest::pumpUntil([&] { return completed.size() == 2; }));
}

} // namespace
