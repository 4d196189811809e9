// The address rules of the client (which URLs and redirects it may follow), the escaping of
// query values and the endpoint setting's URLs, with its one log line while it is empty.

#include "SoundTestKit.h"
#include "vrxEndpoint.h"
#include "vrxQuery.h"
#include "vrxUrlPolicy.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlPolicy, HttpsEverywhereAndPlainHttpOnlyOnTheLoopback) {
    struct Case {
        const char *lpszUrl;
        bool bAllowed;
    } cases[] = {
        {"https://services.example/api/ad_link.php?udid=1", true},
        {"HTTPS://Services.Example/", true},
        {"http://127.0.0.1:8080/udid_check.php", true},
        {"http://127.255.3.9/", true},
        {"http://localhost/", true},
        {"http://LOCALHOST:99/x", true},
        {"http://[::1]:80/", true},
        {"http://services.example/", false},
        {"http://128.0.0.1/", false},
        {"http://0.0.0.0/", false},
        {"http://10.0.0.1/", false},
        {"http://127.0.0.1.services.example/", false},
        {"http://localhost.services.example/", false},
        {"http://127.0.0.1@services.example/", false}, // user name, then the real host
        {"http://services.example#@127.0.0.1/", false},
        {"http://[::ffff:127.0.0.1]/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"services.example/path", false},
        {"https://", false},
        {"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszUrl);
        // A null refusal means the address is allowed; the wording of a refusal is not tested.
        EXPECT_EQ(vrxUrlRefusal(c.lpszUrl) == nullptr, c.bAllowed);
    }
}

TEST(UrlPolicy, RedirectsNeverLeaveHttpsNorTheLoopback) {
    struct Case {
        const char *lpszFrom;
        const char *lpszTo;
        bool bAllowed;
    } cases[] = {
        {"https://a.example/", "https://b.example/store", true},
        {"http://127.0.0.1:1/", "http://127.0.0.1:2/next", true},
        {"http://127.0.0.1/", "http://localhost/next", true},
        {"https://a.example/", "http://127.0.0.1/", false},       // https to plain http
        {"https://a.example/", "http://b.example/", false},       // and to a host plain http may not reach
        {"http://127.0.0.1/", "https://b.example/", false},       // the loopback to another host
        {"http://localhost/", "ftp://localhost/", false},         // another scheme
        {"https://a.example/", "itms-apps://store.example/", false},
        {"https://a.example/", "not a url", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.lpszFrom) + " -> " + c.lpszTo);
        EXPECT_EQ(vrxRedirectRefusal(c.lpszFrom, c.lpszTo) == nullptr, c.bAllowed);
    }
}

// Letters, digits and - . _ ~ stay as they are. Other bytes turn into % and two upper-case hex
// digits, one byte at a time, so the two bytes C3 A9 give %C3%A9. A space becomes %20, not +.
TEST(Query, ValuesAreEscapedAndMembersKeepTheirOrder) {
    struct Case {
        const char *lpszText;
        const char *lpszEscaped;
    } cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a%20b"},
        {"&=?#/+%", "%26%3D%3F%23%2F%2B%25"},
        {"\xC3\xA9", "%C3%A9"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(vrxUrlEscape(c.lpszText), c.lpszEscaped) << c.lpszText;
    vrxQuery query;
    EXPECT_TRUE(query.empty());
    // The first value tries to smuggle in a member of its own. Its & and = come out as %26 and
    // %3D, so it stays one value, and the members follow in the order they were added, not sorted.
    query.add("udid", "ab&gameid=evil").add("resolution", "768x1024").add("vrxlib", "01000b01");
    EXPECT_EQ(query.str(), "udid=ab%26gameid%3Devil&resolution=768x1024&vrxlib=01000b01");
}

TEST(Endpoint, EmptySettingKeepsTheNetworkIdleWithOneLogLine) {
    // The line is logged once and then held back, so an earlier test in the same program could
    // have used it up; the reset makes the count below start from none.
    vrxEndpoint::resetLog();
    soundtest::LogCapture log;
    vrxQuery query;
    query.add("udid", "1");
    EXPECT_FALSE(vrxEndpoint::isSet(""));
    EXPECT_EQ(vrxEndpoint::url("", "ad_link.php", query), "");
    EXPECT_EQ(vrxEndpoint::url("", "udid_check.php"), "");
    // Two URLs were asked for with an empty setting, and both came back empty, but only the first
    // may log.
    EXPECT_EQ(log.count("no publisher endpoint set"), 1);

    EXPECT_TRUE(vrxEndpoint::isSet("https://services.example/api/"));
    // Exactly one slash joins endpoint and name, whether both bring one, as here, or neither does,
    // as in the next case. The ? appears only when a query is given.
    EXPECT_EQ(vrxEndpoint::url("https://services.example/api/", "/ad_link.php", query), "https://services.example/api/ad_link.php?udid=1");
    EXPECT_EQ(vrxEndpoint::url("https://services.example", "promo_ipad.php"), "https://services.example/promo_ipad.php");
    EXPECT_EQ(log.count("no publisher endpoint set"), 1);
}

} // namespace
