// The affiliate link opener against the scripted server on 127.0.0.1, the run loop's clock
// moved by hand: the notices with the clock's time when each came, the address that reaches
// the opener's sink, and the current-link slot (a second link is ignored while it is taken).

#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "TestSupport.h"
#include "VrxNetTestSupport.h"
#include "VrxTestServer.h"
#include "vrxHttpClient.h"
#include "vrxUrlOpener.h"
#include "vrxutils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using vrxtest::Reply;

struct Notice {
    std::string szName;
    /** Seconds on the run loop's clock since the test began. */
    double fAt;
    bool operator==(const Notice &other) const { return szName == other.szName && std::fabs(fAt - other.fAt) < 1e-6; }
};

std::ostream &operator<<(std::ostream &out, const Notice &notice) {
    return out << notice.szName << " at " << notice.fAt;
}

Reply redirectTo(const std::string &szTarget) {
    Reply r;
    r.szRedirectTo = szTarget;
    return r;
}

class LinkOpener : public vrxtest::NetFixture {
protected:
    void SetUp() override {
        NetFixture::SetUp();
        ASSERT_NE(_server.port(), 0) << "the loopback server could not bind";
        _t0 = _clock.now();
        for (const char *lpszName : {VRXLIB_NOTIFICATION_OPENLINKSHAREURL_STARTED, VRXLIB_NOTIFICATION_OPENLINKSHAREURL_LONGDELAY,
                                     VRXLIB_NOTIFICATION_OPENLINKSHAREURL_ENDED}) {
            KNotificationCenter::addObserver(lpszName, [this, szName = std::string(lpszName)] {
                _notices.push_back({szName.substr(szName.rfind('_') + 1), _clock.now() - _t0});
            });
        }
        vrxUrlOpener::setSink([this](const std::string &szUrl) {
            _opened.push_back({szUrl, _clock.now() - _t0});
            return true;
        });
    }
    void TearDown() override {
        vrxutils::resetLinkOpener();
        vrxUrlOpener::setSink(nullptr);
        NetFixture::TearDown();
    }

    /** Moves the clock and lets the run loop handle what became due. */
    void advance(double fSeconds) {
        _clock.advance(fSeconds);
        while (KRunLoop::runPass()) {
        }
    }
    bool pumpUntilNotices(size_t nCount) {
        return vrxtest::pumpUntil([&] { return _notices.size() >= nCount; });
    }

    vrxtest::TestServer _server;
    double _t0 = 0;
    std::vector<Notice> _notices;
    std::vector<Notice> _opened;
};

TEST_F(LinkOpener, ASlowLinkThroughTwoRedirectsOpensItsLastAddress) {
    _server.script("/click", redirectTo(_server.url("/track")));
    _server.script("/track", redirectTo(_server.url("/store/game")));
    Reply store;
    store.szBody = std::string(200000, 's'); // a store page the opener never reads
    store.fDelaySeconds = 0.3;
    _server.script("/store/game", store);

    vrxutils::openLinkshareURL(_server.url("/click?u1=ad"));
    EXPECT_EQ(_notices, (std::vector<Notice>{{"STARTED", 0}}));
    // The store page is slow: 0.8 s on, the connecting panel's notice.
    advance(0.8);
    EXPECT_EQ(_notices.back(), (Notice{"LONGDELAY", 0.8}));
    ASSERT_TRUE(vrxtest::pumpUntil([&] { return !_opened.empty(); }));
    EXPECT_EQ(_opened, (std::vector<Notice>{{_server.url("/store/game"), 0.8}})) << "the last redirect's address";
    EXPECT_EQ(_server.receivedCount("/store/game"), 1u);

    advance(0.2);
    EXPECT_EQ(_notices.size(), 2u) << "ENDED comes 0.25 s after the opening";
    EXPECT_TRUE(vrxutils::isOpeningLink());
    advance(0.05);
    EXPECT_EQ(_notices, (std::vector<Notice>{{"STARTED", 0}, {"LONGDELAY", 0.8}, {"ENDED", 1.05}}));
    EXPECT_FALSE(vrxutils::isOpeningLink());
    advance(5);
    EXPECT_EQ(_notices.size(), 3u) << "ENDED once";
}

