// The scripted loopback server over cpp-httplib: one listening thread with a pool of workers,
// and a watchdog thread that stops it at the end of its lifetime or its request budget.

#include "VrxTestServer.h"

#include "VrxPatientServer.h"

#include <strings.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace vrxtest {

namespace {

using Clock = std::chrono::steady_clock;

// Answers HTTP requests from a table of scripts: httplib's workers call Impl::handle, which
// records the request, copies the path's Reply and passes the body to sendBody. One mutex guards
// the scripts, the records and bStopping, and scripted delays wait on the condition variable so
// that a stop can interrupt them. A call to stop, a spent request budget or the end of the
// lifetime leads to bStopping; the watchdog then wakes the idle connections and stops httplib,
// which lets the listener thread return.
int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string percentDecoded(const std::string &szText) {
    std::string szDecoded;
    for (size_t i = 0; i < szText.size(); i++) {
        // Both digits must exist before they are read. "%41" gives 4 * 16 + 1 = 65, "A"; an
        // incomplete or malformed escape such as "%4" at the end is kept as it stands, and so is
        // "+".
        if (szText[i] == '%' && i + 2 < szText.size() && hexValue(szText[i + 1]) >= 0 && hexValue(szText[i + 2]) >= 0) {
            szDecoded += char(hexValue(szText[i + 1]) * 16 + hexValue(szText[i + 2]));
            i += 2;
        } else {
            szDecoded += szText[i];
        }
    }
    return szDecoded;
}

std::vector<std::pair<std::string, std::string>> queryMembers(const std::string &szQuery) {
    std::vector<std::pair<std::string, std::string>> members;
    size_t nStart = 0;
    while (nStart < szQuery.size()) {
        size_t nEnd = szQuery.find('&', nStart);
        if (nEnd == std::string::npos)
            nEnd = szQuery.size();
        const std::string szMember = szQuery.substr(nStart, nEnd - nStart);
        const size_t nEquals = szMember.find('=');
        // Empty pieces are skipped and only the first "=" splits, so "a=1&&b&c=x=y" gives a with
        // "1", b with an empty value and c with "x=y". Splitting comes before decoding, so an
        // encoded "&" or "=" stays inside its member.
        if (!szMember.empty())
            members.emplace_back(percentDecoded(szMember.substr(0, nEquals)),
                                 nEquals == std::string::npos ? std::string() : percentDecoded(szMember.substr(nEquals + 1)));
        nStart = nEnd + 1;
    }
    return members;
}

} // namespace

std::string Received::param(const std::string &szKey) const {
    for (const auto &[szName, szValue] : params)
        if (szName == szKey)
            return szValue;
    return std::string();
}

// The state shared by the test's thread, the workers, the listener and the watchdog. The threads
// hold references to it, so it must stay at its address until they are joined.
struct TestServer::Impl {
    ServerLimits limits;
    PatientServer server{kRequestWaitSeconds};
    std::thread listener, watchdog;
    int32_t nPort = 0;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool bStopping = false;
    std::map<std::string, Reply> scripts;
    std::vector<Received> received;

    /** Waits up to fSeconds; false when the server began stopping meanwhile. */
    bool pause(double fSeconds) {
        std::unique_lock<std::mutex> lock(mutex);
        // The predicate is tested before sleeping and after each wake-up: a stop already begun
        // returns false at once, and a notification for another reason does not shorten the delay.
        return !changed.wait_for(lock, std::chrono::duration<double>(fSeconds), [this] { return bStopping; });
    }

    void handle(const httplib::Request &request, httplib::Response &response);
    void sendBody(const Reply &reply, const std::string &szType, httplib::Response &response);
};

