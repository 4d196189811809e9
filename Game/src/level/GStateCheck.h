#pragma once
// The checks a level record read from a file (the saved game's level image) must pass before
// the level uses it: every count, index, kind and colour in its range, every name a terminated
// plain file name, the three tracks sound (GBezier::isValid) and the numbers that place balls
// finite; a level under way also names a background and a level file that starting it can load.
// The level code owns these invariants; the saved game calls this before it takes a record
// over.

#include "GStateFormat.h"

namespace GStateCheck {

/** Null when the record can be used as it stands, else a short description of the first fault
 *  found (for the log). Body links and type words are not looked at: a restored record has
 *  them cleared. */
const char *findFault(const GState &state);

/** What starting a level under way (bInProgress) needs beyond the record: its level file
 *  ("level<n>.ini"), from which the level reads its overlays again, opens in the data set. Null
 *  when it does, or when no level is under way; else a short description for the log. */
const char *findStartFault(const GState &state);

/** A name the level may hand to its file readers: terminated within its field of nSize bytes,
 *  without a folder separator and not starting with "." (empty is allowed). */
bool isPlainFileName(const char *lpszName, size_t nSize);

} // namespace GStateCheck
