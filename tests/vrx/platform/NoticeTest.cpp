// Notices with a value: delivered now on the main thread, or "after a delay of 0" in a later
// pass of the main run loop from any thread; observers of the engine's plain kind still hear them.

#include "KNotificationCenter.h"
#include "KRunLoop.h"
#include "vrxNotice.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class VrxNotice : public ::testing::Test {
protected:
    void SetUp() override {
        KRunLoop::reset();
        KNotificationCenter::reset();
        KRunLoop::claimMainThread();
        vrxNotice::addObserver("N", [this](const vrxValue &payload) { _seen.push_back(payload); });
        KNotificationCenter::addObserver("N", [this] { _nPlain++; });
    }
    void TearDown() override {
        KRunLoop::reset();
        KNotificationCenter::reset();
    }
    std::vector<vrxValue> _seen;
    int _nPlain = 0;
};

TEST_F(VrxNotice, PostDeliversAtOnceWithItsValue) {
    vrxNotice::post("N", {{"key", "a"}, {"value", 1}});
    KNotificationCenter::post("N");
    ASSERT_EQ(_seen.size(), 2u);
    EXPECT_EQ(_seen[0], vrxValue({{"key", "a"}, {"value", 1}}));
    EXPECT_TRUE(_seen[1].is_null()) << "a post without a value reads null";
    EXPECT_EQ(_nPlain, 2);
}

TEST_F(VrxNotice, PostSoonWaitsForTheNextPassOnEveryThread) {
    vrxNotice::postSoon("N", "from the main thread");
    EXPECT_TRUE(_seen.empty()) << "never before postSoon returns";
    std::thread worker([] { vrxNotice::postSoon("N", "from a worker"); });
    worker.join();
    EXPECT_TRUE(_seen.empty());
    KRunLoop::runPass();
    EXPECT_EQ(_seen, (std::vector<vrxValue>{"from the main thread", "from a worker"}));
    EXPECT_EQ(_nPlain, 2);
}

TEST_F(VrxNotice, APayloadOfAnotherKindReadsNull) {
    KNotificationCenter::post("N", std::string("not a value"));
    ASSERT_EQ(_seen.size(), 1u);
    EXPECT_TRUE(_seen[0].is_null());
}

} // namespace
