// The HTTP client against the scripted server on 127.0.0.1, the run loop pumped by the test and
// its clock moved by hand: answers of every status, redirects (followed, refused, looping), the
// time-out on the run loop's clock, the body cap, the headers' cap (said so also where libcurl
// itself refuses a line), broken answers, cancelling, nothing more after the desktop's quit, and
// many requests at once, each callback on the main thread inside a pass.

#include "KRunLoop.h"
#include "VrxNetTestSupport.h"
#include "VrxTestServer.h"
#include "vrxHttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using vrxtest::Cut;
using vrxtest::Reply;

// Drives the HTTP client against a scripted loopback server and checks the outcome of each request
// as well as the order of its callbacks. A test scripts replies by path, starts a request whose
// handlers write into a record, and pumps the run loop until the final callback has come.
// Time-outs follow a clock the test moves by hand, while the server's delays pass in real time. A
// record is captured by reference, so it has to live until its request has ended, been cancelled
// or failed at the quit.
Reply reply(int32_t nStatus, std::string szBody) {
    Reply r;
    r.nStatus = nStatus;
    r.szBody = std::move(szBody);
    return r;
}

Reply redirectTo(std::string szTarget) {
    Reply r;
    r.szRedirectTo = std::move(szTarget);
    // The body is there to be ignored: if the client read it, "moved" would turn up in the data of
    // the redirect test.
    r.szBody = "moved";
    return r;
}

/** Everything the client told about one request, in the order it told it. */
struct Record {
    std::vector<std::string> events;
    std::vector<std::string> redirects;
    std::string szData;
    std::optional<vrxHttpResponse> done;
    // Counted apart from the stored response, because a second final callback would only overwrite
    // that and go unnoticed.
    int nDone = 0;
};

vrxHttpHandlers recordInto(Record &record) {
    vrxHttpHandlers handlers;
    handlers.onRedirect = [&record](const std::string &szUrl) {
        record.events.push_back("redirect");
        record.redirects.push_back(szUrl);
    };
    handlers.onResponse = [&record](const vrxHttpResponse &head) { record.events.push_back("response " + std::to_string(head.nStatus)); };
    handlers.onData = [&record](std::string_view szChunk) {
        // Chunks that follow each other become one event, since how a body is split on its way is
        // not fixed. The bytes themselves are all kept, in order.
        if (record.events.empty() || record.events.back() != "data")
            record.events.push_back("data");
        record.szData += szChunk;
    };
    handlers.onDone = [&record](const vrxHttpResponse &response) {
        record.events.push_back("done");
        record.done = response;
        record.nDone++;
    };
    return handlers;
}

class HttpClient : public vrxtest::NetFixture {
protected:
    vrxtest::TestServer _server;

    void SetUp() override {
        NetFixture::SetUp();
        ASSERT_NE(_server.port(), 0) << "the loopback server could not bind";
    }

    // The URL is always set here, so a request passed in needs only its limits. The returned id is
    // what cancel takes.
    int32_t start(const std::string &szPath, Record &record, vrxHttpRequest request = vrxHttpRequest()) {
        request.szUrl = _server.url(szPath);
        return vrxHttpClient::get(request, recordInto(record));
    }

    static bool finish(Record &record) {
        return vrxtest::pumpUntil([&record] { return record.done.has_value(); });
    }

    /** "/slow" held by the server (30 s, cut short when it stops), "/trickle" sending its 400
     *  bytes 10 at a time every 20 ms. */
    void scriptSlowAndTrickling() {
        // At 10 bytes every 20 ms the 400 bytes take about 0.8 s, long enough to cancel or quit in
        // the middle of the body.
        Reply slow = reply(200, "never seen");
        slow.fDelaySeconds = 30;
        Reply trickle = reply(200, std::string(400, 'x'));
        trickle.nChunkBytes = 10;
        trickle.fChunkDelaySeconds = 0.02;
        _server.script("/slow", slow);
        _server.script("/trickle", trickle);
    }
};

