// The save thread: one serial worker for the process, never destroyed (a save may still run while
// the process's static objects go).

#include "vrxSaveThread.h"

#include "KSafeFile.h"
#include "vrxSerialWorker.h"

#include <utility>

namespace {

vrxSerialWorker &saveWorker() {
    static auto *lpWorker = new vrxSerialWorker();
    return *lpWorker;
}

} // namespace

namespace vrxSaveThread {

void post(std::function<void()> lpSave) { saveWorker().post(std::move(lpSave)); }

void drain() {
    // Told whether or not a save is under way: a caller that drains waits whenever one is.
    KSafeFile::Waiting waiting(kName);
    saveWorker().drain();
}

} // namespace vrxSaveThread
