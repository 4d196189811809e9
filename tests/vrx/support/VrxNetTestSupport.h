#pragma once
// What every test of the publisher library's network parts needs besides the server: the run
// loop's clock standing still until the test moves it, the run loop pumped until a condition
// holds (bounded in wall time), and a fixture that leaves the run loop, the notification centre,
// the HTTP client and the reachability as it found them.

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace vrxtest {

/** The run loop's clock, replaced while the object lives: it moves only when the test says. */
class FakeClock {
public:
    explicit FakeClock(double fStart = 1000.0);
    ~FakeClock();
    FakeClock(const FakeClock &) = delete;
    FakeClock &operator=(const FakeClock &) = delete;

    void advance(double fSeconds);
    double now() const { return _fNow.load(); }

private:
    std::atomic<double> _fNow;
};

/** Runs passes of the main run loop until the condition holds; false when it still does not
 *  after fMaxWallSeconds (a guard against a hang, not a timing). */
bool pumpUntil(const std::function<bool()> &condition, double fMaxWallSeconds = 10.0);

/** Resets the run loop (this thread becomes its main thread), the notification centre, the
 *  HTTP client, the reachability's fake state and poll, before and after each test; the run
 *  loop's clock is a FakeClock. */
class NetFixture : public ::testing::Test {
protected:
    NetFixture();
    ~NetFixture() override;
    void SetUp() override;
    void TearDown() override;

    static void resetAll();

    FakeClock _clock;
};

} // namespace vrxtest
