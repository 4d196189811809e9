#pragma once
// Jobs run one after another on a thread of their own, off the main thread (the rating prompt's
// counts, so that two events never count at once and none is lost; the library's save thread,
// vrxSaveThread, so that no frame waits on the disk). The thread runs while jobs are queued and ends when the queue is
// empty; the next job starts a new one.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class vrxSerialWorker {
public:
    vrxSerialWorker() = default;
    /** Runs the jobs still queued, then joins the thread. */
    ~vrxSerialWorker();
    vrxSerialWorker(const vrxSerialWorker &) = delete;
    vrxSerialWorker &operator=(const vrxSerialWorker &) = delete;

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
