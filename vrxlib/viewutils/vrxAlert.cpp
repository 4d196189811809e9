// Alerts through the installed presenter or the view kit's alert.

#include "vrxAlert.h"

#include "vrxAlertView.h"

#include <utility>

namespace {

// Routes an alert to the function held here or, while that is empty, to the view kit's alert; a
// notice is just a spec with one button and no callback that takes the same path.
vrxAlert::Presenter g_lpPresenter;

} // namespace

namespace vrxAlert {

void show(const vrxAlertSpec &spec, Answer lpAnswer) {
    if (g_lpPresenter) {
        g_lpPresenter(spec, std::move(lpAnswer));
        return;
    }
    vrxAlertView::present(spec, std::move(lpAnswer));
}

void showNotice(const std::string &szTitle, const std::string &szMessage) {
    vrxAlertSpec spec;
    spec.szTitle = szTitle;
    spec.szMessage = szMessage;
    spec.buttons = {"OK"};
    spec.nDefaultButton = 0;
    spec.nCancelButton = 0;
    show(spec, nullptr);
}

void setPresenter(Presenter lpPresenter) { g_lpPresenter = std::move(lpPresenter); }

} // namespace vrxAlert