TEST_F(LinkOpener, AQuickFailureEndsAtOnceWithoutTheLongDelay) {
    // Nothing listens where a stopped server was: the connection is refused.
    vrxtest::TestServer gone;
    const std::string szRefused = gone.url("/click");
    gone.stop();
    _server.script("/other", Reply());

    vrxutils::openLinkshareURL(szRefused);
    ASSERT_TRUE(pumpUntilNotices(2));
    EXPECT_EQ(_notices, (std::vector<Notice>{{"STARTED", 0}, {"ENDED", 0}}));
    // The slot stays taken for 0.25 s: a tap repeated at once is not a second request.
    advance(0.1);
    vrxutils::openLinkshareURL(_server.url("/other"));
    advance(0.15);
    EXPECT_FALSE(vrxutils::isOpeningLink());
    advance(1);
    EXPECT_EQ(_notices.size(), 2u) << "no LONGDELAY after the end";
    EXPECT_TRUE(_opened.empty());
    EXPECT_EQ(_server.receivedCount("/other"), 0u);

    vrxutils::openLinkshareURL(_server.url("/other"));
    ASSERT_TRUE(vrxtest::pumpUntil([&] { return !_opened.empty(); }));
    EXPECT_EQ(_opened.front().szName, _server.url("/other"));
}

TEST_F(LinkOpener, ABusyOpenerIgnoresASecondLink) {
    Reply slow;
    slow.fDelaySeconds = 0.3;
    _server.script("/first", slow);
    _server.script("/second", Reply());

    vrxutils::openLinkshareURL(_server.url("/first"));
    vrxutils::openLinkshareURL(_server.url("/second"));
    ASSERT_TRUE(vrxtest::pumpUntil([&] { return !_opened.empty(); }));
    advance(0.25);
    EXPECT_EQ(_opened.size(), 1u);
    EXPECT_EQ(_opened.front().szName, _server.url("/first"));
    EXPECT_EQ(_server.receivedCount("/second"), 0u);
    EXPECT_EQ(_notices, (std::vector<Notice>{{"STARTED", 0}, {"ENDED", 0.25}})) << "no notice of the ignored link";
}

TEST_F(LinkOpener, AnUnusableAddressEndsInALaterPassAndFreesTheSlot) {
    _server.script("/good", Reply());
    // Addresses the library may not reach: another scheme, plain http off the loopback, none.
    for (const std::string &szUrl : {std::string("ftp://127.0.0.1/file"), std::string("http://example.org/"),
                                     std::string("not a url"), std::string()}) {
        _notices.clear();
        vrxutils::openLinkshareURL(szUrl);
        EXPECT_TRUE(_notices.empty()) << szUrl << ": never before the call returns";
        EXPECT_FALSE(vrxutils::isOpeningLink()) << szUrl;
        advance(0);
        EXPECT_EQ(_notices, (std::vector<Notice>{{"ENDED", 0}})) << szUrl;
    }
    vrxutils::openLinkshareURL(_server.url("/good"));
    ASSERT_TRUE(vrxtest::pumpUntil([&] { return !_opened.empty(); }));
    EXPECT_TRUE(_server.received().size() == 1);
}

TEST_F(LinkOpener, ARedirectOffTheLoopbackIsAFailure) {
    // The loopback may not send the opener anywhere else, nor to another scheme.
    _server.script("/away", redirectTo("https://store.quillmoorgames.example/game"));
    _server.script("/scheme", redirectTo("market://details?id=1"));
    for (const char *lpszPath : {"/away", "/scheme"}) {
        _notices.clear();
        vrxutils::openLinkshareURL(_server.url(lpszPath));
        ASSERT_TRUE(pumpUntilNotices(2)) << lpszPath;
        EXPECT_EQ(_notices.back().szName, "ENDED") << lpszPath;
        advance(0.25);
    }
    EXPECT_TRUE(_opened.empty());
}

TEST_F(LinkOpener, CancelEndsTheOpeningOnce) {
    // The server holds its answer for a second: the cancel falls while the opening is under way,
    // its request at the server and no answer out yet (checked, and printed with its margin).
    constexpr double kHeldSeconds = 1;
    Reply slow;
    slow.fDelaySeconds = kHeldSeconds;
    _server.script("/slow", slow);
    const auto answered = [&] {
        const std::vector<vrxtest::Received> received = _server.received();
        return !received.empty() && received.front().answeredAt != received.front().arrivedAt;
    };

    vrxutils::openLinkshareURL(_server.url("/slow"));
    ASSERT_TRUE(vrxtest::pumpUntil([&] { return _server.receivedCount("/slow") == 1; }));
    advance(0.5);
    const bool bAnsweredBeforeTheCancel = answered();
    const auto cancelled = std::chrono::steady_clock::now();
    vrxutils::cancelCurrentLinkshareURL();
    ASSERT_FALSE(bAnsweredBeforeTheCancel) << "the answer went out before the cancel";
    EXPECT_EQ(_notices, (std::vector<Notice>{{"STARTED", 0}, {"ENDED", 0.5}}));
    EXPECT_FALSE(vrxutils::isOpeningLink());
    // The answer that comes later opens nothing, and the long delay never comes: the server's
    // answer goes out, every transfer is over, and then the clock passes the long delay.
    ASSERT_TRUE(vrxtest::pumpUntil(answered, kHeldSeconds + 10)) << "the server never answered";
    const double fAnsweredAfter =
        std::chrono::duration<double>(_server.received().front().answeredAt - cancelled).count();
    ASSERT_TRUE(vrxtest::pumpUntil([] { return vrxHttpClient::getActiveCount() == 0; }));
    advance(1);
    std::cout << "[          ] the server's answer went out " << fAnsweredAfter << " s after the cancel" << std::endl;
    EXPECT_TRUE(_opened.empty());
    EXPECT_EQ(_notices.size(), 2u);

    // With nothing being opened, cancelling still says ENDED (the connecting panel closes).
    vrxutils::cancelCurrentLinkshareURL();
    EXPECT_EQ(_notices.back(), (Notice{"ENDED", 1.5}));
}

