// Caller-fed streams on the null device: the stream thread refills the two buffers from the
// read function, a finite stream ends by itself, and a stream needs a read function. The read
// function runs without the sound lock, and stopping a stream waits for a read in flight.

#include "FutexWait.h"
#include "KSound.h"
#include "SoundTestKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

namespace {

/** Feeds a given number of bytes of silence, counting the calls. */
struct Feeder {
    std::atomic<int32_t> nCalls{0};
    std::atomic<int32_t> nStarts{0};
    std::atomic<int64_t> nLeft{0};

    static void start(void *lpUser) { static_cast<Feeder *>(lpUser)->nStarts++; }
    static int32_t read(void *lpUser, unsigned char *lpDest, int32_t nBytes) {
        auto *lpFeeder = static_cast<Feeder *>(lpUser);
        lpFeeder->nCalls++;
        int32_t nGive = static_cast<int32_t>(std::min<int64_t>(nBytes, lpFeeder->nLeft));
        std::fill(lpDest, lpDest + nGive, 0x80);
        lpFeeder->nLeft -= nGive;
        return nGive;
    }
};

bool waitFor(const std::function<bool()> &lpCondition, int nMilliseconds) {
    for (int i = 0; i < nMilliseconds / 10; i++) {
        if (lpCondition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lpCondition();
}

TEST(Stream, NeedsAReadFunctionAndABuffer) {
    KSound sound;
    EXPECT_FALSE(sound.initStream(1, 8, 8000, nullptr, nullptr, nullptr, 1024));
    EXPECT_FALSE(sound.isLoaded());
    Feeder feeder;
    EXPECT_FALSE(sound.initStream(1, 8, 8000, nullptr, Feeder::read, &feeder, 0));
}

TEST(Stream, IsFedByTheStreamThreadAndEndsWithItsData) {
    Feeder feeder;
    feeder.nLeft = 8000 / 2; // half a second of 8-bit mono at 8 kHz
    KSound sound;
    ASSERT_TRUE(sound.initStream(1, 8, 8000, Feeder::start, Feeder::read, &feeder, 512));
    sound.playStream(false);
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(feeder.nStarts, 1);
    EXPECT_TRUE(waitFor([&] { return feeder.nCalls > 4; }, 20000)); // refilled, not just primed
    EXPECT_TRUE(waitFor([&] { return !sound.isPlaying(); }, 20000));
}

TEST(Stream, StopAndPauseWhilePlaying) {
    Feeder feeder;
    feeder.nLeft = 1 << 30;
    KSound sound;
    ASSERT_TRUE(sound.initStream(2, 16, 22050, nullptr, Feeder::read, &feeder, 4096));
    sound.playStream(true);
    sound.pause(true);
    EXPECT_FALSE(sound.isPlaying());
    sound.pause(false);
    EXPECT_TRUE(sound.isPlaying());
    KSound::suspend();
    EXPECT_FALSE(sound.isPlaying());
    KSound::resume();
    EXPECT_TRUE(sound.isPlaying());
    sound.stopStream();
    EXPECT_FALSE(sound.isPlaying());
    sound.playStream(true); // plays again after a stop
    EXPECT_TRUE(sound.isPlaying());
}

/** Feeds silence; on any thread but the one that made it, each read waits until released. */
struct BlockingFeeder {
    std::thread::id owner = std::this_thread::get_id();
    std::atomic<bool> bRelease{false};
    std::atomic<int32_t> nInside{0};
    std::atomic<int32_t> nBlocked{0};

    static int32_t read(void *lpUser, unsigned char *lpDest, int32_t nBytes) {
        auto *lpFeeder = static_cast<BlockingFeeder *>(lpUser);
        lpFeeder->nInside++;
        if (std::this_thread::get_id() != lpFeeder->owner) {
            lpFeeder->nBlocked++;
            while (!lpFeeder->bRelease)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::fill(lpDest, lpDest + nBytes, 0x80);
        lpFeeder->nInside--;
        return nBytes;
    }
};

TEST(Stream, ItsReadFunctionRunsWithoutTheSoundLock) {
    BlockingFeeder feeder;
    KSound stream;
    ASSERT_TRUE(stream.initStream(1, 8, 8000, nullptr, BlockingFeeder::read, &feeder, 256));
    stream.playStream(true);
    ASSERT_TRUE(waitFor([&] { return feeder.nBlocked > 0; }, 20000)) << "the stream thread never asked for data";

    // While the stream thread waits in the read function, other sounds load and play.
    std::atomic<bool> bDone{false};
    std::thread other([&] {
        std::vector<uint8_t> wav = soundtest::toneWav(440.0, 8000, 800);
        KSound sample;
        sample.loadSampleFromPtr(wav.data(), static_cast<uint32_t>(wav.size()), KSound::kFormatWav, 100, false, 1);
        sample.playSample();
        sample.isPlaying();
        bDone = true;
    });
    bool bOtherFinished = waitFor([&] { return bDone.load(); }, 20000);
    feeder.bRelease = true;
    other.join();
    EXPECT_TRUE(bOtherFinished) << "a sound call waited for the stream's read function";
    stream.stopStream();
}

TEST(Stream, StopWaitsForTheReadInFlight) {
    constexpr int kPatience = 20000; // bounds a failing run only
    BlockingFeeder feeder;
    KSound stream;
    ASSERT_TRUE(stream.initStream(1, 8, 8000, nullptr, BlockingFeeder::read, &feeder, 256));
    stream.playStream(true);
    ASSERT_TRUE(waitFor([&] { return feeder.nBlocked > 0; }, kPatience));
    // The read in flight is let go once this thread is seen waiting inside stopStream.
    const pid_t nStopper = orvtest::threadId();
    std::atomic<bool> bStopped{false};
    std::atomic<bool> bSeenWaiting{false};
    std::thread releaser([&] {
        bSeenWaiting =
            orvtest::waitUntilWaitingOnFutex(nStopper, kPatience / 1000.0, 0, [&] { return bStopped.load(); }) != 0;
        feeder.bRelease = true;
    });
    stream.stopStream();
    // No read runs once the stream is stopped: the caller may free what the read function uses.
    const bool bReleasedBeforeTheStopEnded = feeder.bRelease;
    const int32_t nInside = feeder.nInside;
    bStopped = true;
    releaser.join();
    std::cout << "[          ] stopStream " << (bSeenWaiting ? "was seen waiting" : "was never seen waiting")
              << " while the read was in flight" << std::endl;
    EXPECT_TRUE(bSeenWaiting) << "stopStream was never seen waiting for the read";
    EXPECT_TRUE(bReleasedBeforeTheStopEnded) << "stopStream returned while the read was in flight";
    EXPECT_EQ(nInside, 0);

    // The stream thread's passes after the stop, counted by another stream that it feeds: none
    // of them reads the stopped one.
    const int32_t nBlocked = feeder.nBlocked;
    Feeder witness;
    witness.nLeft = 1 << 30;
    KSound other;
    ASSERT_TRUE(other.initStream(1, 8, 8000, nullptr, Feeder::read, &witness, 256));
    other.playStream(true);
    const int32_t nPrimed = witness.nCalls;
    const bool bFed = waitFor([&] { return witness.nCalls >= nPrimed + 4; }, kPatience);
    std::cout << "[          ] " << witness.nCalls - nPrimed
              << " reads of another stream by the stream thread after the stop" << std::endl;
    EXPECT_TRUE(bFed) << "the stream thread fed no other stream after the stop";
    EXPECT_EQ(feeder.nBlocked, nBlocked) << "the stopped stream was read";
    other.stopStream();
    EXPECT_FALSE(stream.isPlaying());
}

} // namespace
