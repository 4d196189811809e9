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
//
// The more-games screen derives from it: its own layout, windowed, read with the dashboard's
// classes and actions and its own (addToLayout, takeOutlets), its own panels fading in and taking
// touches with the dashboard's (ownPanels).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ZipLoaderVM;
class vrxButton;
class vrxControl;
class vrxImage;
class vrxImageView;
class vrxLayout;
struct vrxLayoutContext;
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
    void animateViews();
    void UIEnable(bool bEnable);

    virtual void OnClose(vrxControl &sender);
    void playbuttonclick(vrxControl &sender);
    void mmbuttonclick(vrxControl &sender);
    /** Esc: the title panel's play button is tapped, when it would take a tap. */
    void playByKey();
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

protected:
    /** A screen built on the dashboard: sets the manager's windowed flag and opens the zips. Its
     *  own constructor then reads its layout (loadLayout), when its hooks below are its own. */
    explicit vrxpromodashboardViewController(bool bWindowed);
    /** Reads the layout from the resources zip with the dashboard's classes and actions and the
     *  screen's own, and takes the outlets; when that gave a view, observes the activations. */
    void loadLayout(const std::string &szName);
    /** loadLayout over a layout's text (szName: the file it came from). */
    void readLayout(const std::string &szName, std::string_view szText);
    /** The screen's own view classes and actions, added before the layout is read. */
    virtual void addToLayout(vrxLayoutContext &context);
    /** The screen's own outlets, taken from the layout read. */
    virtual void takeOutlets(const vrxLayout &layout);
    /** The screen's own panels: they fade in and take touches with the dashboard's. */
    virtual std::vector<vrxView *> ownPanels() const;
    /** Whether both zips opened (without them the screen closes at once). */
    bool hasZips() const { return _lpResources && _lpGameSpecific; }
    /** An action of the layout that reaches the controller only while it lives. */
    std::function<void(vrxControl &)> action(std::function<void(vrxpromodashboardViewController &, vrxControl &)> lpCall);
    /** Expires when the controller goes: for callbacks that may outlive it. */
    std::weak_ptr<bool> aliveToken() const { return _lpAlive; }
    /** Loads a string table of a zip as one of its users; the controller's end ends the use. */
    void useStrings(const char *lpszFile, const ZipLoaderVM &zip);

private:
    void observe(const char *lpszName, void (vrxpromodashboardViewController::*lpMethod)());
    void stopObserving();

    std::unique_ptr<ZipLoaderVM> _lpResources;
    std::unique_ptr<ZipLoaderVM> _lpGameSpecific;
    std::shared_ptr<vrxView> _lpView;
    std::string _szLayout;
    bool _bViewLoaded = false;
    std::vector<int32_t> _observers;
    /** The string tables the controller uses (useStrings). */
    std::vector<std::string> _usedTables;
    /** Lets the run-loop tasks and observers that outlive a pass find out the controller went. */
    std::shared_ptr<bool> _lpAlive;
};
