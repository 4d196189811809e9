#pragma once
// Runs the generator's independent jobs (one picture, one sound, one track...) on a few
// threads; the results come back in job order, so the output never depends on timing.

#include "OutputFile.h"

#include <functional>
#include <string>
#include <vector>

namespace datagen {

struct Job {
    std::string name;
    std::function<std::vector<OutputFile>()> run;
};

/** Runs every job on up to threads threads (0: the machine's cores). */
std::vector<OutputFile> runJobs(const std::vector<Job> &jobs, unsigned threads = 0);

} // namespace datagen
