#pragma once
// The line of the program's log that marks where its start can be cut short by a quit, written
// by the shell and looked for by the tests that quit the program during its start: one name for
// both, so that neither changes its words without the other.

namespace KStartLines {

/** Written once in a start, where its calls into libraries that no quit cuts short are over (SDL's
 *  start; then the window and its graphics context, unless a quit came before them): from there a
 *  quit heard ends the start at its next step. */
inline constexpr char kLibraryCallsOver[] = "Shell: the start's library calls are over";

} // namespace KStartLines
