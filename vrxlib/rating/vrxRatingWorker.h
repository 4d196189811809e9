#pragma once
// The rating prompt's counting thread: counts are jobs run one after another on a thread of
// their own, off the main thread, so that two events never count at once and none is lost. The
// thread runs while jobs are queued and ends when the queue is empty; the next job starts a new
// one.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class vrxRatingWorker {
public:
    vrxRatingWorker() = default;
    /** Runs the jobs still queued, then joins the thread. */
    ~vrxRatingWorker();
    vrxRatingWorker(const vrxRatingWorker &) = delete;
    vrxRatingWorker &operator=(const vrxRatingWorker &) = delete;

    /** Queues a job; any thread. */
    void post(std::function<void()> lpJob);
    /** Waits until every job queued so far, and any they queued, has run. Not from a job. */
    void drain();

private:
    void run();

    std::mutex _mutex;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _jobs;
    bool _bRunning = false;
    std::thread _thread;
};
