// The more-games screen shown over the game as a modal view of the library's screen. Kept apart
// from the controller's loading, whose zip reader names its own screen type.

#include "vrxpromodashboardMoreGamesViewController.h"

#include "KQRN.h"
#include "vrxScreen.h"
#include "vrxView.h"

namespace {

std::unique_ptr<vrxpromodashboardMoreGamesViewController> &presentedScreen() {
    static std::unique_ptr<vrxpromodashboardMoreGamesViewController> lpScreen;
    return lpScreen;
}

} // namespace

bool vrxpromodashboardMoreGamesViewController::showMoreGames() {
    removeMoreGames();
    auto lpScreen = std::make_unique<vrxpromodashboardMoreGamesViewController>();
    if (!lpScreen->view()) {
        KQRN::logMessage("vrxmoregames: no screen to show");
        return false;
    }
    vrxScreen::presentModal(lpScreen->view(), true);
    presentedScreen() = std::move(lpScreen);
    return true;
}

void vrxpromodashboardMoreGamesViewController::removeMoreGames() {
    if (!presentedScreen())
        return;
    vrxScreen::dismissModal(true);
    presentedScreen().reset();
}

vrxpromodashboardMoreGamesViewController *vrxpromodashboardMoreGamesViewController::presented() {
    return presentedScreen().get();
}
