#pragma once
// The more-games screen: the dashboard's strip of other games and weekly deal beside the
// promotion the publisher's service names (vrxpromodashboardMoreGamesView), read from the layout
// file "vrxpromodashboardMoreGames-ipad.json" of the dashboard's resources zip. Tapping the
// promotion writes the cross-sell mail with its picture; the close button takes the screen
// away. Shown over the game as a modal view of the library's screen (showMoreGames), windowed.
// The game never shows it. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZipLoaderVM;
class vrxButton;
class vrxControl;
class vrxImageView;
class vrxMoreGamesMailController;
class vrxView;
class vrxpromodashboardGameIconsView;
class vrxpromodashboardMoreGamesView;
class vrxpromodashboardWeeklyView;

class vrxpromodashboardMoreGamesViewController {
public:
    static constexpr const char *kResourcesZip = "vrxpromodashboard_resources.zip";
    static constexpr const char *kGameSpecificZip = "vrxpromodashboard_gamespecific.zip";
    static constexpr const char *kLayout = "vrxpromodashboardMoreGames-ipad.json";
    static constexpr const char *kDashboardStrings = "vrxpromodashboard.vrxstrings";
    static constexpr const char *kTitleStrings = "vrxpromodashboard_maintitle.vrxstrings";
    static constexpr const char *kStrings = "vrxmoregames.vrxstrings";
    static constexpr double kFadeSeconds = 0.5;

    /** Presents a new screen over the game (none when its layout cannot be read); false then. */
    static bool showMoreGames();
    /** Takes the presented screen away. */
    static void removeMoreGames();
    /** The presented screen; null when none. */
    static vrxpromodashboardMoreGamesViewController *presented();

    /** The dashboard's windowed flag set, the zips opened and the layout read. */
    vrxpromodashboardMoreGamesViewController();
    ~vrxpromodashboardMoreGamesViewController();
    vrxpromodashboardMoreGamesViewController(const vrxpromodashboardMoreGamesViewController &) = delete;
    vrxpromodashboardMoreGamesViewController &operator=(const vrxpromodashboardMoreGamesViewController &) = delete;

    /** The layout's root, loaded (viewDidLoad) at the first call; null without a layout. */
    const std::shared_ptr<vrxView> &view();
    /** The string tables, the panels, the promotion started with the resources zip, the fade. */
    void viewDidLoad();
    /** The panels fade in over 0.5 s (ease in); then they take touches. */
    void animateViews();

    /** The cross-sell mail with the promotion button's picture. */
    void OnPromo(vrxControl &sender);
    void OnClose(vrxControl &sender);
    /** The mail ended: the mail controller goes. */
    void notification_newsletter_completed();

    bool isMoreGames() const { return true; }

    std::shared_ptr<vrxpromodashboardMoreGamesView> moreGamesView;
    std::shared_ptr<vrxpromodashboardGameIconsView> gameiconView;
    std::shared_ptr<vrxpromodashboardWeeklyView> weeklyView;
    std::shared_ptr<vrxImageView> frameImageView;
    std::shared_ptr<vrxImageView> backgroundImageView;
    std::shared_ptr<vrxButton> closeButton;
    std::shared_ptr<vrxMoreGamesMailController> mailController;

private:
    void loadLayout();
    std::vector<vrxView *> panels() const;
    void enablePanels(bool bEnable);

    std::unique_ptr<ZipLoaderVM> _lpResources;
    std::unique_ptr<ZipLoaderVM> _lpGameSpecific;
    std::shared_ptr<vrxView> _lpView;
    bool _bViewLoaded = false;
    int32_t _nPreviousOrientation = 0;
    int32_t _nMailObserver = 0;
    int32_t _nActiveObserver = 0;
    /** Lets callbacks that outlive the controller find out it went. */
    std::shared_ptr<bool> _lpAlive = std::make_shared<bool>(true);
};