void TestServer::Impl::handle(const httplib::Request &request, httplib::Response &response) {
    Received entry;
    entry.szPath = request.path;
    const size_t nMark = request.target.find('?');
    if (nMark != std::string::npos)
        entry.szQuery = request.target.substr(nMark + 1);
    entry.params = queryMembers(entry.szQuery);
    entry.arrivedAt = entry.answeredAt = Clock::now();
    Reply reply;
    bool bScripted = false;
    size_t nEntry = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // With a budget of 2, the first two requests are recorded and the third gets the 503, is
        // not recorded and sets bStopping, which wakes the watchdog.
        if (bStopping || received.size() >= limits.nMaxRequests) {
            bStopping = true;
            changed.notify_all();
            response.status = 503;
            return;
        }
        // An index is kept instead of a reference, because other workers may append during the
        // delay and move the vector's storage. Entries are never removed, so the index stays
        // valid.
        nEntry = received.size();
        received.push_back(entry);
        auto it = scripts.find(request.path);
        if (it != scripts.end()) {
            // A copy, so the answer can be prepared without the lock and a later script() call
            // does not change a request already under way.
            reply = it->second;
            bScripted = true;
        }
    }
    changed.notify_all();
    if (!bScripted) {
        response.status = 404;
        response.set_content("no script for " + request.path, "text/plain");
        return;
    }
    if (reply.fDelaySeconds > 0) {
        if (!pause(reply.fDelaySeconds)) {
            response.status = 503;
            return;
        }
        // The lock is not held during the pause, so other requests are served meanwhile; it is
        // taken again for this write.
        std::lock_guard<std::mutex> lock(mutex);
        received[nEntry].answeredAt = Clock::now();
    }
    response.status = reply.nStatus;
    std::string szType = "text/plain";
    for (const auto &[szName, szValue] : reply.headers) {
        // The type is held back and given to httplib with the body, so that the header is not set
        // twice.
        if (strcasecmp(szName.c_str(), "Content-Type") == 0)
            szType = szValue;
        else
            response.set_header(szName, szValue);
    }
    if (!reply.szRedirectTo.empty()) {
        if (reply.nStatus < 300 || reply.nStatus > 399)
            response.status = 302;
        response.set_header("Location", reply.szRedirectTo);
    }
    sendBody(reply, szType, response);
}

void TestServer::Impl::sendBody(const Reply &reply, const std::string &szType, httplib::Response &response) {
    if (reply.cut == Cut::NONE && reply.nChunkBytes == 0) {
        response.set_content(reply.szBody, szType);
        return;
    }
    // httplib calls the content providers after handle has returned and its Reply is gone. The
    // lambdas share ownership of this copy, which keeps the bytes alive until the last of them is
    // destroyed.
    const auto lpBody = std::make_shared<const std::string>(reply.szBody);
    // The bytes that go out before the connection closes, and how many go at a time.
    const size_t nSent = reply.cut == Cut::NONE ? lpBody->size() : std::min(reply.nSentBytes, lpBody->size());
    // Without a chunk size everything goes in one step; the minimum of 1 keeps the step above zero
    // when nothing is to be sent.
    const size_t nStep = reply.nChunkBytes > 0 ? reply.nChunkBytes : std::max<size_t>(nSent, 1);
    const double fDelay = reply.fChunkDelaySeconds;
    const bool bCut = reply.cut != Cut::NONE;
    if (reply.cut == Cut::TRUNCATE) {
        // The full length is declared while fewer bytes follow. For a body of 10, nSentBytes 6 and
        // chunks of 4, the calls at offsets 0 and 4 send 4 and 2 bytes, and the call at 6 returns
        // false, which makes httplib give up the connection.
        response.set_content_provider(lpBody->size(), szType,
                                      [this, lpBody, nSent, nStep, fDelay](size_t nOffset, size_t, httplib::DataSink &sink) {
                                          if (nOffset >= nSent || (nOffset > 0 && fDelay > 0 && !pause(fDelay)))
                                              return false;
                                          const size_t nCount = std::min(nStep, nSent - nOffset);
                                          return sink.write(lpBody->data() + nOffset, nCount);
                                      });
        return;
    }
    response.set_chunked_content_provider(szType, [this, lpBody, nSent, nStep, fDelay, bCut](size_t nOffset, httplib::DataSink &sink) {
        if (nOffset > 0 && fDelay > 0 && !pause(fDelay))
            return false;
        // At the end, done() sends the closing chunk of a complete answer. A cut answer returns
        // false without it, so the client can tell that the body is incomplete.
        if (nOffset >= nSent) {
            if (bCut)
                return false;
            sink.done();
            return true;
        }
        const size_t nCount = std::min(nStep, nSent - nOffset);
        return sink.write(lpBody->data() + nOffset, nCount);
    });
}

