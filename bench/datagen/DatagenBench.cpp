// Times one full generation of the data set in memory on two threads (as on a two-core
// build machine) and prints it against the 60-second limit, with the share of each kind in
// time and in bytes.

#include "Generator.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

int main() {
    using Clock = std::chrono::steady_clock;
    datagen::GeneratorOptions options;
    options.szLanguageDir = std::string(ORV_SOURCE_DIR) + "/data-src";
    std::vector<datagen::Job> jobs = datagen::dataSetJobs(options);

    // Each job alone, single-threaded, grouped by the kind of file it makes.
    std::map<std::string, std::pair<double, size_t>> byKind;
    for (const datagen::Job &job : jobs) {
        Clock::time_point start = Clock::now();
        std::vector<datagen::OutputFile> files = job.run();
        double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::string kind = files.empty() ? "other" : files.front().path.substr(files.front().path.rfind('.') + 1);
        byKind[kind].first += seconds;
        for (const datagen::OutputFile &f : files) byKind[kind].second += f.bytes.size();
    }
    for (const auto &[kind, share] : byKind)
        std::printf("%-8s %7.2f s (one thread) %7.1f MiB\n", kind.c_str(), share.first, double(share.second) / (1024.0 * 1024.0));

    Clock::time_point start = Clock::now();
    size_t bytes = 0;
    for (const datagen::OutputFile &f : datagen::runJobs(jobs, 2)) bytes += f.bytes.size();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double limit = 60.0;
    std::printf("full data set on 2 threads: %.2f s for %.1f MiB; ratio to the %.0f s limit: %.2f (target <= 1)\n", seconds,
                double(bytes) / (1024.0 * 1024.0), limit, seconds / limit);
    return 0;
}
