#pragma once
// The publisher library's endpoints in a test: an HTTP server on 127.0.0.1 (never any other
// address) on a free port, run by a thread of its own that the test starts and stops. Each path
// answers as the test scripts it: status, body, headers, a delay, a redirect, a body sent in
// slow chunks, a connection dropped mid-body or a body shorter than its declared length. The
// server records every request it received (path, query and when it came), and it bounds
// itself: past its request budget or its lifetime it answers nothing more and stops.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vrxtest {

/** Seconds a connection is given for its request, the first or the next on a kept one, as a real
 *  server gives them; a stop does not wait for them. */
constexpr int kRequestWaitSeconds = 10;

/** How a scripted answer ends. */
enum class Cut {
    /** The whole answer. */
    NONE,
    /** Chunked, without a length: nSentBytes of the body, then the connection closes. */
    DROP,
    /** Content-Length of the whole body, nSentBytes of it, then the connection closes. */
    TRUNCATE,
};

struct Reply {
    int32_t nStatus = 200;
    std::string szBody;
    std::vector<std::pair<std::string, std::string>> headers;
    /** Seconds to wait before answering (cut short when the server stops). */
    double fDelaySeconds = 0;
    /** When set, a redirect there (nStatus 302 unless a 3xx is given); the body goes with it. */
    std::string szRedirectTo;
    Cut cut = Cut::NONE;
    size_t nSentBytes = 0;
    /** With nChunkBytes > 0 the body goes out chunked, that many bytes at a time, with
     *  fChunkDelaySeconds between two chunks. */
    size_t nChunkBytes = 0;
    double fChunkDelaySeconds = 0;
};

/** One request the server received. */
struct Received {
    std::string szPath;
    /** The raw query, without "?". */
    std::string szQuery;
    /** The query's members in their order, percent-decoded. */
    std::vector<std::pair<std::string, std::string>> params;
    /** When it arrived, and when its answer began to go out: later by the scripted delay, for as
     *  long as the server held it (the arrival until then). */
    std::chrono::steady_clock::time_point arrivedAt, answeredAt;
    /** The first value of a query member; empty when absent. */
    std::string param(const std::string &szKey) const;
};

struct ServerLimits {
    /** Requests answered at most; later ones get a 503 and the server stops. */
    size_t nMaxRequests = 2000;
    /** Seconds the server lives at most. */
    double fMaxLifetimeSeconds = 120;
};

class TestServer {
public:
    /** Binds 127.0.0.1 on a free port and starts serving; port() is 0 when that failed. */
    explicit TestServer(ServerLimits limits = ServerLimits());
    /** Stops the server and waits for its threads. */
    ~TestServer();
    TestServer(const TestServer &) = delete;
    TestServer &operator=(const TestServer &) = delete;

    int32_t port() const;
    /** "http://127.0.0.1:PORT" followed by the path. */
    std::string url(const std::string &szPath) const;
    /** How the path answers from now on (any thread). A path without a script answers 404. */
    void script(const std::string &szPath, Reply reply);
    /** Every request received so far, in order. */
    std::vector<Received> received() const;
    /** How many requests for the path were received so far. */
    size_t receivedCount(const std::string &szPath) const;
    /** Each request read later than fGraceSeconds after the moment, "<path> <seconds> s after"
     *  a line, in order; "" when there is none (a check's message). */
    std::string describeReceivedAfter(std::chrono::steady_clock::time_point moment, double fGraceSeconds = 0) const;
    /** Stops serving and waits for the server's threads; delays and slow bodies are cut short.
     *  The destructor does it too. */
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> _lpImpl;
};

} // namespace vrxtest
