// An answer's head read line by line as libcurl hands it over, whether a body came whole, and a
// redirect's target read against the address that answered it.

#include "vrxHttpClient.h"
#include "vrxHttpHead.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds the lines in order and drops what takeLine answers, so the cases built on it judge only
// the state the head ends in. The refusal of a line is tested apart, with direct calls.
vrxHttpHead headOf(const std::vector<std::string> &lines) {
    vrxHttpHead head;
    for (const std::string &szLine : lines)
        head.takeLine(szLine);
    return head;
}

// Every line keeps its CRLF, and the bare "\r\n" is what ends a head. nHeaders counts the final
// head alone: after the 100 answer, the 404 status line starts afresh, so X-A is gone and 0
// headers remain. An unreadable status line leaves status 0, and the blank line after it does not
// make the head done.
TEST(HttpHead, LinesGiveTheFinalStatusHeadersAndRedirect) {
    struct Case {
        const char *lpszName;
        std::vector<std::string> lines;
        int32_t nStatus;
        bool bDone;
        bool bRedirect;
        size_t nHeaders;
    } cases[] = {
        {"plain", {"HTTP/1.1 200 OK\r\n", "Content-Type: text/plain\r\n", "\r\n"}, 200, true, false, 1},
        {"after continue", {"HTTP/1.1 100 Continue\r\n", "X-A: 1\r\n", "\r\n", "HTTP/1.1 404 Not Found\r\n", "\r\n"}, 404, true, false, 0},
        {"informational only", {"HTTP/1.1 100 Continue\r\n", "\r\n"}, 100, false, false, 0},
        {"redirect", {"HTTP/2 302\r\n", "location: /next\r\n", "\r\n"}, 302, true, true, 1},
        {"redirect without target", {"HTTP/1.1 301 Moved\r\n", "\r\n"}, 301, true, false, 0},
        {"not yet ended", {"HTTP/1.1 307 Temporary\r\n", "Location: /x\r\n"}, 307, false, false, 1},
        {"unreadable status", {"HTTP/1.1 2x0 OK\r\n", "\r\n"}, 0, false, false, 0},
        {"short status line", {"HTTP/1.1 20\r\n", "\r\n"}, 0, false, false, 0},
        {"nameless and colonless lines left out", {"HTTP/1.1 200 OK\r\n", ": v\r\n", "junk\r\n", "\r\n"}, 200, true, false, 0},
        {"a name of a line end only left out", {"HTTP/1.1 200 OK\r\n", "\r: v\r\n", " \r\t: w\r\n", "\r\n"}, 200, true, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        const vrxHttpHead head = headOf(c.lines);
        EXPECT_EQ(head.status(), c.nStatus);
        EXPECT_EQ(head.isDone(), c.bDone);
        EXPECT_EQ(head.isRedirect(), c.bRedirect);
        EXPECT_EQ(head.headers().size(), c.nHeaders);
    }
    // The name is found in lower case though the line wrote Content-Length, and the blanks and the
    // tab around name and value are cut: ":\t 42 " reads "42", which declaredLength gives as the
    // number 42.
    const vrxHttpHead head = headOf({"HTTP/1.1 200 OK\r\n", "  Content-Length :\t 42 \r\n", "\r\n"});
    ASSERT_NE(head.header("content-length"), nullptr);
    EXPECT_EQ(*head.header("content-length"), "42");
    EXPECT_EQ(head.declaredLength(), 42u);
}

TEST(HttpHead, AHeadPastItsBoundStopsTheHop) {
    vrxHttpHead head;
    EXPECT_TRUE(head.takeLine("HTTP/1.1 200 OK\r\n"));
    // Each filler line is 10 + 1000 + 2 = 1012 bytes, so the bound is crossed by many ordinary
    // lines and not by one huge one.
    const std::string szLine = "X-Filler: " + std::string(1000, 'f') + "\r\n";
    bool bTaken = true;
    // nBytes is what was offered before this pass. The last pass therefore takes the filler beyond
    // kMaxBytes, and a head that refused nothing would end the loop with bTaken still true and
    // fail the check below instead of running on.
    for (size_t nBytes = 0; nBytes <= vrxHttpHead::kMaxBytes && bTaken; nBytes += szLine.size())
        bTaken = head.takeLine(szLine);
    EXPECT_FALSE(bTaken);
    EXPECT_TRUE(head.isTooLarge());
    // A blank line would normally finish the head; here it must neither be taken nor make isDone
    // true, or a cut head could pass for a complete one.
    EXPECT_FALSE(head.takeLine("\r\n")) << "a head too large stays refused";
    EXPECT_FALSE(head.isDone());
}

// "anything" has 8 bytes, so "8" is whole and "9" is not. "8abc", "+8" and "-0" would pass with a
// number reader that takes signs or stops at the first letter, and the long run of nines does not
// fit in 64 bits.
TEST(HttpHead, ABodyIsWholeOnlyWhenItsDeclaredLengthIsAPlainNumberOfItsSize) {
    struct Case {
        const char *lpszLength; // null: no Content-Length
        const char *lpszBody;
        bool bWhole;
    } cases[] = {
        {nullptr, "anything", true}, {"8", "anything", true}, {"9", "anything", false},
        {"0", "", true},             {"", "", false},         {"abc", "", false},
        {"8abc", "anything", false}, {"+8", "anything", false}, {"-0", "", false},
        {"99999999999999999999999", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszLength ? c.lpszLength : "(none)");
        vrxHttpResponse response;
        response.nStatus = 200;
        // A missing header and an empty one differ: without Content-Length there is nothing to
        // compare and the body counts as whole, while an empty value is no number and fails even
        // for an empty body.
        if (c.lpszLength)
            response.headers = {{"content-length", c.lpszLength}};
        response.szBody = c.lpszBody;
        EXPECT_EQ(response.cameWhole(), c.bWhole);
    }
}

// "next" replaces only the last part of the path, giving /dir/next without the old query; "?b=2"
// keeps the path /a; "//c.example/y" takes over just the scheme. An empty location gives "", not
// the answering address itself.
TEST(HttpHead, RedirectTargetsAreReadAgainstTheAnsweringAddress) {
    struct Case {
        const char *lpszFrom;
        std::string szLocation;
        const char *lpszTarget; // "": cannot be read
    } cases[] = {
        {"https://a.example/dir/page?q=1", "https://b.example/x", "https://b.example/x"},
        {"https://a.example/dir/page?q=1", "/root", "https://a.example/root"},
        {"https://a.example/dir/page?q=1", "next", "https://a.example/dir/next"},
        {"https://a.example/dir/page?q=1", "//c.example/y", "https://c.example/y"},
        {"http://127.0.0.1:8080/a", "?b=2", "http://127.0.0.1:8080/a?b=2"},
        {"https://a.example/", "", ""},
        {"https://a.example/", std::string("https://b.example/") + '\0' + "https://evil.example/", ""},
        {"", "/root", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.szLocation);
        EXPECT_EQ(vrxHttpRedirectTarget(c.lpszFrom, c.szLocation), c.lpszTarget);
    }
}

} // namespace
