#pragma once
// Saving without holding the main thread: what a focus loss during play and a pause write (the
// saved game, the players file and the options, in this order) is copied on the main thread
// into the stored files' buffers, then sealed and written by a thread of its own. Only one such
// save runs at a time, and every other reader or writer of the stored files waits for it first
// (wait), so the files are always written in the order the game asked for them and a buffer is
// never filled while it is being written. Waiting for it is waiting on the disk: each wait is
// told to the crash-safe writer's watcher (KSafeFile::Waiting), as the library's save thread
// tells its drains.

namespace GBackgroundSave {

/** The save thread's name, as the writer's watcher hears it in a wait. */
constexpr const char *kName = "the game's save thread";

/** The saved game, the players file and the options: copied now, written on a thread. Waits
 *  for an earlier background save first. */
void saveAll();

/** Returns once no background save runs. Main thread. */
void wait();

} // namespace GBackgroundSave
