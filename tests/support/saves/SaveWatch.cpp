// The writer's steps, kept as its watcher hears them on the writing threads.

#include "SaveWatch.h"

#include "KSafeFile.h"

#include <algorithm>

namespace orvtest {

namespace {

void addOnce(std::vector<std::string> &files, const std::string &szPath) {
    if (std::find(files.begin(), files.end(), szPath) == files.end())
        files.push_back(szPath);
}

} // namespace

SaveWatch::SaveWatch() : _thread(std::this_thread::get_id()) {
    KSafeFile::setWatcher([this](const std::string &szPath, KSafeFile::Step step) {
        std::lock_guard<std::mutex> lock(_mutex);
        _steps.push_back(
            Step{std::this_thread::get_id(), szPath, step == KSafeFile::Step::SYNC, step == KSafeFile::Step::WAIT});
    });
}

SaveWatch::~SaveWatch() { KSafeFile::setWatcher(nullptr); }

std::vector<std::string> SaveWatch::byThisThread() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> files;
    for (const Step &step : _steps)
        if (step.thread == _thread)
            addOnce(files, step.bWait ? waitOn(step.szPath) : step.szPath);
    return files;
}

std::vector<std::string> SaveWatch::savedElsewhere() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> files;
    for (const Step &step : _steps)
        if (step.thread != _thread && step.bSync)
            addOnce(files, step.szPath);
    return files;
}

std::string SaveWatch::waitOn(const std::string &szThread) { return "(waited on " + szThread + ")"; }

void SaveWatch::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _steps.clear();
}

} // namespace orvtest