TEST_F(HttpClient, AnswersOfAnyStatusArriveWithTheirHeadersAndBody) {
    struct Case {
        int32_t nStatus;
        const char *lpszBody;
    } cases[] = {{200, "{\"result\":1}"}, {404, "not here"}, {500, "server trouble"}, {204, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nStatus);
        Reply r = reply(c.nStatus, c.lpszBody);
        r.headers = {{"X-Error-Message", "quota reached"}};
        const std::string szPath = "/status" + std::to_string(c.nStatus);
        _server.script(szPath, r);
        Record record;
        start(szPath, record);
        ASSERT_TRUE(finish(record));
        const vrxHttpResponse &response = *record.done;
        EXPECT_TRUE(response.succeeded()) << "an error status is an answer, not a failure";
        EXPECT_EQ(response.nStatus, c.nStatus);
        EXPECT_EQ(response.szBody, c.lpszBody);
        EXPECT_EQ(response.header("x-error-message"), "quota reached") << "header names compare without case";
        EXPECT_EQ(response.szFinalUrl, _server.url(szPath));
        std::vector<std::string> expected = {"response " + std::to_string(c.nStatus)};
        // An empty body brings no data event, so the 204 case expects the response and the end
        // only.
        if (*c.lpszBody)
            expected.push_back("data");
        expected.push_back("done");
        EXPECT_EQ(record.events, expected);
        EXPECT_EQ(record.szData, c.lpszBody);
    }
    EXPECT_EQ(vrxHttpClient::getActiveCount(), 0);
}

TEST_F(HttpClient, QueryReachesTheServerAsBuilt) {
    _server.script("/ad_link.php", reply(200, "{}"));
    Record record;
    start("/ad_link.php?udid=ab%26cd&vrxlib=01000b01", record);
    ASSERT_TRUE(finish(record));
    auto received = _server.received();
    ASSERT_EQ(received.size(), 1u);
    // The raw query must arrive unchanged. %26 is an escaped ampersand: decoded too early it would
    // split the udid value in two, and only param turns it into "ab&cd".
    EXPECT_EQ(received[0].szQuery, "udid=ab%26cd&vrxlib=01000b01");
    EXPECT_EQ(received[0].param("udid"), "ab&cd");
}

TEST_F(HttpClient, TwoRedirectsAreFollowedAndTheFinalUrlReported) {
    _server.script("/start", redirectTo("/hop")); // relative, read against the hop's own URL
    // The second target is a full URL, so one chain covers both forms a redirect can take.
    _server.script("/hop", redirectTo(_server.url("/final")));
    _server.script("/final", reply(200, "landed"));
    Record record;
    start("/start", record);
    ASSERT_TRUE(finish(record));
    const vrxHttpResponse &response = *record.done;
    ASSERT_TRUE(response.succeeded()) << response.szErrorText;
    EXPECT_EQ(response.nStatus, 200);
    EXPECT_EQ(response.szBody, "landed") << "the redirects' own bodies are not read";
    EXPECT_EQ(response.szFinalUrl, _server.url("/final"));
    EXPECT_EQ(response.nRedirects, 2);
    EXPECT_EQ(record.redirects, (std::vector<std::string>{_server.url("/hop"), _server.url("/final")}));
    // Each redirect is told before the final response, and the redirects' own statuses and bodies
    // cause no event.
    EXPECT_EQ(record.events, (std::vector<std::string>{"redirect", "redirect", "response 200", "data", "done"}));
    std::vector<std::string> paths;
    for (const auto &entry : _server.received())
        paths.push_back(entry.szPath);
    EXPECT_EQ(paths, (std::vector<std::string>{"/start", "/hop", "/final"}));
}

TEST_F(HttpClient, RedirectLoopStopsAtTheBound) {
    _server.script("/a", redirectTo("/b"));
    _server.script("/b", redirectTo("/a"));
    Record record;
    vrxHttpRequest request;
    // The requests go a, b, a, b, a, b. The first is the request itself and the next five are the
    // redirects allowed; the redirect in the sixth answer is one too many and ends it.
    request.nMaxRedirects = 5;
    start("/a", record, request);
    ASSERT_TRUE(finish(record));
    EXPECT_EQ(record.done->nError, vrxHttpError::TOO_MANY_REDIRECTS);
    EXPECT_EQ(record.redirects.size(), 5u);
    EXPECT_EQ(_server.received().size(), 6u) << "the request and five redirects, no more";
}

