#pragma once
// cpp-httplib's server with a connection's wait for its request as a real server has it: a new
// connection (or one kept alive after an answer) is given several seconds for its request, as a
// client that connects and writes its request a few seconds later (a program whose main thread
// was busy in between) meets on a real server. The library's own wait for a request cannot be
// cut short: its stop waits for every idle connection to run out its wait. Here a stop (wakeAll,
// then httplib's stop) ends those waits at once, so a long wait costs a test nothing.

#include <httplib.h>

namespace vrxtest {

class PatientServer : public httplib::Server {
public:
    /** nRequestWaitSeconds: how long a connection waits for its next request before the server
     *  closes it. */
    explicit PatientServer(int nRequestWaitSeconds);
    ~PatientServer() override;
    PatientServer(const PatientServer &) = delete;
    PatientServer &operator=(const PatientServer &) = delete;

    /** Ends every connection's wait for a request, now and from now on (before a stop). */
    void wakeAll();

private:
    /** Each accepted connection, on a worker thread of the server's pool. */
    bool process_and_close_socket(socket_t nSocket) override;
    /** True when a request's first bytes (or the peer's close) came within the wait; false when
     *  it ran out or wakeAll was called. */
    bool waitForRequest(socket_t nSocket) const;

    int _nRequestWaitMs;
    int _nWakeFd = -1;
};

} // namespace vrxtest
