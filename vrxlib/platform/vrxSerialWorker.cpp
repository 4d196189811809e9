// The jobs' thread and its queue.

#include "vrxSerialWorker.h"

#include <utility>

// Runs queued jobs one at a time, in order, on a thread started on demand that ends once the queue
// is empty. _mutex guards the queue, _bRunning and _thread.
vrxSerialWorker::~vrxSerialWorker() { drain(); }

void vrxSerialWorker::post(std::function<void()> lpJob) {
    std::lock_guard<std::mutex> guard(_mutex);
    _jobs.push_back(std::move(lpJob));
    if (_bRunning)
        return;
    // The last thread has nothing left to do but return.
    if (_thread.joinable())
        _thread.join();
    _bRunning = true;
    _thread = std::thread(&vrxSerialWorker::run, this);
}

void vrxSerialWorker::drain() {
    std::unique_lock<std::mutex> lock(_mutex);
    _idle.wait(lock, [this] { return !_bRunning; });
    if (_thread.joinable())
        _thread.join();
}

void vrxSerialWorker::run() {
    for (;;) {
        std::function<void()> lpJob;
        {
            std::lock_guard<std::mutex> guard(_mutex);
            // Testing for empty and clearing _bRunning under one lock means no posted job is left
            // without a thread.
            if (_jobs.empty()) {
                _bRunning = false;
                _idle.notify_all();
                return;
            }
            lpJob = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Called with the mutex released, so a job may post another.
        lpJob();
    }
}
