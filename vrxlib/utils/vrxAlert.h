#pragma once
// The library's alerts: a title, a message and any number of buttons, the answer handed to a
// callback as the index of the button pressed. On the desktop the alert is the engine's
// blocking message box (KSDLAlert), so the answer comes before show() returns; where no display
// can show it the text goes to stderr and the log and the default button answers. Tests install
// a presenter that answers when the test says.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct vrxAlertSpec {
    std::string szTitle;
    std::string szMessage;
    std::vector<std::string> buttons;
    /** The Return key's button, and the answer when the alert cannot be shown; -1: none. */
    int32_t nDefaultButton = -1;
    /** The Escape key's button; -1: none. */
    int32_t nCancelButton = -1;
};

namespace vrxAlert {

/** Called with the index of the button pressed, or -1 when the alert closed without one. */
using Answer = std::function<void(int32_t nButton)>;
/** Shows an alert and answers it, now or later, on the main thread. */
using Presenter = std::function<void(const vrxAlertSpec &spec, Answer lpAnswer)>;

/** Shows the alert through the installed presenter. Main thread. */
void show(const vrxAlertSpec &spec, Answer lpAnswer);

/** Installs the presenter (tests); null restores the desktop's message box. */
void setPresenter(Presenter lpPresenter);

} // namespace vrxAlert
