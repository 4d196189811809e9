#pragma once
// The more-games screen: the dashboard's strip of other games and weekly deal beside the
// promotion the publisher's service names (vrxpromodashboardMoreGamesView), read from the layout
// file "vrxpromodashboardMoreGames-ipad.json" of the dashboard's resources zip. It is the
// dashboard's controller with a layout, a promotion and a close of its own: the zips, the
// background, the panels and their fade-in are the dashboard's. Tapping the promotion writes the
// cross-sell mail with its picture; the close button takes the screen away. The manager presents
// it over the game, windowed (vrxpromodashboardManager::showMoreGames). The game never shows it.
// Main thread only.

#include "vrxpromodashboardViewController.h"

#include <cstdint>
#include <memory>
#include <vector>

class vrxMoreGamesMailController;
class vrxpromodashboardMoreGamesView;

class vrxpromodashboardMoreGamesViewController : public vrxpromodashboardViewController {
public:
    static constexpr const char *kLayout = "vrxpromodashboardMoreGames-ipad.json";
    static constexpr const char *kMoreGamesStrings = "vrxmoregames.vrxstrings";

    /** The dashboard's windowed flag set, the zips opened and the layout read. */
    vrxpromodashboardMoreGamesViewController();
    ~vrxpromodashboardMoreGamesViewController() override;

    /** The dashboard's loading; then the "vrxmoregames" strings and the promotion, started with
     *  the resources zip. */
    void viewDidLoad() override;

    /** The cross-sell mail with the promotion button's picture. */
    void OnPromo(vrxControl &sender);
    /** Takes the screen away (vrxpromodashboardManager::removeMoreGames). */
    void OnClose(vrxControl &sender) override;
    /** The mail ended: the mail controller goes. */
    void notification_newsletter_completed();

    bool isMoreGames() const override { return true; }

    std::shared_ptr<vrxpromodashboardMoreGamesView> moreGamesView;
    std::shared_ptr<vrxMoreGamesMailController> mailController;

protected:
    void addToLayout(vrxLayoutContext &context) override;
    void takeOutlets(const vrxLayout &layout) override;
    std::vector<vrxView *> ownPanels() const override;

private:
    int32_t _nMailObserver = 0;
};
