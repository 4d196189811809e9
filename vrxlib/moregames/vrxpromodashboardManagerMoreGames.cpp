// The manager's showing of the more-games screen, made here where the screen's class is: the
// dashboard's library, under this one, presents it as it does the dashboard.

#include "vrxpromodashboardManager.h"
#include "vrxpromodashboardMoreGamesViewController.h"

bool vrxpromodashboardManager::showMoreGames() {
    return showView(std::make_shared<vrxpromodashboardMoreGamesViewController>());
}
