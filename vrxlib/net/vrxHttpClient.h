#pragma once
// HTTP GET requests of the publisher library over libcurl's multi interface, driven by the main
// run loop: while any request is in flight a pass hook moves the transfers without blocking, so
// no thread is made per request, a frame never waits on the network, and every callback runs on
// the main thread inside a run-loop pass. Only the addresses vrxUrlPolicy allows are reached
// (https with certificates checked; plain http on a loopback address). Redirects are followed
// here rather than by libcurl, so that each one passes the policy, counts against its bound and
// reaches the caller's redirect hook. Every body has a size cap; a body over it fails the
// request. The time-out of a request runs on the run loop's clock (KRunLoop::now), which tests
// replace; libcurl's own connect time-out runs on the system's. Once the desktop has asked the
// program to quit (KRunLoop::isQuitRequested) nothing more goes out: the pump moves no transfer
// again, and every request in flight or started since fails ("the program is quitting").

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class vrxHttpError : int32_t {
    NONE = 0,
    /** Not a URL, or one the address rules refuse. */
    REFUSED_URL,
    /** A redirect the address rules refuse, or whose target cannot be read. */
    REFUSED_REDIRECT,
    TOO_MANY_REDIRECTS,
    /** The request's time-out passed, or libcurl's connect time-out. */
    TIMED_OUT,
    BODY_TOO_LARGE,
    /** No answer or a broken one: refused or dropped connection, truncated body, TLS failure. */
    FAILED,
};

struct vrxHttpRequest {
    std::string szUrl;
    /** Seconds on the run loop's clock from the start to the end of the whole exchange,
     *  redirects included; 0 or less: none. */
    double fTimeoutSeconds = 30.0;
    /** libcurl's time-out for making each connection, in seconds of the system's clock. */
    int32_t nConnectTimeoutSeconds = 15;
    /** The most body bytes accepted; more fails the request with BODY_TOO_LARGE. */
    size_t nMaxBodyBytes = size_t(1) << 20;
    /** The most redirects followed; one more fails the request with TOO_MANY_REDIRECTS. */
    int32_t nMaxRedirects = 5;
};

struct vrxHttpResponse {
    vrxHttpError nError = vrxHttpError::NONE;
    /** What went wrong, for the log; empty on success. */
    std::string szErrorText;
    /** Status of the final response (any status is a success); 0 when none came. */
    int32_t nStatus = 0;
    /** Headers of the final response in the order they came. */
    std::vector<std::pair<std::string, std::string>> headers;
    std::string szBody;
    /** The URL of the last request made: the request's own, or the last redirect's target. */
    std::string szFinalUrl;
    int32_t nRedirects = 0;

    bool succeeded() const { return nError == vrxHttpError::NONE; }
    /** The first header of that name, the name compared without regard to case; empty when
     *  there is none. */
    std::string header(std::string_view szName) const;
    /** The body came whole: no Content-Length, or one that is a plain decimal number equal to
     *  the body's size. */
    bool cameWhole() const;
};

/** A request's callbacks, each optional; all run on the main thread inside a run-loop pass,
 *  never inside vrxHttpClient::get. A callback may start and cancel requests, its own too. */
struct vrxHttpHandlers {
    /** Before a redirect is followed, with the target (already allowed by the address rules). */
    std::function<void(const std::string &szUrl)> onRedirect;
    /** The final response's status, headers and URL, before its body. */
    std::function<void(const vrxHttpResponse &head)> onResponse;
    /** Body bytes as they arrive, valid during the call; they are collected for onDone too. */
    std::function<void(std::string_view szChunk)> onData;
    /** Once for every request that was not cancelled: its answer (any status) or its failure. */
    std::function<void(const vrxHttpResponse &response)> onDone;
};

class vrxHttpClient {
public:
    /** Starts a GET; main thread. Returns the request's id (never 0). A refused URL fails in the
     *  next pass, through onDone like any other failure. */
    static int32_t get(const vrxHttpRequest &request, vrxHttpHandlers handlers);
    /** A GET with the default limits and only a completion. */
    static int32_t get(const std::string &szUrl, std::function<void(const vrxHttpResponse &)> lpOnDone);
    /** Stops a request; none of its callbacks runs afterwards. Main thread, also from inside a
     *  callback. Unknown and finished ids are ignored. */
    static void cancel(int32_t nRequestId);
    /** Requests started and not yet finished or cancelled. */
    static int32_t getActiveCount();
    /** Moves every transfer as far as it goes without waiting and runs the callbacks that are
     *  due: what the run loop's pass hook calls. Main thread; a nested call (a callback pumping
     *  the run loop) does nothing. */
    static void pump();
    /** Cancels everything and closes libcurl's connections (tests). */
    static void reset();
};
