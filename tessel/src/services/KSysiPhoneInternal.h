#pragma once
// What the source files of KSysiPhone share; not for use outside tessel/src/services.

#include <cstdint>
#include <functional>
#include <string>

struct KEvent;

namespace KSysiPhoneInternal {

/** Sends a game-service result (K_EVENT_GAME_CENTER) to the window on the main thread, in the run
 *  loop's next pass; lpBefore runs there first (it installs the downloaded list). Any thread. */
void postGameServiceEvent(int32_t nKind, int32_t nCount, std::function<void()> lpBefore);

/** Hands an event to the window (or the test's recorder) now; main thread, inside a pass. */
void dispatchEvent(KEvent &event);

/** Where the events go on the main thread: KQRN::dispatchEventToWindow, or a test's recorder
 *  (null restores the window). */
void setEventTarget(void (*lpTarget)(KEvent *lpEvent));

/** The plain text of an HTML mail body, for mail programs that take plain text. */
std::string plainTextOfHtml(const std::string &szHtml);

} // namespace KSysiPhoneInternal