TEST_F(HttpClient, RedirectsTheRulesRefuseAreNotFollowed) {
    // Targets that stay on this machine, so that a fault here sends nothing elsewhere.
    const std::string targets[] = {"ftp://127.0.0.1/file", "file:///etc/hostname", "http://0.0.0.0:" + std::to_string(_server.port()) + "/x",
                                   "gopher://localhost/"};
    int nCase = 0;
    for (const std::string &szTarget : targets) {
        SCOPED_TRACE(szTarget);
        const std::string szPath = "/away" + std::to_string(nCase++);
        _server.script(szPath, redirectTo(szTarget));
        Record record;
        start(szPath, record);
        ASSERT_TRUE(finish(record));
        EXPECT_EQ(record.done->nError, vrxHttpError::REFUSED_REDIRECT);
        EXPECT_TRUE(record.redirects.empty()) << "the hook hears only of redirects that are followed";
    }
    EXPECT_EQ(_server.receivedCount("/x"), 0u);
}

TEST_F(HttpClient, RefusedUrlFailsInTheNextPassNotInsideGet) {
    const std::string urls[] = {"http://0.0.0.0:1/", "ftp://127.0.0.1/", "no url at all", ""};
    for (const std::string &szUrl : urls) {
        SCOPED_TRACE(szUrl);
        Record record;
        vrxHttpRequest request;
        request.szUrl = szUrl;
        vrxHttpClient::get(request, recordInto(record));
        // A caller can thus store the id or finish its own set-up after get returns, before any
        // callback runs, even when the URL is refused at once.
        EXPECT_FALSE(record.done.has_value()) << "no callback runs inside get";
        KRunLoop::runPass();
        ASSERT_TRUE(record.done.has_value());
        EXPECT_EQ(record.done->nError, vrxHttpError::REFUSED_URL);
        EXPECT_EQ(record.events, std::vector<std::string>{"done"});
    }
    EXPECT_EQ(vrxHttpClient::getActiveCount(), 0);
}

TEST_F(HttpClient, SlowServerTimesOutOnTheRunLoopClock) {
    Reply slow = reply(200, "late");
    slow.fDelaySeconds = 30; // cut short when the server stops
    _server.script("/slow", slow);
    Record record;
    start("/slow", record); // 30 s by default
    // The request has to be at the server before the clock moves, so that the time-out hits one
    // that is waiting for its answer.
    ASSERT_TRUE(vrxtest::pumpUntil([this] { return _server.receivedCount("/slow") == 1; }));
    _clock.advance(29.5);
    // Several passes give a time-out that comes too early the chance to show.
    for (int i = 0; i < 20; i++)
        KRunLoop::runPass();
    EXPECT_FALSE(record.done.has_value()) << "still within its time";
    // 29.5 and 1.0 make 30.5 seconds, just past the default of 30. The time-out is due in the very
    // next pass, without real waiting.
    _clock.advance(1.0);
    KRunLoop::runPass();
    ASSERT_TRUE(record.done.has_value());
    EXPECT_EQ(record.done->nError, vrxHttpError::TIMED_OUT);
    EXPECT_EQ(vrxHttpClient::getActiveCount(), 0);
}

