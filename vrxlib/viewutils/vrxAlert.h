#pragma once
// The library's alerts: a title, a message and any number of buttons, the answer handed to a
// callback as the index of the button pressed. They are drawn with the library's view kit over
// the game, in its fonts and in the texts the caller gives (its tables' texts in the player's
// language), and take touches and keys (vrxAlertView); the game's frames, the run loop and its
// timers go on while one is up, and the answer comes later, on the main thread. Tests install a
// presenter that answers when the test says.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct vrxAlertSpec {
    std::string szTitle;
    std::string szMessage;
    std::vector<std::string> buttons;
    /** The Return key's button; -1: none. */
    int32_t nDefaultButton = -1;
    /** The Escape key's button; -1: none. */
    int32_t nCancelButton = -1;
};

namespace vrxAlert {

/** Called with the index of the button pressed, or -1 when the alert closed without one (the
 *  application ended while it was up). */
using Answer = std::function<void(int32_t nButton)>;
/** Shows an alert and answers it, now or later, on the main thread. */
using Presenter = std::function<void(const vrxAlertSpec &spec, Answer lpAnswer)>;

/** Shows the alert through the installed presenter. Main thread. */
void show(const vrxAlertSpec &spec, Answer lpAnswer);

/** A notice: a title, a message (empty: none) and the one button "OK", which Return and Escape
 *  press too; nobody waits for its answer. Main thread. */
void showNotice(const std::string &szTitle, const std::string &szMessage);

/** Installs the presenter (tests); null restores the view kit's alert. */
void setPresenter(Presenter lpPresenter);

} // namespace vrxAlert
