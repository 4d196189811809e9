#pragma once
// The publisher library's view operations, kept apart from vrxutils because they need the view
// kit: the view additions its screens use (setPos, fadeIn, fadeOutAndKill), flooring a view tree
// to whole points, image views made from its zips' pictures, buttons made from the bundle's
// pictures, and a picture of a view. The placement arithmetic is vrxutils::alignedOrigin and its
// flags vrxAlign. Main thread only.

#include "vrxutils.h"

#include <cstdint>
#include <memory>
#include <string>

class KImage;
class ZipLoaderVM;
class vrxButton;
class vrxImageView;
class vrxView;

class vrxViewUtils {
public:
    /** Seconds of fadeIn and fadeOutAndKill. */
    static constexpr double kFadeSeconds = 0.5;

    /** Keeps the view's size and moves its frame to vrxutils::alignedOrigin of (x, y) and the
     *  anchor flags (vrxAlign): VRX_ALIGN_RIGHT puts its right edge at x, else
     *  VRX_ALIGN_CENTER_X its middle, else its left edge; likewise for y with VRX_ALIGN_BOTTOM
     *  and VRX_ALIGN_CENTER_Y; the origin in whole points. */
    static void setPos(vrxView &view, float x, float y, uint32_t nAlign);
    /** A hidden view is first made fully transparent and shown; then its alpha goes to 1 over
     *  kFadeSeconds. */
    static void fadeIn(vrxView &view);
    /** Its alpha goes to 0 over kFadeSeconds; when that animation ends (or is cut short) the view
     *  leaves its superview. */
    static void fadeOutAndKill(vrxView &view);

    /** Rounds the view's centre, bounds and frame down to whole points, then every subview's,
     *  depth first. The frame of a turned or scaled view is only the box around it: such a view
     *  keeps its size, and only its centre and bounds are rounded. */
    static void floorAllViews(vrxView &view);

    /** An image view of the zip's picture (vrxutils::loadImageFromZipFile at scale 1) at (0, 0)
     *  and the picture's size in points, drawn at that size from its top-left corner over a clear
     *  background; null when the zip has no such picture. */
    static std::shared_ptr<vrxImageView> createViewFromImage(const ZipLoaderVM &zip, const std::string &szName);
    /** The same view placed with setPos at (x, y) by the anchor flags. */
    static std::shared_ptr<vrxImageView> createViewFromImage(const ZipLoaderVM &zip, const std::string &szName,
                                                             float x, float y, uint32_t nAnchor);

    /** A button of the bundle's pictures "<folder>/<name>.png" (an empty folder: the top of the
     *  bundle): szPicture is its normal picture; szPressedPicture (empty: none) serves the
     *  highlighted and selected states, and then the button does not darken when pressed;
     *  without one it darkens its picture. Its frame is (0, 0) and the picture's size. A picture
     *  that is missing or does not decode is none (a log line): without a normal picture the
     *  button's frame is empty. */
    static std::shared_ptr<vrxButton> createButton(const std::string &szPicture, const std::string &szPressedPicture,
                                                   const std::string &szFolder);

    /** A picture of the view: with the game's OpenGL view up, what its framebuffer holds
     *  (vrxutils::createImageFromOpenGLView: the whole frame as drawn so far, whatever the view);
     *  else the view and its subviews drawn into a transparent picture of its bounds' size
     *  (whole pixels, one a point). Null when neither can be made (a log line). */
    static std::unique_ptr<KImage> createImageFromView(vrxView &view);
};
