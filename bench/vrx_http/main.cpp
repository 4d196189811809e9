// vrx_http: how long the run loop's pass holds the main thread while the publisher library's
// HTTP client keeps ten requests in flight against the loopback test server, a new request
// started as each one ends, passes run at 60 per second as the game's frames run them. Two
// loads: small answers (the library's own traffic) and bodies of 256 KiB streamed in 4 KiB
// chunks (ten package downloads at once). Prints each pass's median, 99th percentile and
// longest time, in wall time and in the thread's CPU time, against an empty pass measured in
// the same run and as a share of a 60 Hz frame. Target: no pass near a frame (the client never
// waits on the network).
//
// Usage: vrx_http [seconds per load]   (default 5)

#include "KRunLoop.h"
#include "VrxTestServer.h"
#include "vrxHttpClient.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kInFlight = 10;
constexpr size_t kBodyBytes = 256 * 1024;
constexpr double kFrameMicros = 1e6 / 60;

struct Figures {
    double fMedian, fP99, fMax;
};

/** Wall and CPU microseconds of each pass: on a shared machine the wall time also holds the
 *  time the thread waited for a core. */
struct Passes {
    std::vector<double> wall, cpu;
};

double threadCpuMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

Figures figuresOf(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    if (times.empty())
        return {0, 0, 0};
    return {times[times.size() / 2], times[times.size() * 99 / 100], times.back()};
}

/** Runs passes at 60 per second for fSeconds and times each. */
Passes framePasses(double fSeconds, const std::function<void()> &afterPass) {
    Passes passes;
    const auto end = Clock::now() + std::chrono::duration<double>(fSeconds);
    auto nextFrame = Clock::now();
    while (Clock::now() < end) {
        const auto start = Clock::now();
        const double fCpuStart = threadCpuMicros();
        KRunLoop::runPass();
        passes.cpu.push_back(threadCpuMicros() - fCpuStart);
        passes.wall.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        afterPass();
        nextFrame += std::chrono::microseconds(int64_t(kFrameMicros));
        std::this_thread::sleep_until(nextFrame);
    }
    return passes;
}

void printRow(const char *lpszWhat, const Figures &figures) {
    printf("  %-34s median %7.1f us, p99 %7.1f us, longest %7.1f us\n", lpszWhat, figures.fMedian, figures.fP99, figures.fMax);
}

/** Keeps kInFlight requests to the path going for fSeconds of passes at 60 Hz and prints the
 *  passes' figures; false when a request failed. */
bool measure(vrxtest::TestServer &server, const char *lpszWhat, const std::string &szPath, double fSeconds, const Figures &idle) {
    int nDone = 0, nFailed = 0;
    size_t nBytes = 0;
    const auto startOne = [&] {
        vrxHttpRequest request;
        request.szUrl = server.url(szPath);
        request.nMaxBodyBytes = 2 * kBodyBytes;
        vrxHttpHandlers handlers;
        handlers.onData = [&](std::string_view szChunk) { nBytes += szChunk.size(); };
        handlers.onDone = [&](const vrxHttpResponse &response) {
            nDone++;
            nFailed += !response.succeeded();
        };
        vrxHttpClient::get(request, handlers);
    };
    bool bKeepGoing = true;
    const Passes busy = framePasses(fSeconds, [&] {
        while (bKeepGoing && vrxHttpClient::getActiveCount() < kInFlight)
            startOne();
    });
    bKeepGoing = false;
    vrxHttpClient::reset();

    const Figures load = figuresOf(busy.wall), loadCpu = figuresOf(busy.cpu);
    printf("%s: %zu passes at 60 Hz with %d requests in flight; %d requests done (%d failed), %.1f MiB received\n", lpszWhat,
           busy.wall.size(), kInFlight, nDone, nFailed, nBytes / 1048576.0);
    printRow("pass (wall):", load);
    printRow("pass (thread CPU):", loadCpu);
    printf("  longest pass: %.3f of a 60 Hz frame (wall), %.3f (CPU); median %.0fx the empty pass\n", load.fMax / kFrameMicros,
           loadCpu.fMax / kFrameMicros, idle.fMedian > 0 ? load.fMedian / idle.fMedian : 0);
    return nFailed == 0;
}

} // namespace

int main(int argc, char **argv) {
    const double fSeconds = argc > 1 ? std::max(1.0, atof(argv[1])) : 5.0;
    vrxtest::ServerLimits limits;
    limits.nMaxRequests = 100000;
    limits.fMaxLifetimeSeconds = 2 * fSeconds + 30;
    vrxtest::TestServer server(limits);
    if (!server.port()) {
        fprintf(stderr, "vrx_http: the loopback server could not bind\n");
        return 1;
    }
    vrxtest::Reply stream;
    stream.szBody.assign(kBodyBytes, 's');
    stream.nChunkBytes = 4096;
    stream.fChunkDelaySeconds = 0.005;
    server.script("/stream", stream);

    // The library's own traffic: small answers after a short wait.
    vrxtest::Reply answer;
    answer.szBody.assign(1024, 'a');
    answer.fDelaySeconds = 0.05;
    server.script("/answer", answer);

    const Figures idle = figuresOf(framePasses(1.0, [] {}).wall);
    printf("vrx_http\n");
    printRow("empty pass (wall):", idle);
    bool bOk = measure(server, "small answers (1 KiB after 50 ms)", "/answer", fSeconds, idle);
    bOk = measure(server, "streamed bodies (256 KiB in 4 KiB chunks every 5 ms)", "/stream", fSeconds, idle) && bOk;
    server.stop();
    return bOk ? 0 : 1;
}
