// The loopback server the network tests talk to, met by a plain socket: a request written
// seconds after its connection was made (a program whose main thread was busy in between) is
// answered and counted, as a real server does; and a stop beside connections that wait for a
// request (a new one, one kept alive after its answer) does not wait for them.

#include "VrxTestServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

/** A client's end of one connection to the server. */
class Connection {
public:
    explicit Connection(int32_t nPort) : _nSocket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(nPort));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _bConnected = _nSocket >= 0 && connect(_nSocket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
        // A server that never answers fails the read, not the test's time.
        const timeval limit = {20, 0};
        if (_bConnected)
            setsockopt(_nSocket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
    }
    ~Connection() {
        if (_nSocket >= 0)
            close(_nSocket);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool connected() const { return _bConnected; }

    /** Sends a GET of the path on the kept connection and reads its answer's head; "" when the
     *  connection was closed or nothing came. */
    std::string get(const std::string &szPath) {
        const std::string szRequest = "GET " + szPath + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        if (send(_nSocket, szRequest.data(), szRequest.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(szRequest.size()))
            return std::string();
        std::string szAnswer;
        char buffer[512];
        while (szAnswer.find("\r\n\r\n") == std::string::npos) {
            const ssize_t nRead = recv(_nSocket, buffer, sizeof(buffer), 0);
            if (nRead <= 0)
                return std::string();
            szAnswer.append(buffer, static_cast<size_t>(nRead));
        }
        return szAnswer.substr(0, szAnswer.find("\r\n"));
    }

private:
    int _nSocket;
    bool _bConnected = false;
};

vrxtest::Reply ok() {
    vrxtest::Reply reply;
    reply.szBody = "ok";
    return reply;
}

TEST(TestServer, ARequestWrittenSecondsAfterItsConnectionIsAnswered) {
    vrxtest::TestServer server;
    ASSERT_NE(server.port(), 0);
    server.script("/late", ok());
    Connection connection(server.port());
    ASSERT_TRUE(connection.connected());
    // As long as the program's longest observed pass between its connect and its request.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    EXPECT_EQ(connection.get("/late"), "HTTP/1.1 200 OK") << "the server closed the connection before the request";
    EXPECT_EQ(server.receivedCount("/late"), 1u);
}

TEST(TestServer, AStopDoesNotWaitForConnectionsWaitingForARequest) {
    vrxtest::TestServer server;
    ASSERT_NE(server.port(), 0);
    server.script("/kept", ok());
    Connection fresh(server.port()), kept(server.port());
    ASSERT_TRUE(fresh.connected() && kept.connected());
    ASSERT_EQ(kept.get("/kept"), "HTTP/1.1 200 OK");
    // Both server ends now wait for a request: the new one for its first, the kept one for its next.
    const auto start = Clock::now();
    server.stop();
    const double fSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::cout << "[          ] the stop took " << fSeconds << " s\n";
    EXPECT_LT(fSeconds, vrxtest::kRequestWaitSeconds / 2.0)
        << "the stop waited for the connections' wait for a request";
}

} // namespace
