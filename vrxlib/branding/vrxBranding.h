#pragma once
// The branding splash: a row of full-screen pictures (the publisher's and partners' logos) in a
// paging scroll view that scrolls itself. The first picture stands 1.0 s, then the row slides to
// each next picture, which stands 0.5 s after its slide; after the last one the splash posts
// "VRXBRANDING_NOTIFICATION_COMPLETED" once. A tap while it runs ends it at once. The pictures
// and their order come from "branding.json" in "vrxbranding_resources.zip" ("ipad"/"images"),
// the orientations it allows from "ipad"/"orientation". Main thread only.

#include "vrxScrollView.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ZipLoaderVM;

class vrxBranding : public vrxScrollView {
public:
    static constexpr const char *kResourcesZip = "vrxbranding_resources.zip";
    static constexpr const char *kListFile = "branding.json";
    static constexpr const char *kCompletedNotification = "VRXBRANDING_NOTIFICATION_COMPLETED";
    /** How long the first picture stands, and each later one after its slide. */
    static constexpr double kFirstSeconds = 1.0;
    static constexpr double kNextSeconds = 0.5;

    enum State : int32_t { kNotStarted = 0, kRunning = 1, kFinished = 5, kFinishing = 6 };

    /** The splash of the bundle's zip; null when the zip, its list file, the device's picture
     *  list or its first picture is missing. */
    static std::shared_ptr<vrxBranding> create();
    /** The splash of a zip already opened (held by the view). */
    static std::shared_ptr<vrxBranding> create(std::unique_ptr<ZipLoaderVM> lpZip);
    ~vrxBranding() override;

    /** Only before it ran: starts the sequence. */
    void start();
    /** One step: while running, the timer of the picture shown; finishing, the notice. */
    void runstate();
    /** The timer's step: the next picture's slide, or the end after the last. */
    void state_animate();

    /** A tap while running ends the sequence; before start and after the end it does nothing. */
    void touchesEnded(const vrxTouch &touch) override;

    /** "landscape": 3 and 4; "portrait": 1 and 2; else none. */
    bool shouldAutorotateToInterfaceOrientation(int32_t nOrientation) const;

    State state() const { return _state; }
    int32_t counter() const { return _nCounter; }
    int32_t pageWidth() const { return _nPageWidth; }
    const std::vector<std::string> &brandinglist() const { return _brandinglist; }

    /** Use create(). */
    vrxBranding(std::unique_ptr<ZipLoaderVM> lpZip, std::vector<std::string> list, std::string szOrientation);

private:
    bool build();
    void stopTimer();

    std::unique_ptr<ZipLoaderVM> _lpResources;
    std::vector<std::string> _brandinglist;
    std::string _szAllowedOrientation;
    State _state = kNotStarted;
    int32_t _nTimer = 0;
    int32_t _nCounter = 0;
    int32_t _nPageWidth = 0;
};
