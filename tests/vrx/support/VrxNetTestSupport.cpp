// The fake clock, the bounded pump and the network tests' fixture.

#include "VrxNetTestSupport.h"

#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "vrxEndpoint.h"
#include "vrxHttpClient.h"
#include "vrxReachability.h"

#include <chrono>
#include <thread>

namespace vrxtest {

// Puts the run loop under a test's control: FakeClock installs itself as the loop's clock, and
// pumpUntil runs passes while real time bounds the wait. The fixture clears the shared state on
// construction, in SetUp, in TearDown and on destruction.
FakeClock::FakeClock(double fStart) : _fNow(fStart) {
    KRunLoop::setClock([this] { return _fNow.load(); });
}

FakeClock::~FakeClock() { KRunLoop::setClock(nullptr); }

void FakeClock::advance(double fSeconds) { _fNow = _fNow.load() + fSeconds; }

bool pumpUntil(const std::function<bool()> &condition, double fMaxWallSeconds) {
    // The limit is measured on the steady clock, because a FakeClock stands still and would never
    // reach it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(fMaxWallSeconds);
    for (;;) {
        if (condition())
            return true;
        KRunLoop::runPass();
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

NetFixture::NetFixture() { resetAll(); }

NetFixture::~NetFixture() { resetAll(); }

void NetFixture::SetUp() {
    resetAll();
    KRunLoop::claimMainThread();
    // The member _clock installed itself before the resets ran, so it is installed again after
    // them.
    KRunLoop::setClock([this] { return _clock.now(); });
}

void NetFixture::TearDown() { resetAll(); }

void NetFixture::resetAll() {
    vrxHttpClient::reset();
    vrxReachabilityNotifier::resetPoll();
    vrxReachability::setFakeState(std::nullopt);
    vrxEndpoint::resetLog();
    KRunLoop::reset();
    KNotificationCenter::reset();
}

} // namespace vrxtest
