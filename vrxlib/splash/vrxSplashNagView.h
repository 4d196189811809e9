#pragma once
// The nag view: over a shade that darkens what lies below, the mascot Brimmel rises from below
// the screen and a speech bubble fades in beside it, inviting the player to the newsletter (or,
// once the newsletter was sent, to the game's update). Any touch fades the nag out; a touch on
// Brimmel or the bubble accepts (the update page opened, or the newsletter asked for), a touch
// elsewhere only closes it. Its end is "VRXSPLASH_NOTIFICATION_NAG_COMPLETED" with true when the
// newsletter's mail should follow. Main thread only.

#include "vrxView.h"

#include <memory>

class ZipLoaderVM;
class vrxImageView;
class vrxLabel;

class vrxSplashNagView : public vrxView {
public:
    /** Brimmel's rise (points on a tablet) and the seconds of the shade and the rise. */
    static constexpr float kBrimmelRise = 250;
    static constexpr double kShowSeconds = 0.5;
    /** The shade's opacity: black at 128 of 255. */
    static constexpr uint32_t kShadeRgba = 0x00000080;
    /** The seconds of the bubble's fade, the platform's default animation time. */
    static constexpr double kBubbleSeconds = 0.2;

    /** A nag view of that frame (use this rather than the constructor). */
    static std::shared_ptr<vrxSplashNagView> create(const vrxRect &frame);
    explicit vrxSplashNagView(const vrxRect &frame);

    /** Joining a superview starts the show. */
    void didMoveToSuperview() override;
    /** The shade darkens and Brimmel rises, touches off until the bubble is in. */
    void show();
    void touchesBegan(const vrxTouch &touch) override;

    const std::shared_ptr<vrxImageView> &brimmel() const { return _lpBrimmel; }
    const std::shared_ptr<vrxImageView> &bubble() const { return _lpBubble; }
    const std::shared_ptr<vrxLabel> &bubbleText() const { return _lpText; }
    const std::shared_ptr<vrxView> &shade() const { return _lpShade; }

private:
    void build();
    void brimmelDidStop();
    bool touchesPicture(const vrxTouch &touch, const vrxView *lpPicture) const;

    std::shared_ptr<vrxView> _lpShade;
    std::shared_ptr<vrxImageView> _lpBrimmel;
    std::shared_ptr<vrxImageView> _lpBubble;
    std::shared_ptr<vrxLabel> _lpText;
    bool _bShown = false;
    bool _bEnded = false;
};
