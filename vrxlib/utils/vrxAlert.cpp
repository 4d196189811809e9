// Alerts through the installed presenter or the engine's message box.

#include "vrxAlert.h"

#include "KSDLAlert.h"

#include <utility>

namespace {

// One process-wide presenter slot decides where an alert goes: a filled slot takes the spec and
// the answer callback, otherwise the message box blocks and its button index reaches the callback
// before show returns.
vrxAlert::Presenter g_lpPresenter;

} // namespace

namespace vrxAlert {

void show(const vrxAlertSpec &spec, Answer lpAnswer) {
    if (g_lpPresenter) {
        g_lpPresenter(spec, std::move(lpAnswer));
        return;
    }
    const int32_t nButton = KSDLAlert::presentChoice(spec.szTitle.c_str(), spec.szMessage.c_str(), spec.buttons,
                                                     spec.nDefaultButton, spec.nCancelButton);
    if (lpAnswer)
        lpAnswer(nButton);
}

void setPresenter(Presenter lpPresenter) { g_lpPresenter = std::move(lpPresenter); }

} // namespace vrxAlert
