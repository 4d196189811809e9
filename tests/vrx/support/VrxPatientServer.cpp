// A connection's requests read and answered by httplib's own request handling, with the wait for
// each request on the connection's socket and on a wake-up descriptor that a stop sets.

#include "VrxPatientServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

namespace vrxtest {

namespace {

// Serves each accepted connection in a loop that alternates between waitForRequest and httplib's
// process_request, which reads and writes through a ConnectionStream. The wait polls the socket
// together with an eventfd shared by all connections, so one write in wakeAll ends every wait. The
// stream only borrows the socket; process_and_close_socket closes it once the loop is over.
int milliseconds(time_t nSeconds, time_t nMicroseconds) {
    // The part below a millisecond is dropped: 2 s and 500900 us give 2500.
    return static_cast<int>(nSeconds * 1000 + nMicroseconds / 1000);
}

/** One accepted connection as httplib's request handling reads and writes it. */
class ConnectionStream : public httplib::Stream {
public:
    ConnectionStream(socket_t nSocket, int nReadMs, int nWriteMs)
        : _nSocket(nSocket), _nReadMs(nReadMs), _nWriteMs(nWriteMs) {}

    bool is_readable() const override { return waitFor(POLLIN, _nReadMs); }

    /** Writable, and the peer has not closed its end (a cancelled download stops being fed). */
    bool is_writable() const override {
        if (!waitFor(POLLOUT, _nWriteMs))
            return false;
        // A poll of zero milliseconds: with nothing to read, the peer has not closed and writing
        // may go on.
        if (!waitFor(POLLIN, 0))
            return true;
        char c = 0;
        // MSG_PEEK leaves the byte for the next read. A result of 0 means the peer closed; 1 means
        // it sent more data, which does not prevent writing.
        return recv(_nSocket, &c, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
    }

    ssize_t read(char *lpBytes, size_t nSize) override {
        if (!is_readable())
            return -1;
        ssize_t nRead;
        do
            nRead = recv(_nSocket, lpBytes, nSize, 0);
        while (nRead < 0 && errno == EINTR);
        return nRead;
    }

    ssize_t write(const char *lpBytes, size_t nSize) override {
        if (!is_writable())
            return -1;
        ssize_t nWritten;
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the whole test process.
        do
            nWritten = send(_nSocket, lpBytes, nSize, MSG_NOSIGNAL);
        while (nWritten < 0 && errno == EINTR);
        return nWritten;
    }

    void get_remote_ip_and_port(std::string &szIp, int &nPort) const override { describe(getpeername, szIp, nPort); }
    void get_local_ip_and_port(std::string &szIp, int &nPort) const override { describe(getsockname, szIp, nPort); }
    socket_t socket() const override { return _nSocket; }

private:
    bool waitFor(short nEvents, int nMs) const {
        pollfd entry = {_nSocket, nEvents, 0};
        int nReady;
        do
            nReady = poll(&entry, 1, nMs);
        while (nReady < 0 && errno == EINTR);
        // A hang-up or socket error counts as ready too, and the following recv or send reports
        // it.
        return nReady > 0;
    }

    // Serves getpeername and getsockname alike. On a failure or a non-IPv4 address both outputs
    // keep the values the caller gave them.
    template <class Fn> void describe(Fn lpName, std::string &szIp, int &nPort) const {
        sockaddr_in address = {};
        socklen_t nLength = sizeof(address);
        char szText[INET_ADDRSTRLEN] = {};
        if (lpName(_nSocket, reinterpret_cast<sockaddr *>(&address), &nLength) != 0 || address.sin_family != AF_INET ||
            !inet_ntop(AF_INET, &address.sin_addr, szText, sizeof(szText)))
            return;
        szIp = szText;
        nPort = ntohs(address.sin_port);
    }

    socket_t _nSocket;
    int _nReadMs, _nWriteMs;
};

} // namespace

PatientServer::PatientServer(int nRequestWaitSeconds)
    : _nRequestWaitMs(nRequestWaitSeconds * 1000), _nWakeFd(eventfd(0, EFD_CLOEXEC)) {
}

PatientServer::~PatientServer() {
    if (_nWakeFd >= 0)
        close(_nWakeFd);
}

void PatientServer::wakeAll() {
    const uint64_t nOne = 1;
    // The count only grows: the descriptor stays readable, and every wait from now on ends at once.
    if (_nWakeFd >= 0 && ::write(_nWakeFd, &nOne, sizeof(nOne)) != sizeof(nOne))
        return;
}

bool PatientServer::waitForRequest(socket_t nSocket) const {
    pollfd entries[2] = {{nSocket, POLLIN, 0}, {_nWakeFd, POLLIN, 0}};
    int nReady;
    // Without a wake-up descriptor just the socket is polled, and the second entry's revents keeps
    // its initial 0.
    do
        nReady = poll(entries, _nWakeFd >= 0 ? 2 : 1, _nRequestWaitMs);
    while (nReady < 0 && errno == EINTR);
    // A wake-up wins over a request that arrived at the same moment, so no new request is begun
    // during a stop.
    return nReady > 0 && entries[1].revents == 0 && entries[0].revents != 0;
}

bool PatientServer::process_and_close_socket(socket_t nSocket) {
    ConnectionStream stream(nSocket, milliseconds(read_timeout_sec_, read_timeout_usec_),
                            milliseconds(write_timeout_sec_, write_timeout_usec_));
    bool bServed = false;
    for (size_t nLeft = keep_alive_max_count_; nLeft > 0 && waitForRequest(nSocket); nLeft--) {
        bool bClosed = false;
        // The last permitted request is passed as the closing one, so httplib can tell the client
        // that the connection ends.
        bServed = process_request(stream, nLeft == 1, bClosed, nullptr);
        if (!bServed || bClosed)
            break;
    }
    shutdown(nSocket, SHUT_RDWR);
    close(nSocket);
    return bServed;
}

} // namespace vrxtest
