#pragma once
// What the game's saves came to, for what the player is told of them: whether the stored files
// (saved game, players file, options) were each written at their latest write, and whether a save
// is being written now. The stored files' writer reports every write, from whatever thread writes
// it; the pause menu says the journey is saved only once it is.

#include <string>

namespace GSaveStatus {

enum class GState {
    kSaved,   // every stored file's latest write succeeded (or none was written yet)
    kWriting, // a save is being written
    kFailed,  // a stored file's latest write failed: it keeps its older contents
};

/** A save of the stored files starts (main thread), and ends (any thread). */
void began();
void ended();
/** A stored file was written, or could not be. Any thread. */
void written(const std::string &szPath, bool bWritten);

GState current();

/** Forgets the failed writes (a new session; tests). */
void reset();

} // namespace GSaveStatus