TEST_F(HttpClient, TimeOutCoversABodyStillArriving) {
    Reply trickle = reply(200, std::string(64, 'x'));
    trickle.nChunkBytes = 8;
    trickle.fChunkDelaySeconds = 0.05;
    _server.script("/trickle", trickle);
    Record record;
    vrxHttpRequest request;
    request.fTimeoutSeconds = 5;
    start("/trickle", record, request);
    // Waiting for the first bytes makes sure that the headers are in and the body has begun: a
    // limit that covered only the wait for an answer would no longer apply here.
    ASSERT_TRUE(vrxtest::pumpUntil([&] { return !record.szData.empty(); }));
    // The limit is 5 seconds and the clock moves by those 5, while the whole body would need only
    // about 0.4 s of real time.
    _clock.advance(5);
    KRunLoop::runPass();
    ASSERT_TRUE(record.done.has_value());
    EXPECT_EQ(record.done->nError, vrxHttpError::TIMED_OUT);
    EXPECT_TRUE(record.done->szBody.empty()) << "a failed request hands over no partial body";
}

TEST_F(HttpClient, BodyOverTheCapFailsTheRequest) {
    // The body has 65536 bytes against a cap of 16384. With a declared length the excess is known
    // from the headers; in the chunked case it can only be found by counting what arrives.
    const std::string szBig(64 * 1024, 'b');
    Reply declared = reply(200, szBig); // with its length
    Reply chunked = reply(200, szBig);  // without one
    chunked.nChunkBytes = 4096;
    // Exactly as long as the cap, which must pass: the limit is the largest size allowed, not the
    // first one refused.
    Reply exact = reply(200, std::string(16 * 1024, 'e'));
    _server.script("/declared", declared);
    _server.script("/chunked", chunked);
    _server.script("/exact", exact);
    struct Case {
        const char *lpszPath;
        vrxHttpError nError;
    } cases[] = {{"/declared", vrxHttpError::BODY_TOO_LARGE}, {"/chunked", vrxHttpError::BODY_TOO_LARGE}, {"/exact", vrxHttpError::NONE}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszPath);
        Record record;
        vrxHttpRequest request;
        request.nMaxBodyBytes = 16 * 1024;
        start(c.lpszPath, record, request);
        ASSERT_TRUE(finish(record));
        EXPECT_EQ(record.done->nError, c.nError) << record.done->szErrorText;
        // Holds for the failing cases too: what was handed over before the failure stays within
        // the cap.
        EXPECT_LE(record.szData.size(), request.nMaxBodyBytes) << "no more than the cap is handed over";
    }
}

TEST_F(HttpClient, BrokenAnswersFail) {
    // Both bodies stop after 1000 of 4000 bytes. One lacks the end that chunked sending requires,
    // the other falls short of its declared length, and neither may pass for a complete answer.
    Reply dropped = reply(200, std::string(4000, 'd'));
    dropped.cut = Cut::DROP; // chunked, closed mid-body
    dropped.nSentBytes = 1000;
    Reply truncated = reply(200, std::string(4000, 't'));
    truncated.cut = Cut::TRUNCATE; // Content-Length 4000, 1000 sent
    truncated.nSentBytes = 1000;
    _server.script("/dropped", dropped);
    _server.script("/truncated", truncated);
    for (const char *lpszPath : {"/dropped", "/truncated"}) {
        SCOPED_TRACE(lpszPath);
        Record record;
        start(lpszPath, record);
        ASSERT_TRUE(finish(record));
        EXPECT_EQ(record.done->nError, vrxHttpError::FAILED);
        EXPECT_FALSE(record.done->szErrorText.empty());
        EXPECT_TRUE(record.done->szBody.empty());
        EXPECT_EQ(record.nDone, 1);
    }
    // Nothing listens there once the server is gone: the connection is refused.
    const std::string szGone = _server.url("/gone");
    _server.stop();
    Record record;
    vrxHttpRequest request;
    request.szUrl = szGone;
    vrxHttpClient::get(request, recordInto(record));
    ASSERT_TRUE(finish(record));
    EXPECT_EQ(record.done->nError, vrxHttpError::FAILED);
}

