// The writer's steps, kept as its watcher hears them on the writing threads.

#include "SaveWatch.h"

#include "KSafeFile.h"

#include <algorithm>
#include <cstdio>

namespace orvtest {

namespace {

// A linear search rather than a set, so that the list stays in the order in which files first
// turned up.
void addOnce(std::vector<std::string> &files, const std::string &szPath) {
    if (std::find(files.begin(), files.end(), szPath) == files.end())
        files.push_back(szPath);
}

} // namespace

SaveWatch::SaveWatch() : _thread(std::this_thread::get_id()) {
    // The watcher holds a bare pointer to this object and may be called on any writing thread, so
    // each call takes the lock before it touches the steps.
    KSafeFile::setWatcher([this](const std::string &szPath, KSafeFile::Step step) {
        std::lock_guard<std::mutex> lock(_mutex);
        // A step that is none of SYNC, WAIT and WAIT_OVER leaves all three flags false and counts
        // as a write. The time is taken under the lock, so times never run backwards along the
        // list.
        _steps.push_back(Step{std::this_thread::get_id(), szPath, step == KSafeFile::Step::SYNC,
                              step == KSafeFile::Step::WAIT, step == KSafeFile::Step::WAIT_OVER,
                              std::chrono::steady_clock::now()});
    });
}

// Takes the watcher away and puts no earlier one back, so a second SaveWatch alive at the same
// time would be cut off here.
SaveWatch::~SaveWatch() { KSafeFile::setWatcher(nullptr); }

std::vector<std::string> SaveWatch::byThisThread() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> files;
    // The end of a wait is skipped because its beginning has already given the entry. For wait
    // steps szPath holds the name of the save thread, not a file.
    for (const Step &step : _steps)
        if (step.thread == _thread && !step.bWaitOver)
            addOnce(files, step.bWait ? waitOn(step.szPath) : step.szPath);
    return files;
}

std::vector<std::string> SaveWatch::savedElsewhere() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> files;
    // Only a flush counts: a file that another thread has written to but not yet flushed is not
    // listed.
    for (const Step &step : _steps)
        if (step.thread != _thread && step.bSync)
            addOnce(files, step.szPath);
    return files;
}

std::vector<SaveWatch::Wait> SaveWatch::waitsOfThisThread() const {
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<Wait> waits;
    // The steps are kept in the order the watcher heard them, under its lock: a step of another
    // thread between a wait's two steps was taken while the wait lasted.
    for (size_t nBegin = 0; nBegin < _steps.size(); nBegin++) {
        const Step &begin = _steps[nBegin];
        if (begin.thread != _thread || !begin.bWait)
            continue;
        bool bWhileSaving = false;
        // Looks for the end of this wait. One that is still going on has none and adds nothing to
        // the result.
        for (size_t n = nBegin + 1; n < _steps.size(); n++) {
            const Step &step = _steps[n];
            if (step.thread != _thread) {
                // A write or a flush; another thread's own waits write nothing.
                bWhileSaving = bWhileSaving || !(step.bWait || step.bWaitOver);
                continue;
            }
            // Ends are matched by thread name, and the first match closes the wait.
            if (step.bWaitOver && step.szPath == begin.szPath) {
                waits.push_back(Wait{begin.szPath,
                                     std::chrono::duration<double, std::milli>(step.at - begin.at).count(),
                                     bWhileSaving});
                break;
            }
        }
    }
    return waits;
}

size_t SaveWatch::whileSaving(const std::vector<Wait> &waits) {
    return static_cast<size_t>(
        std::count_if(waits.begin(), waits.end(), [](const Wait &wait) { return wait.bWhileSaving; }));
}

std::string SaveWatch::describe(const std::vector<Wait> &waits) {
    std::string szText;
    char szMillis[32];
    for (const Wait &wait : waits) {
        snprintf(szMillis, sizeof(szMillis), " %.1f ms", wait.fMillis);
        // Two waits for "saver" of 12.34 and 3 ms, the first during a save, give "saver 12.3 ms
        // while saving; saver 3.0 ms".
        szText += (szText.empty() ? "" : "; ") + wait.szThread + szMillis + (wait.bWhileSaving ? " while saving" : "");
    }
    return szText;
}

std::string SaveWatch::waitOn(const std::string &szThread) { return "(waited on " + szThread + ")"; }

// A wait that began before the clear and ends after it is lost to waitsOfThisThread(), which
// starts from the beginning step.
void SaveWatch::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _steps.clear();
}

} // namespace orvtest
