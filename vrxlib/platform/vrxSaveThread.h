#pragma once
// The library's save thread: the saves of its files (the settings, the analytics log) are handed
// to it, so that no frame waits on the disk, and run there one after another in the order they
// were handed over. Waiting for them is waiting on the disk: each drain is told to the
// crash-safe writer's watcher as a wait of the calling thread (KSafeFile::Waiting), so that a
// check of which thread waited on the disk sees a caller that waits for its own save.

#include <functional>

namespace vrxSaveThread {

/** The save thread's name, as the writer's watcher hears it in a wait. */
constexpr const char *kName = "the library's save thread";

/** Queues a save; any thread. */
void post(std::function<void()> lpSave);

/** Waits until every save queued so far, and any they queued, has run: the program's end, a
 *  test, never a frame. Not from a save. */
void drain();

} // namespace vrxSaveThread
