#pragma once
// The game's two message boxes: information, and the error box that ends the program.

#include "GMessageIds.h"

#include <cstdint>

/** Ends the process with a status; installed by tests in place of exit. It may throw; when it
 *  returns, the process exits all the same. */
typedef void (*KDebugExitHandler)(int32_t nStatus);

class KDebug {
public:
    /** Shows a printf-formatted text (at most 1023 characters) in a box titled with the game's
     *  name; returns when the box is closed. */
    static void info(const char *lpszFormat, ...) __attribute__((format(printf, 1, 2)));
    /** Shows the text of a message id (a GMessageId), used as a printf format with the arguments, in the error
     *  box, then ends the program with a failure status. Works before any language is loaded. */
    [[noreturn]] static void abort(uint32_t nMessageId, ...);
    /** Ends the program with a status through the exit handler. */
    [[noreturn]] static void terminate(int32_t nStatus);
    /** Null restores the real exit. */
    static void setExitHandler(KDebugExitHandler lpHandler);

    static constexpr int32_t kFailureStatus = 1;
};