TestServer::TestServer(ServerLimits limits) : _lpImpl(std::make_unique<Impl>()) {
    Impl &impl = *_lpImpl;
    impl.limits = limits;
    // A connection occupies its worker for as long as it is kept open or delayed, so the pool's
    // size bounds how many are served at once.
    impl.server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    impl.server.set_tcp_nodelay(true);
    impl.server.set_idle_interval(0, 10000);
    impl.server.set_read_timeout(2);
    impl.server.set_write_timeout(2);
    impl.server.Get(".*", [&impl](const httplib::Request &request, httplib::Response &response) { impl.handle(request, response); });
    const int nPort = impl.server.bind_to_any_port("127.0.0.1");
    // No thread has been started yet, so the port stays 0 and a later stop() finds nothing to
    // join.
    if (nPort <= 0)
        return;
    impl.listener = std::thread([&impl] { impl.server.listen_after_bind(); });
    // Until it runs, a stop would not reach it: wait for it (a few milliseconds).
    const auto ready = Clock::now() + std::chrono::seconds(5);
    while (!impl.server.is_running() && Clock::now() < ready)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    impl.nPort = nPort;
    impl.watchdog = std::thread([&impl] {
        {
            std::unique_lock<std::mutex> lock(impl.mutex);
            // One wait covers an early stop and the end of the lifetime. The lock is released
            // before httplib is stopped, since handlers still running need the mutex to finish.
            impl.changed.wait_for(lock, std::chrono::duration<double>(impl.limits.fMaxLifetimeSeconds), [&impl] { return impl.bStopping; });
            impl.bStopping = true;
        }
        impl.changed.notify_all();
        // Wakes idle connections before the stop; otherwise the listener's join could last until
        // their request wait runs out.
        impl.server.wakeAll();
        impl.server.stop();
    });
}

TestServer::~TestServer() { stop(); }

int32_t TestServer::port() const { return _lpImpl->nPort; }

std::string TestServer::url(const std::string &szPath) const {
    return "http://127.0.0.1:" + std::to_string(_lpImpl->nPort) + szPath;
}

void TestServer::script(const std::string &szPath, Reply reply) {
    std::lock_guard<std::mutex> lock(_lpImpl->mutex);
    _lpImpl->scripts[szPath] = std::move(reply);
}

std::vector<Received> TestServer::received() const {
    std::lock_guard<std::mutex> lock(_lpImpl->mutex);
    return _lpImpl->received;
}

size_t TestServer::receivedCount(const std::string &szPath) const {
    std::lock_guard<std::mutex> lock(_lpImpl->mutex);
    size_t nCount = 0;
    for (const auto &entry : _lpImpl->received)
        nCount += entry.szPath == szPath;
    return nCount;
}

std::string TestServer::describeReceivedAfter(Clock::time_point moment, double fGraceSeconds) const {
    std::lock_guard<std::mutex> lock(_lpImpl->mutex);
    std::string szAfter;
    for (const auto &entry : _lpImpl->received) {
        const double fAfter = std::chrono::duration<double>(entry.arrivedAt - moment).count();
        // Requests before the moment give a negative difference and are left out. With a grace of
        // 0.5, one at 0.3 s is left out and one at 0.7 s is listed.
        if (fAfter > fGraceSeconds)
            szAfter += entry.szPath + " " + std::to_string(fAfter) + " s after\n";
    }
    return szAfter;
}

void TestServer::stop() {
    Impl &impl = *_lpImpl;
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        impl.bStopping = true;
    }
    impl.changed.notify_all();
    // The watchdog is joined first because it is the thread that stops httplib; the listener
    // returns only after that. The joinable checks allow a second call, such as the destructor's
    // after an explicit stop.
    if (impl.watchdog.joinable())
        impl.watchdog.join();
    if (impl.listener.joinable())
        impl.listener.join();
}

} // namespace vrxtest
