// The dashboard's affiliate links: the tracking parameter and where it goes in a link, the
// install id only with the player's consent, the link opened through the loopback server, the
// alert when the network cannot be reached, and the notice when the page did not open (the link
// went nowhere, or the browser could not take it).

#include "DashboardFixture.h"

#include "VrxTestServer.h"
#include "vrxDevice.h"
#include "vrxInstallId.h"
#include "vrxReachability.h"
#include "vrxSettingKeys.h"
#include "vrxStrings.h"
#include "vrxUrlOpener.h"
#include "vrxutils.h"

namespace {

/** The part of the bundle identifier after its last ".". */
std::string applicationName() {
    const std::string szId = vrxDevice::bundleIdentifier();
    return szId.substr(szId.rfind('.') + 1);
}

using Link = DashboardFixture;

TEST_F(Link, TheParameterTakesTheSpanFromTheFirstU1ToTheLastAmpersand) {
    const std::string P = "&u1=NEW&";
    struct Case {
        const char *lpszLink, *lpszExpected;
    };
    const Case cases[] = {
        {"http://s.example/c?id=1&u1=old&b=2", "http://s.example/c?id=1&u1=NEW&b=2"},
        // Greedy: a further parameter after "&u1=" gives way as well, up to the last "&".
        {"http://s.example/c?id=1&amp;u1=old&amp;x=9&amp;b=2", "http://s.example/c?id=1&u1=NEW&b=2"},
        {"http://s.example/c?id=1&u1=&", "http://s.example/c?id=1&u1=NEW&"},
        {"http://s.example/c?id=1&amp;b=2", "http://s.example/c?id=1&b=2"},
        {"http://s.example/c?id=1&u1=tail", "http://s.example/c?id=1&u1=tail"},
        {"http://s.example/c?a=1&b=2&u1=x", "http://s.example/c?a=1&b=2&u1=x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vrxpromodashboardManager::linkWithTrackingParameter(c.lpszLink, P), c.lpszExpected) << c.lpszLink;
}

TEST_F(Link, TheParametersValuesAreEscapedAndTheInstallIdGoesOnlyWithConsent) {
    const std::string szApp = applicationName();
    EXPECT_EQ(vrxpromodashboardManager::trackingParameter("fs", "icon", "sky ferry&u2=1"),
              "&u1=01fs110icon0" + szApp + "0sky%20ferry%26u2%3D10&");

    vrxsettings::set(vrxSettingKeys::kSendInstallId, vrxValue(1));
    EXPECT_EQ(vrxpromodashboardManager::trackingParameter("pm", "special", "ferry"),
              "&u1=01pm110special0" + szApp + "0ferry0" + vrxInstallId::get() + "&");
}

TEST_F(Link, ALinkIsOpenedWithTheParameterOfTheShownDashboard) {
    vrxtest::TestServer server;
    server.script("/click", vrxtest::Reply{});
    vrxpromodashboardManager::setWindowed(true);

    EXPECT_TRUE(vrxpromodashboardManager::navigateToLinkShareURL(server.url("/click?id=7&amp;u1=x&amp;z=1&amp;"),
                                                                 "icon", "ferry"));
    ASSERT_TRUE(vrxtest::pumpUntil([&] { return !_opened.empty(); }));
    EXPECT_EQ(_opened, std::vector<std::string>{server.url("/click?id=7&u1=01pm110icon0" + applicationName() + "0ferry0&")});
    ASSERT_EQ(server.receivedCount("/click"), 1u);
    EXPECT_EQ(server.received()[0].param("u1"), "01pm110icon0" + applicationName() + "0ferry0");
    EXPECT_TRUE(_alerts.empty());
}

TEST_F(Link, OfflineALinkIsAnAlertAndNothingOpens) {
    ASSERT_TRUE(vrxStrings::loadStringFileFromString("vrxpromodashboard.vrxstrings",
                                                     R"({"no_connection": {"en": "No connection."}})"));
    vrxReachability::setFakeState(vrxNetworkState{false, false});
    EXPECT_FALSE(vrxpromodashboardManager::navigateToLinkShareURL("http://127.0.0.1:1/c?u1=x&", "icon", "ferry"));
    ASSERT_EQ(_alerts.size(), 1u);
    EXPECT_EQ(_alerts[0].szTitle, "");
    EXPECT_EQ(_alerts[0].szMessage, "No connection.");
    EXPECT_EQ(_alerts[0].buttons, std::vector<std::string>{"OK"});
    settle();
    EXPECT_FALSE(vrxutils::isOpeningLink());
    EXPECT_TRUE(_opened.empty());
}

TEST_F(Link, APageThatDidNotOpenIsToldInThePlayersLanguage) {
    vrxtest::TestServer server;
    server.script("/click", vrxtest::Reply{});
    struct Case {
        const char *lpszWhat;
        std::string szLink;
        bool bBrowserTakesIt;
    };
    // A loopback port where nothing listens stands for an address that does not resolve.
    const Case cases[] = {{"the link leads nowhere", "http://127.0.0.1:1/click?u1=x&", true},
                          {"the desktop has no browser", server.url("/click?u1=x&"), false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszWhat);
        ASSERT_TRUE(vrxStrings::loadStringFileFromString(
            "vrxpromodashboard.vrxstrings", R"({"page_failed": {"en": "The page could not be opened."}})"));
        vrxUrlOpener::setSink([this, bTakes = c.bBrowserTakesIt](const std::string &szUrl) {
            _opened.push_back(szUrl);
            return bTakes;
        });
        _alerts.clear();
        EXPECT_TRUE(vrxpromodashboardManager::navigateToLinkShareURL(c.szLink, "special", "ferry"));
        // The dashboard may close and its tables go before the answer comes: the notice keeps
        // the text it was given.
        vrxStrings::releaseStringFiles();
        ASSERT_TRUE(vrxtest::pumpUntil([&] { return !_alerts.empty(); }));
        EXPECT_EQ(_alerts[0].szTitle, "The page could not be opened.");
        EXPECT_EQ(_alerts[0].buttons, std::vector<std::string>{"OK"});
        advance(1);
        EXPECT_FALSE(vrxutils::isOpeningLink());
        EXPECT_EQ(_alerts.size(), 1u);
    }
}

TEST_F(Link, ACancelledOpeningTellsNothing) {
    vrxtest::TestServer server;
    vrxtest::Reply slow;
    slow.fDelaySeconds = 5.0;
    server.script("/slow", slow);
    EXPECT_TRUE(vrxpromodashboardManager::navigateToLinkShareURL(server.url("/slow?u1=x&"), "icon", "ferry"));
    settle();
    vrxutils::cancelCurrentLinkshareURL();
    advance(1);
    EXPECT_TRUE(_alerts.empty());
    EXPECT_TRUE(_opened.empty());
}

TEST_F(Link, NoLinkOpensNothing) {
    EXPECT_TRUE(vrxpromodashboardManager::navigateToLinkShareURL("", "special", "ferry"));
    EXPECT_FALSE(vrxutils::isOpeningLink());
}

} // namespace
