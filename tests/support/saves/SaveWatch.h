#pragma once
// Which thread saved which file, as the crash-safe writer (KSafeFile, through which every file
// of the engine, the game and the publisher library is written) tells it while a SaveWatch
// lives. A step of the main thread that wrote or flushed a file made it wait on the disk,
// whatever the disk is: a folder in memory counts as much as one on a real disk. So did a wait
// of the main thread for a save thread (its drain): a caller that hands its save over and then
// waits for it has waited on the disk all the same, and counts as having saved. Each wait is
// kept with how long it held the thread and whether a save was written while it did.

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace orvtest {

class SaveWatch {
public:
    /** Starts watching; the thread that makes it is the one asked about. One at a time. */
    SaveWatch();
    ~SaveWatch();
    SaveWatch(const SaveWatch &) = delete;
    SaveWatch &operator=(const SaveWatch &) = delete;

    /** What this thread saved since the start or the last clear: the files it wrote to or
     *  flushed, and a waitOn() entry for each save thread it waited for, each once, in the order
     *  of their first step. */
    std::vector<std::string> byThisThread() const;
    /** The files other threads flushed and put in place since then, each once. */
    std::vector<std::string> savedElsewhere() const;
    /** A wait of this thread for a save thread, over. */
    struct Wait {
        std::string szThread;
        double fMillis;
        /** Another thread wrote or flushed a file meanwhile: it waited for a save under way. */
        bool bWhileSaving;
    };
    /** This thread's waits since the start or the last clear that are over, in order. */
    std::vector<Wait> waitsOfThisThread() const;
    /** How many of the waits lasted while a save was written. */
    static size_t whileSaving(const std::vector<Wait> &waits);
    /** Waits as a message tells them: "<thread> <ms> ms[ while saving]", joined by "; ". */
    static std::string describe(const std::vector<Wait> &waits);
    void clear();

    /** How byThisThread() lists a wait for the save thread named szThread. */
    static std::string waitOn(const std::string &szThread);

private:
    struct Step {
        std::thread::id thread;
        std::string szPath;
        bool bSync;
        bool bWait;
        bool bWaitOver;
        std::chrono::steady_clock::time_point at;
    };

    mutable std::mutex _mutex;
    const std::thread::id _thread;
    std::vector<Step> _steps;
};

} // namespace orvtest
