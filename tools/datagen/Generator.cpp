// One job per output group or per file, so the work spreads over the cores.

#include "Generator.h"

#include "ConfigFiles.h"
#include "Music.h"
#include "SoundSet.h"

namespace datagen {

std::vector<Job> dataSetJobs(const GeneratorOptions &options) {
    (void)options;
    std::vector<Job> jobs;
    for (int id = 0; id < kTrackCount; id++)
        jobs.push_back({trackStyle(id).file, [id] { return std::vector<OutputFile>{makeTrack(id)}; }});
    jobs.push_back({"config", [] { return makeConfigFiles(); }});
    for (int id = 0; id < kSoundCount; id++) {
        jobs.push_back({soundFileName(id), [id] {
                            return std::vector<OutputFile>{makeSound(id)};
                        }});
    }
    return jobs;
}

} // namespace datagen
