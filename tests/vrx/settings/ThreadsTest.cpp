// Threads using the store at once, as the rating prompt's workers and the main thread do: every
// thread reads back what it set and its key ends with its last value, every change is announced
// once, and saves and the defaults' merge in between leave a file that reads back whole; threads
// asking for the install id at once get one id; saves on the library's save thread and on the
// caller's land in the order of their copies. Run under ThreadSanitizer by CI.

#include "SettingsFixture.h"

#include "vrxInstallId.h"

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kThreads = 6;
constexpr int kRounds = 200;

TEST_F(SettingsTest, ThreadsSetGetAndSaveAtOnce) {
    ASSERT_TRUE(orvtest::writeFile(_sandbox._bundle.file(vrxsettings::kDefaultsFileName), R"({"updater_active": 1})"));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++) {
        threads.emplace_back([t] {
            const std::string szKey = "thread" + std::to_string(t);
            for (int i = 0; i < kRounds; i++) {
                vrxsettings::set(szKey, {{"round", i}, {"list", {t, i}}});
                const vrxValue back = vrxsettings::get(szKey);
                EXPECT_EQ(vrxValues::toInteger(back["round"]), i);
                if (i % 50 == 0) {
                    vrxsettings::write();
                    vrxsettings::loadDefaultFile(vrxsettings::kDefaultsFileName);
                }
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    ASSERT_TRUE(vrxsettings::write());
    restart();
    for (int t = 0; t < kThreads; t++)
        EXPECT_EQ(vrxsettings::get("thread" + std::to_string(t)), vrxValue({{"round", kRounds - 1}, {"list", {t, kRounds - 1}}}));
    EXPECT_EQ(vrxsettings::get("updater_active"), 1);
    EXPECT_EQ(takeNotices().size(), static_cast<size_t>(kThreads * kRounds + kThreads * (kRounds / 50)));
}

TEST_F(SettingsTest, ThreadsAskingForTheInstallIdAtOnceGetOne) {
    std::vector<std::string> ids(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; t++)
        threads.emplace_back([t, &ids] { ids[static_cast<size_t>(t)] = vrxInstallId::get(); });
    for (std::thread &thread : threads)
        thread.join();
    for (const std::string &szId : ids)
        EXPECT_EQ(szId, ids[0]);
    EXPECT_EQ(takeNotices().size(), 1u) << "made and stored once";
}

TEST_F(SettingsTest, SavesInTheBackgroundNeverPutAnOlderCopyOverANewerOne) {
    // Saves on the save thread and on this one, each of a newer store than the last: whatever
    // order the disk work ends in, the file holds the last value when all have ended.
    for (int i = 0; i < 100; i++) {
        vrxsettings::set("round", i);
        if (i % 3 == 2) {
            ASSERT_TRUE(vrxsettings::write());
            restart(); // waits for the save thread: the file is what a new process finds
            ASSERT_EQ(vrxsettings::get("round"), i);
        } else {
            vrxsettings::writeInBackground();
        }
    }
    vrxsettings::waitForBackgroundWrites();
    restart();
    EXPECT_EQ(vrxsettings::get("round"), 99);
}

} // namespace
