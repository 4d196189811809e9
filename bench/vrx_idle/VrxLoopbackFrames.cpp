// The game's frame with requests in flight. The library is started as the program starts it,
// its endpoint setting pointed at a scripted server on 127.0.0.1 and the install id allowed to
// leave, so that the one-time device report goes out at the start as it would for a player who
// allowed it. Beside it the library's own HTTP client keeps a steady stream going for the whole
// run: kAnswers small JSON answers that come after a wait (what the library's services answer)
// and one package download streamed in chunks (what its views download), each started again
// from its completion inside the run loop's pass, as the library's components do. The frames
// run at 60 per second; each is timed from GGame::beginFrame to glFinish, without the wait for
// the next one. Target: the longest frame under twice the median (no frame waits on the
// network). The main thread's processor time per frame is printed beside the wall times, so
// that a frame that lost its core to another program on a shared machine shows as such.
//
// The same paced run with no library and no requests goes first: the longest frame the drawing
// gives alone, on the same machine. And in each run the frames whose start (the window's events
// and the run loop's pass, where the network work runs) gave up the main thread's core to wait
// are counted: a wait on a socket, a lock or the disk shows there as a voluntary context switch;
// the longest time a start was blocked is printed beside them (a short wait on a lock whose
// holder lost its core is a switch too, but a wait on a late answer would block it for long).

#include "VrxLoopbackFrames.h"

#include "VrxBenchLibrary.h"
#include "VrxTestServer.h"
#include "udidTrackerClient.h"
#include "vrxEndpoint.h"
#include "vrxHttpClient.h"
#include "vrxSettingKeys.h"
#include "vrxValue.h"
#include "vrxsettings.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace vrxbench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTargetRatio = 2.0;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr int32_t kAnswers = 3;
constexpr const char *kAnswerPath = "answer.json";
constexpr const char *kPackagePath = "package.zip";
constexpr size_t kAnswerBytes = 4u << 10;
constexpr size_t kPackageBytes = 512u << 10;

/** A JSON object of about nBytes, as the services answer. */
std::string jsonAnswer(size_t nBytes) {
    std::string szBody = "{\"result\":1,\"items\":[";
    for (int32_t i = 0; szBody.size() + 64 < nBytes; i++) {
        char szItem[80];
        snprintf(szItem, sizeof(szItem), "%s{\"id\":%d,\"name\":\"item %d\",\"weight\":%d}", i ? "," : "", i, i, i * 7 % 100);
        szBody += szItem;
    }
    return szBody + "]}";
}

/** Package bytes: not all alike, as a zip's are. */
std::string packageBody(size_t nBytes) {
    std::string szBody(nBytes, '\0');
    uint32_t nState = 12345;
    for (char &c : szBody) {
        nState = nState * 1103515245u + 12345u;
        c = char(nState >> 24);
    }
    return szBody;
}

void scriptServer(vrxtest::TestServer &server) {
    vrxtest::Reply report;
    report.szBody = "{\"result\":0}";
    report.fDelaySeconds = 0.2;
    server.script(std::string("/") + udidTrackerClient::kServicePath, report);

    vrxtest::Reply answer;
    answer.szBody = jsonAnswer(kAnswerBytes);
    answer.fDelaySeconds = 0.08;
    server.script(std::string("/") + kAnswerPath, answer);

    vrxtest::Reply package;
    package.szBody = packageBody(kPackageBytes);
    package.nChunkBytes = 16u << 10;
    package.fChunkDelaySeconds = 0.01;
    server.script(std::string("/") + kPackagePath, package);
}

/** The steady stream of requests: each one started again as it ends, until stopped. */
class Traffic {
public:
    explicit Traffic(std::string szEndpoint) : _szEndpoint(std::move(szEndpoint)) {}

    void start() {
        for (int32_t i = 0; i < kAnswers; i++)
            startRequest(kAnswerPath, kAnswerBytes);
        startRequest(kPackagePath, kPackageBytes);
    }
    void stop() {
        _bRunning = false;
        vrxHttpClient::reset();
    }

    int32_t _nDone = 0, _nFailed = 0;
    size_t _nBytes = 0;

private:
    void startRequest(const char *lpszPath, size_t nBodyBytes) {
        vrxHttpRequest request;
        request.szUrl = vrxEndpoint::url(_szEndpoint, lpszPath);
        request.nMaxBodyBytes = 2 * nBodyBytes;
        vrxHttpHandlers handlers;
        handlers.onDone = [this, lpszPath, nBodyBytes](const vrxHttpResponse &response) {
            _nDone++;
            _nFailed += !response.succeeded() || response.nStatus != 200;
            _nBytes += response.szBody.size();
            if (_bRunning)
                startRequest(lpszPath, nBodyBytes);
        };
        vrxHttpClient::get(request, std::move(handlers));
    }

    std::string _szEndpoint;
    bool _bRunning = true;
};

struct Spread {
    double fMedian, fP99, fMax;
};

Spread spreadOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values[values.size() * 99 / 100], values.back()};
}