TEST_F(HttpClient, HeadersPastTheLimitFailTheRequestAndSaySo) {
    // Many lines that together pass the limit, one line that passes it alone, and one longer than
    // libcurl itself reads.
    Reply many = reply(200, "body");
    // No single line comes near the limit, but 200 lines of over 400 bytes make more than 80000,
    // past 65536. This case needs a running total.
    for (int i = 0; i < 200; i++)
        many.headers.emplace_back("X-Filler-" + std::to_string(i), std::string(400, 'h'));
    Reply oneLong = reply(200, "body");
    oneLong.headers.emplace_back("X-Long", std::string(80 * 1024, 'l'));
    Reply oneHuge = reply(200, "body");
    // At 409600 bytes the line is refused by libcurl itself, so the client has to turn that
    // refusal into its own message.
    oneHuge.headers.emplace_back("X-Huge", std::string(400 * 1024, 'u'));
    _server.script("/many", many);
    _server.script("/long", oneLong);
    _server.script("/huge", oneHuge);
    for (const char *lpszPath : {"/many", "/long", "/huge"}) {
        SCOPED_TRACE(lpszPath);
        Record record;
        start(lpszPath, record);
        ASSERT_TRUE(finish(record));
        EXPECT_EQ(record.done->nError, vrxHttpError::FAILED);
        // The same text is expected in all three cases, so a caller cannot tell, and need not
        // know, which layer noticed the excess.
        EXPECT_EQ(record.done->szErrorText, "the headers are larger than 65536 bytes");
        EXPECT_TRUE(record.done->szBody.empty());
    }
}

TEST_F(HttpClient, CancelledRequestsSayNothingMore) {
    scriptSlowAndTrickling();
    _server.script("/other", reply(200, "other"));

    // From outside, while the server holds the request.
    Record waiting;
    const int32_t nWaiting = start("/slow", waiting);
    // From inside its own data callback, and a second cancel of the same id.
    Record streaming;
    // The callback reads the id through a reference, and the id is assigned only when get returns.
    // This works because no callback runs inside get.
    int32_t nStreaming = 0, nDataCalls = 0;
    vrxHttpHandlers handlers = recordInto(streaming);
    // Replaces the recording handler, so the cancels happen while the client is in the middle of
    // delivering data. The second one must do nothing.
    handlers.onData = [&](std::string_view) {
        nDataCalls++;
        vrxHttpClient::cancel(nStreaming);
        vrxHttpClient::cancel(nStreaming);
    };
    vrxHttpRequest request;
    request.szUrl = _server.url("/trickle");
    nStreaming = vrxHttpClient::get(request, handlers);
    // A request that goes on beside them.
    Record other;
    start("/other", other);

    // Makes sure that the request is held by the server when it is cancelled, not still on its way
    // there.
    ASSERT_TRUE(vrxtest::pumpUntil([this] { return _server.receivedCount("/slow") == 1; }));
    vrxHttpClient::cancel(nWaiting);
    ASSERT_TRUE(finish(other));
    EXPECT_TRUE(other.done->succeeded());
    // The condition is never met, so this just pumps for 0.3 s. The trickling body would send
    // about 15 more chunks in that time, enough to show a callback that slipped through.
    vrxtest::pumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(waiting.nDone + streaming.nDone, 0);
    EXPECT_TRUE(waiting.events.empty());
    EXPECT_EQ(nDataCalls, 1) << "no data after the cancel";
    // The client counts a cancelled request as gone although the server may still be holding it.
    EXPECT_EQ(vrxHttpClient::getActiveCount(), 0);
    vrxHttpClient::cancel(nWaiting); // finished ids are ignored
}

