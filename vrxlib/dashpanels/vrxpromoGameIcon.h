#pragma once
// One game of the dashboard's strip of the publisher's other games: its picture from the ad
// package's zip with its name under it. Under the finger the picture sinks a few points (the
// pressed look), rises again when the finger leaves the icon and sinks when it comes back; a
// finger lifted over the icon opens the game's store link as an affiliate link (place "icon",
// the game's short name). Main thread only.

#include "vrxView.h"
#include "vrxValue.h"

#include <cstdint>
#include <memory>
#include <string>

class ZipLoaderVM;
class vrxImageView;
class vrxLabel;

class vrxpromoGameIcon : public vrxView {
public:
    /** How far the picture sinks right and down while pressed (the tablet's points). */
    static constexpr float kPressOffset = 4;
    /** The caption's font size (bold) and its shadow's offset. */
    static constexpr float kCaptionFontSize = 12;
    static constexpr float kCaptionShadowOffset = 2;

    /** An icon of one record of "icons.json" with its picture from the package's zip; null
     *  when there is no package, the game is released after nowSeconds ("released_datetime"),
     *  or the record names this game's own bundle identifier. A missing or unreadable date
     *  admits the record; a missing picture gives an icon with an empty frame. */
    static std::shared_ptr<vrxpromoGameIcon> initializeWithData(const vrxValue &record, const ZipLoaderVM *lpPackage,
                                                                int64_t nNowSeconds);

    /** The text after the last "." of an identifier, cut at its first "_"
     *  ("com.quillmoor.skyferry_hd" gives "skyferry"). */
    static std::string shortName(const std::string &szIdentifier);

    vrxpromoGameIcon();

    const std::shared_ptr<vrxImageView> &icon() const { return _lpIcon; }
    const std::shared_ptr<vrxLabel> &title() const { return _lpTitle; }
    const std::string &url() const { return _szUrl; }
    const std::string &identifier() const { return _szIdentifier; }
    int64_t order() const { return _nOrder; }
    void setOrder(int64_t nOrder) { _nOrder = nOrder; }
    /** Whether the picture shows the pressed look now. */
    bool isPressed() const { return _bPressed; }
    /** The largest size, from the caption's own down to three quarters of it (whole points), at
     *  which the name takes one line of the width or two, no word broken; the smallest when none
     *  does. */
    float captionSize(float fWidth) const;
    /** Keeps the caption within a width centred under the picture where its frame is wider (its
     *  slot of the strip, so that neighbours' names never run together), at the size given (the
     *  strip's names share one): on one line, or on two where the name needs them. */
    void fitCaption(float fWidth, float fSize);

    void touchesBegan(const vrxTouch &touch) override;
    void touchesMoved(const vrxTouch &touch) override;
    void touchesEnded(const vrxTouch &touch) override;
    void touchesCancelled(const vrxTouch &touch) override;

private:
    void press();
    void release();
    bool touchInside(const vrxTouch &touch) const;

    std::shared_ptr<vrxImageView> _lpIcon;
    std::shared_ptr<vrxLabel> _lpTitle;
    std::string _szUrl;
    std::string _szIdentifier;
    int64_t _nOrder = 0;
    vrxPoint _originalPoint;
    bool _bPressed = false;
};
