// A shared job counter and one result slot per job: no locks beyond the atomic counter.

#include "JobRunner.h"

#include <atomic>
#include <thread>

namespace datagen {

std::vector<OutputFile> runJobs(const std::vector<Job> &jobs, unsigned threads) {
    if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::vector<OutputFile>> results(jobs.size());
    std::atomic<size_t> next{0};
    auto worker = [&]() {
        for (size_t i = next++; i < jobs.size(); i = next++) results[i] = jobs[i].run();
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads && t < jobs.size(); t++) pool.emplace_back(worker);
    worker();
    for (std::thread &t : pool) t.join();
    std::vector<OutputFile> out;
    for (auto &r : results)
        for (auto &f : r) out.push_back(std::move(f));
    return out;
}

} // namespace datagen