/** The paced frames of one run: wall and processor time of each, and its start's share. */
struct PacedRun {
    std::vector<double> wall, cpu, pass;
    /** Frames whose start gave up its core to wait (a voluntary context switch). */
    int32_t nStartWaits = 0;
    /** The longest time a frame's start was blocked (neither running nor waiting for a core). */
    double fLongestBlocked = 0;
};

PacedRun pacedFrames(double fSeconds) {
    PacedRun run;
    const auto end = Clock::now() + std::chrono::duration<double>(fSeconds);
    auto nextFrame = Clock::now();
    while (Clock::now() < end) {
        const auto start = Clock::now();
        const double fCpuStart = threadCpuMicros();
        const FrameStart frameStart = gameFrame();
        run.pass.push_back(frameStart.fMicros);
        run.nStartWaits += frameStart.nWaits > 0;
        run.fLongestBlocked = std::max(run.fLongestBlocked, frameStart.fBlockedMicros);
        run.cpu.push_back(threadCpuMicros() - fCpuStart);
        run.wall.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        nextFrame = std::max(nextFrame + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds)),
                             Clock::now());
        std::this_thread::sleep_until(nextFrame);
    }
    return run;
}

void printBaseline(int32_t nVersion, double fSeconds, const PacedRun &run) {
    const Spread frame = spreadOf(run.wall), frameCpu = spreadOf(run.cpu);
    printf("GLES%d baseline: %zu frames at 60 Hz in %.0f s with no library and no requests: median frame %.1f us, longest "
           "%.1f us, ratio %.2f; p99 %.1f us; main thread's processor time median %.1f us, p99 %.1f us, longest %.1f us\n",
           nVersion, run.wall.size(), fSeconds, frame.fMedian, frame.fMax, frame.fMax / frame.fMedian, frame.fP99,
           frameCpu.fMedian, frameCpu.fP99, frameCpu.fMax);
}

} // namespace

bool measureFramesWithRequests(int32_t nVersion, double fSeconds) {
    // First the same paced run with no library and no requests: what the drawing alone gives.
    stopLibrary();
    const PacedRun baseline = pacedFrames(fSeconds);
    printBaseline(nVersion, fSeconds, baseline);
    vrxtest::ServerLimits limits;
    limits.nMaxRequests = 100000;
    limits.fMaxLifetimeSeconds = fSeconds + 60;
    vrxtest::TestServer server(limits);
    if (!server.port()) {
        printf("GLES%d: the loopback server could not bind\n", nVersion);
        return false;
    }
    scriptServer(server);
    const std::string szEndpoint = server.url("");
    startLibrary([&] {
        vrxsettings::set(vrxSettingKeys::kServicesEndpoint, szEndpoint);
        vrxsettings::set(vrxSettingKeys::kSendInstallId, 1);
        // The state folder outlives a run: the report goes out again on each.
        vrxsettings::remove(udidTrackerClient::kHaveSentKey);
    });
    Traffic traffic(szEndpoint);
    traffic.start();

    const PacedRun run = pacedFrames(fSeconds);
    const std::vector<double> &wall = run.wall, &cpu = run.cpu, &pass = run.pass;
    traffic.stop();
    const bool bReportSent = vrxValues::toFlag(vrxsettings::get(udidTrackerClient::kHaveSentKey));
    stopLibrary();
    server.stop();

    const Spread frame = spreadOf(wall), frameCpu = spreadOf(cpu), frameStart = spreadOf(pass);
    const double fRatio = frame.fMax / frame.fMedian;
    printf("GLES%d: %zu frames at 60 Hz in %.0f s with requests in flight on the loopback (%d done, %d failed, %.1f MiB; "
           "device report %s): median frame %.1f us, longest %.1f us, ratio %.2f (limit %.0f, %s); p99 %.1f us; main "
           "thread's processor time median %.1f us, p99 %.1f us, longest %.1f us; the frame's start (events, run-loop pass with "
           "the network work) median %.1f us, p99 %.1f us, longest %.1f us\n",
           nVersion, wall.size(), fSeconds, traffic._nDone, traffic._nFailed, traffic._nBytes / 1048576.0,
           bReportSent ? "delivered" : "not delivered", frame.fMedian, frame.fMax, fRatio, kTargetRatio,
           fRatio < kTargetRatio ? "met" : "missed", frame.fP99, frameCpu.fMedian, frameCpu.fP99, frameCpu.fMax, frameStart.fMedian,
           frameStart.fP99, frameStart.fMax);
    printf("GLES%d: frames whose start waited (gave up the main thread's core) with requests in flight: %d of %zu, without the "
           "library: %d of %zu; the longest time a start was blocked (neither running nor waiting for a core) %.1f us with "
           "requests, %.1f us without; frame's start longest %.1f us against the median frame %.1f us\n",
           nVersion, run.nStartWaits, wall.size(), baseline.nStartWaits, baseline.wall.size(), run.fLongestBlocked,
           baseline.fLongestBlocked, frameStart.fMax, frame.fMedian);
    return traffic._nFailed == 0 && bReportSent;
}

} // namespace vrxbench
