#pragma once
// The dashboard's offer of the week: the game's icon, title, headline, description, savings tag
// and a countdown to the end of the offer, ticking each second while the panel is shown and the
// application active; a tap opens the offer's store link as an affiliate link (place "special").
// Its views come from the dashboard's layout file (connectOutlets); the panel's tap action is
// dealClicked. With no offer to show the panel leaves its superview. Main thread only.

#include "vrxView.h"
#include "vrxpromodashboardWeeklyDeal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class ZipLoaderVM;
class vrxButton;
class vrxControl;
class vrxImageView;
class vrxLabel;
class vrxLayout;

class vrxpromodashboardWeeklyView : public vrxView {
public:
    /** Seconds between two countdown ticks. */
    static constexpr double kCountdownSeconds = 1.0;

    explicit vrxpromodashboardWeeklyView(const vrxRect &frame = {});
    ~vrxpromodashboardWeeklyView() override;

    /** Takes the outlets "background", "background_normal", "learnMore", "weeklytag",
     *  "gameicon", "gameTitle", "weeklydealLabel", "gameDescription", "countdownLabel" and
     *  "countdown" from a layout as vrxpromodashboardGameIconsView::connectOutlets does. */
    void connectOutlets(const vrxLayout &layout, const std::string &szPanel);

    /** Keeps the dashboard's two zips (not owned), picks the offer of the current ad package
     *  and fills the panel; without one the panel leaves its superview (a log line). */
    void setup(const ZipLoaderVM *lpResources, const ZipLoaderVM *lpGamespecific);
    void loadImages();
    /** Writes the time left ("%02d:%02d:%02d", or the days and "day"/"days"). */
    void countdownCallback();
    /** Restarts the 1.0 s countdown when the offer has an end date. */
    void startTimer();
    void stopTimer();
    bool isTimerRunning() const { return _nTimer != 0; }
    /** The panel's tap: the offer's store link, place "special". */
    void dealClicked(vrxControl &sender);

    /** The countdown's text for seconds left (the day words looked up as given). */
    static std::string countdownText(int64_t nSecondsLeft, const std::string &szDay, const std::string &szDays);

    void willMoveToSuperview(vrxView *lpNewSuperview) override;

    const std::optional<vrxpromodashboardWeeklyDeal> &deal() const { return _deal; }

    std::shared_ptr<vrxButton> background;
    std::shared_ptr<vrxView> background_normal;
    std::shared_ptr<vrxButton> learnMore;
    std::shared_ptr<vrxImageView> weeklytag;
    std::shared_ptr<vrxImageView> gameicon;
    std::shared_ptr<vrxLabel> gameTitle;
    std::shared_ptr<vrxLabel> weeklydealLabel;
    std::shared_ptr<vrxLabel> gameDescription;
    std::shared_ptr<vrxLabel> countdownLabel;
    std::shared_ptr<vrxLabel> countdown;

private:
    std::optional<vrxpromodashboardWeeklyDeal> _deal;
    int32_t _nTimer = 0;
    bool _bActive = true;
    int32_t _nResignObserver = 0;
    int32_t _nTerminateObserver = 0;
    int32_t _nActiveObserver = 0;
    const ZipLoaderVM *_lpResources = nullptr;
    const ZipLoaderVM *_lpGamespecific = nullptr;
};