TEST_F(LinkOpener, CancelAfterTheOpeningEndsItOnce) {
    _server.script("/fast", Reply());
    vrxutils::openLinkshareURL(_server.url("/fast"));
    ASSERT_TRUE(vrxtest::pumpUntil([&] { return !_opened.empty(); }));
    // Opened, ENDED not yet due: cancelling ends it now, and the pending end adds nothing.
    vrxutils::cancelCurrentLinkshareURL();
    advance(1);
    EXPECT_EQ(_notices, (std::vector<Notice>{{"STARTED", 0}, {"ENDED", 0}}));
}

/** The desktop's real path: no sink, a display, and a stub xdg-open first on PATH that writes
 *  the arguments it gets, each ended by a zero byte, to a file. */
class LinkOpenerOnTheDesktop : public LinkOpener {
protected:
    void SetUp() override {
        LinkOpener::SetUp();
        vrxUrlOpener::setSink(nullptr);
        const std::string szScript = "#!/bin/sh\n"
                                     "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + _helpers.file("args.part") + "'\n"
                                     "mv '" + _helpers.file("args.part") + "' '" + _helpers.file("args") + "'\n";
        const std::string szProgram = _helpers.file("bin/xdg-open");
        ASSERT_TRUE(orvtest::writeFile(szProgram, szScript));
        chmod(szProgram.c_str(), 0755);
        orvtest::setEnv("PATH", _helpers.file("bin") + ":/usr/bin:/bin");
        orvtest::setEnv("DISPLAY", ":99");
        unsetenv("WAYLAND_DISPLAY");
    }

    orvtest::SavedEnv _path{"PATH"}, _display{"DISPLAY"}, _wayland{"WAYLAND_DISPLAY"};
    orvtest::TempDir _helpers;
};

TEST_F(LinkOpenerOnTheDesktop, TheLastAddressGoesToXdgOpenAsOneArgument) {
    // A last address that a shell would have taken apart.
    const std::string szStorePath = "/store/game?ref=a;touch%20x&b=$(id)";
    _server.script("/click", redirectTo(_server.url(szStorePath)));
    _server.script("/store/game", Reply());

    vrxutils::openLinkshareURL(_server.url("/click"));
    ASSERT_TRUE(vrxtest::pumpUntil([&] { return std::filesystem::exists(_helpers.file("args")); }));
    const std::vector<uint8_t> args = orvtest::readFile(_helpers.file("args"));
    EXPECT_EQ(std::string(args.begin(), args.end()), _server.url(szStorePath) + '\0');
    advance(0.25);
    EXPECT_EQ(_notices.back().szName, "ENDED");
}

TEST(UrlOpener, HandsOverWebAddressesOnly) {
    std::vector<std::string> opened;
    vrxUrlOpener::setSink([&](const std::string &szUrl) {
        opened.push_back(szUrl);
        return true;
    });
    const std::pair<const char *, bool> cases[] = {
        {"https://store.quillmoorgames.example/orvalune-hd/review", true},
        {"HTTP://Example.org/a?b=c%20d", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"market://details?id=1", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.example/x y", false},
        {"https://a.example/\n--help", false},
        {"-https://a.example/", false},
        {"", false},
    };
    for (const auto &[lpszUrl, bOpened] : cases) {
        opened.clear();
        EXPECT_EQ(vrxUrlOpener::open(lpszUrl), bOpened) << lpszUrl;
        EXPECT_EQ(opened.size(), bOpened ? 1u : 0u) << lpszUrl;
    }
    vrxUrlOpener::setSink(nullptr);
}

} // namespace