TEST_F(HttpClient, NothingGoesOutAfterTheDesktopsQuit) {
    // At the quit a request the server holds and one whose body trickles in both fail, and no byte
    // more is read; one started after the quit fails in the next pass and never reaches the server.
    scriptSlowAndTrickling();
    _server.script("/after", reply(200, "after"));
    Record waiting, streaming, after;
    start("/slow", waiting);
    start("/trickle", streaming);
    // Both states are needed before the quit: one request without any answer and one with part of
    // its body delivered.
    ASSERT_TRUE(vrxtest::pumpUntil([&] { return _server.receivedCount("/slow") == 1 && !streaming.szData.empty(); }));
    KRunLoop::requestQuit();
    // Started after the quit but before the next pass, so its failure must come in the same pass
    // as that of the other two.
    start("/after", after);
    const size_t nReadAtTheQuit = streaming.szData.size();
    KRunLoop::runPass();
    for (const Record *lpRecord : {&waiting, &streaming, &after}) {
        // Without a final response the text "(not ended)" is compared instead, so a request that
        // hangs gives a readable failure and not a read of an empty optional.
        EXPECT_EQ(lpRecord->done ? lpRecord->done->szErrorText : "(not ended)", "the program is quitting");
        EXPECT_TRUE(lpRecord->done && lpRecord->done->nError == vrxHttpError::FAILED);
    }
    vrxtest::pumpUntil([] { return false; }, 0.3);
    // The server goes on trickling during the 0.3 s, so an unchanged size shows that the client
    // has stopped reading.
    EXPECT_EQ(streaming.szData.size(), nReadAtTheQuit);
    // Fewer than 400 bytes shows that the body really was interrupted; otherwise the check above
    // would prove nothing.
    EXPECT_LT(nReadAtTheQuit, 400u);
    EXPECT_EQ(_server.receivedCount("/after"), 0u);
    EXPECT_EQ(vrxHttpClient::getActiveCount(), 0);
}

TEST_F(HttpClient, ManyRequestsInFlightCompleteOnTheMainThreadInsideAPass) {
    constexpr int kRequests = 24;
    for (int i = 0; i < kRequests; i++) {
        Reply r = reply(200, "body " + std::to_string(i));
        // The delays run from 0 to 0.04 s in turn, so the answers need not arrive in the order of
        // the requests.
        r.fDelaySeconds = 0.01 * (i % 5);
        _server.script("/many" + std::to_string(i), r);
    }
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> bodies(kRequests);
    int nDone = 0, nOffMain = 0, nOutsidePass = 0;
    for (int i = 0; i < kRequests; i++) {
        vrxHttpRequest request;
        request.szUrl = _server.url("/many" + std::to_string(i));
        vrxHttpHandlers handlers;
        // The index is captured by value, as each handler must keep its own; by reference it would
        // be gone after the loop. The counters are shared and take no lock, which relies on the
        // callbacks running on the main thread.
        handlers.onDone = [&, i](const vrxHttpResponse &response) {
            nDone++;
            nOffMain += std::this_thread::get_id() != mainThread;
            // A depth of 0 means that no pass is running, so the count stays 0 only if each end is
            // told from inside a pass.
            nOutsidePass += KRunLoop::getPassDepth() == 0;
            bodies[i] = response.szBody;
        };
        vrxHttpClient::get(request, handlers);
    }
    EXPECT_EQ(vrxHttpClient::getActiveCount(), kRequests);
    ASSERT_TRUE(vrxtest::pumpUntil([&] { return nDone == kRequests; }));
    EXPECT_EQ(nOffMain, 0);
    EXPECT_EQ(nOutsidePass, 0);
    // Each body must be found under its own index, which would show answers mixed up between
    // requests.
    for (int i = 0; i < kRequests; i++)
        EXPECT_EQ(bodies[i], "body " + std::to_string(i));
    EXPECT_EQ(vrxHttpClient::getActiveCount(), 0);
}

TEST_F(HttpClient, CallbacksMayStartRequests) {
    _server.script("/first", reply(200, "1"));
    _server.script("/second", reply(200, "2"));
    Record second;
    vrxHttpRequest request;
    request.szUrl = _server.url("/first");
    vrxHttpHandlers handlers;
    // The second request starts while the client is still ending the first, so its list of
    // requests changes in the middle of a callback. The record for it is declared outside because
    // it must outlive this handler.
    handlers.onDone = [&](const vrxHttpResponse &) {
        vrxHttpRequest next;
        next.szUrl = _server.url("/second");
        vrxHttpClient::get(next, recordInto(second));
    };
    vrxHttpClient::get(request, handlers);
    ASSERT_TRUE(finish(second));
    EXPECT_EQ(second.done->szBody, "2");
}

} // namespace
