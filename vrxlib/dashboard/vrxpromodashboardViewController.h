#pragma once
// The promotion dashboard itself: a view tree read from a layout file of the dashboard's
// resources zip ("vrxpromodashboard-ipad.json", or "vrxpromodashboardSkinned-ipad.json" for the
// skinned windowed dashboard), presented by the manager over the game. It shows the title panel
// with the play and main-menu buttons, the strip of the publisher's other games, the weekly
// deal, a background and, full screen, a frame; windowed, it lies over a dimmed picture of the
// game with a close button. Its panels fade in over 0.5 s, are rebuilt when a new ad package
// arrives, and a connecting panel shows while an affiliate link takes long to open.
//
// The two zips are opened when the controller is made (the layout lives in one of them); a
// missing zip closes the dashboard through the manager's continue path, in a later pass of the
// run loop, never from inside the view's loading. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZipLoaderVM;
class vrxButton;
class vrxControl;
class vrxImage;
class vrxImageView;
class vrxLayout;
class vrxView;
class vrxpromodashboardGameIconsView;
class vrxpromodashboardLoadingView;
class vrxpromodashboardMainTitleView;
class vrxpromodashboardWeeklyView;

class vrxpromodashboardViewController {
public:
    static constexpr const char *kResourcesZip = "vrxpromodashboard_resources.zip";
    static constexpr const char *kGameSpecificZip = "vrxpromodashboard_gamespecific.zip";
    static constexpr const char *kLayout = "vrxpromodashboard-ipad.json";
    static constexpr const char *kSkinnedLayout = "vrxpromodashboardSkinned-ipad.json";
    static constexpr const char *kStrings = "vrxpromodashboard.vrxstrings";
    static constexpr const char *kTitleStrings = "vrxpromodashboard_maintitle.vrxstrings";
    /** Seconds of the panels' fade-in. */
    static constexpr double kFadeSeconds = 0.5;
    /** The dimming layer's alpha over the game's picture. */
    static constexpr float kDimAlpha = 0.5f;

    /** Sets the manager's windowed flag (windowed after the first continue), opens the zips and
     *  reads the layout that the manager's skin asks for. */
    vrxpromodashboardViewController();
    virtual ~vrxpromodashboardViewController();
    vrxpromodashboardViewController(const vrxpromodashboardViewController &) = delete;
    vrxpromodashboardViewController &operator=(const vrxpromodashboardViewController &) = delete;

    /** The layout's root view, loaded (viewDidLoad) at the first call; null when the layout
     *  could not be read. */
    const std::shared_ptr<vrxView> &view();
    bool isViewLoaded() const { return _bViewLoaded; }
    /** Whether the layout gave a view (it is loaded at the first view()). */
    bool hasLayout() const { return _lpView != nullptr; }
    /** The layout file the controller read ("" when none). */
    const std::string &layoutName() const { return _szLayout; }
    /** True for the more-games screen, which derives from the dashboard. */
    virtual bool isMoreGames() const { return false; }

    virtual void viewDidLoad();
    void loadBackground();
    void updateViews();
    /** The phone's layout by orientation: nothing on the tablet, whose layout places everything. */
    void layoutViews();
    void animateViews();
    void UIEnable(bool bEnable);

    void OnClose(vrxControl &sender);
    void playbuttonclick(vrxControl &sender);
    void mmbuttonclick(vrxControl &sender);
    void notification_application_resumed();
    void notification_packageupdated();
    void notification_linkshare_longdelay();
    void notification_linkshare_ended();
    void animationCompleted(bool bFinished);

    const ZipLoaderVM *resourcesZip() const { return _lpResources.get(); }
    const ZipLoaderVM *gameSpecificZip() const { return _lpGameSpecific.get(); }

    // Outlets of the layout (null when the layout lacks one).
    std::shared_ptr<vrxView> winBackground;
    std::shared_ptr<vrxButton> closeButton;
    std::shared_ptr<vrxImageView> backgroundImageView;
    std::shared_ptr<vrxImageView> screenCapture;
    std::shared_ptr<vrxImageView> frameImageView;
    std::shared_ptr<vrxpromodashboardLoadingView> loadingView;
    std::shared_ptr<vrxpromodashboardWeeklyView> weeklyView;
    std::shared_ptr<vrxpromodashboardMainTitleView> maintitleView;
    std::shared_ptr<vrxpromodashboardGameIconsView> gameiconView;

private:
    /** Reads the layout from the resources zip and takes its outlets. */
    void loadLayout(const std::string &szName);
    /** A picture of one of the two zips; null when it has none. */
    static std::shared_ptr<vrxImage> picture(const ZipLoaderVM *lpZip, const std::string &szName);
    void observe(const char *lpszName, void (vrxpromodashboardViewController::*lpMethod)());
    void stopObserving();

    std::unique_ptr<ZipLoaderVM> _lpResources;
    std::unique_ptr<ZipLoaderVM> _lpGameSpecific;
    std::shared_ptr<vrxView> _lpView;
    std::string _szLayout;
    bool _bViewLoaded = false;
    int32_t _nPreviousOrientation = 0;
    int32_t _nLayoutTimer = 0;
    std::vector<int32_t> _observers;
    /** Lets the run-loop tasks and observers that outlive a pass find out the controller went. */
    std::shared_ptr<bool> _lpAlive;
};
