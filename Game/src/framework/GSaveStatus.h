#pragma once
// What the game's saves came to, for what the player is told of them. A save of the stored files
// (the saved game, the players file and the options, written together on the save thread) is
// counted when it starts and when it ends, and every stored file's write tells whether it was
// written, from whatever thread writes it. The pause takes a mark and asks for its save; its
// menu says the journey is saved only once the saves begun after the mark have ended with every
// file written, and tells a write that failed after the mark at once.

#include <cstdint>

namespace GSaveStatus {

enum class GState {
    kPending, // no save begun after the mark has ended yet (or none was asked): nothing to tell
    kSaved,   // the saves begun after the mark have ended, every file of them written
    kFailed,  // a stored file could not be written after the mark: it keeps its older contents
};

/** A mark for what comes after it (never 0). Main thread. */
uint32_t mark();
/** A save of the stored files starts (main thread), and ends (any thread). */
void began();
void ended();
/** A stored file was written, or could not be (nor even be made ready). Any thread. */
void written(bool bWritten);

/** What the saves and writes after the mark came to; kPending for the mark 0 (none taken). */
GState since(uint32_t nMark);

/** Forgets the failed writes (a new session; tests). */
void reset();

} // namespace GSaveStatus
