#pragma once
// The publisher library's shared class operations: device and screen queries, colours, version
// comparison, random numbers, the placement rule of its views and the entry points of the
// affiliate link opener (openReferralURL). The binary readers are vrxByteReader's, Base64 is
// vrxBase64Encode, the JSON path walk NSObjectPathWalker.
//
// The library throws nothing: where a comparison cannot be made the answer is nothing, with a
// log line.

#include "vrxColor.h"
#include "vrxGeometry.h"
#include "vrxValue.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

/** The anchor flags of a view's placement (vrxutils::alignedOrigin). */
enum vrxAlign : uint32_t {
    VRX_ALIGN_CENTER_X = 0x01,
    VRX_ALIGN_CENTER_Y = 0x02,
    VRX_ALIGN_RIGHT = 0x08,
    VRX_ALIGN_BOTTOM = 0x20,
};

/** Posted when the link opener starts a link, when it has been at it for 0.8 s, and once when
 *  it is done with it (opened, failed or cancelled). No payload. */
#define VRXLIB_NOTIFICATION_OPENLINKSHAREURL_STARTED "VRXLIB_NOTIFICATION_OPENLINKSHAREURL_STARTED"
#define VRXLIB_NOTIFICATION_OPENLINKSHAREURL_LONGDELAY "VRXLIB_NOTIFICATION_OPENLINKSHAREURL_LONGDELAY"
#define VRXLIB_NOTIFICATION_OPENLINKSHAREURL_ENDED "VRXLIB_NOTIFICATION_OPENLINKSHAREURL_ENDED"

class KImage;
class ZipLoaderVM;
class openReferralURL;
struct vrxZipPicture;

class vrxutils {
public:
    /** True when the value is among the first nCount numbers (no further than the list). */
    static bool exists(std::span<const int32_t> numbers, size_t nCount, int32_t nValue);
    /** True when an element of the array reads (vrxValues::toInteger) as the value. */
    static bool exists(const vrxValue &array, int64_t nValue);

    /** The part of a dotted name after its last "." (the whole name when it has none):
     *  "com.quillmoor.orvalune" gives "orvalune". */
    static std::string afterLastDot(const std::string &szName);

    /** The user's most preferred language code ("fr", "en-GB"). */
    static std::string userPreferredLanguage();
    /** True: the library lays itself out for a tablet. */
    static bool iPadMode();
    /** The screen in pixels, portrait: 768 by 1024 (whole numbers). */
    static vrxSize screenPixels();

    /** 0xRRGGBBAA to a colour, each byte / 255 (vrxColor::fromRGBA). */
    static vrxColor createUIColor(uint32_t nRgba);
    /** The name of a device orientation 1 to 6 ("UIDeviceOrientationPortrait", ...); any other
     *  value "UIDeviceOrientationUnknown". */
    static const char *orientationName(int32_t nOrientation);

    /** 1 when the left version is lower, -1 when it is higher, 0 when they are equal. Each
     *  version is split at "."; field i (its leading integer, 0 when it has none) counts 24 - 8i
     *  bits up, so a field above 255 spills into the field before it and missing fields count
     *  0 ("1.0" equals "1.0.0"). Nothing, with a log line, when either has more than 4 fields. */
    static std::optional<int32_t> compareVersions(const std::string &szLeft, const std::string &szRight);

    /** nMin when the two are equal, else nMin plus a random number from 0 modulo
     *  (nMax - nMin + 1): from nMin to nMax when nMax is the larger. Any thread. */
    static int32_t rnd(int32_t nMin, int32_t nMax);

    /** Where a view of that size goes for setPos:align: at (x, y): its right edge at x with
     *  VRX_ALIGN_RIGHT, else centred on x (half the width, truncated) with VRX_ALIGN_CENTER_X,
     *  else its left edge at x; the same for y with VRX_ALIGN_BOTTOM and VRX_ALIGN_CENTER_Y. The
     *  origin is truncated to whole points. */
    static vrxPoint alignedOrigin(float x, float y, float fWidth, float fHeight, uint32_t nFlags);

    /** The zip's picture of that name (ZipLoaderVM::fileAsImage: its "png" entry, else its "jpg"
     *  entry, the device's variant first), drawn at fScale unless it is a high-resolution
     *  phone's own picture (scale 2); empty when there is none. */
    static vrxZipPicture loadImageFromZipFile(const ZipLoaderVM &zip, const std::string &szName, float fScale = 1.0f);

    /** A picture of what the current OpenGL ES context has drawn into its bound framebuffer,
     *  the area of its viewport, rows top first, with the framebuffer's own alpha; taken before
     *  the frame is presented. Null on an OpenGL error or without a context (a log line). Main
     *  thread, the context current. */
    static std::unique_ptr<KImage> createImageFromOpenGLView();

    /** Starts opening an affiliate link unless one is being opened (then the call is ignored):
     *  its redirects are followed and the last address is opened in the desktop's browser.
     *  An address the library may not reach is not opened: ENDED follows in a later pass and
     *  the opener stays free. lpOnFailed, when given, runs once in a later pass when the page
     *  did not open (an address refused, a request that failed, no browser), not when the
     *  opening was cancelled. Main thread. */
    static void openLinkshareURL(const std::string &szUrl, std::function<void()> lpOnFailed = {});
    /** Cancels the link being opened: ENDED is posted whether one was being opened or not.
     *  Main thread. */
    static void cancelCurrentLinkshareURL();
    /** Empties the current-link slot when it holds that opener (the opener's own last step). */
    static void openLinkshareURLCompleted(const openReferralURL *lpOpener);
    /** True while a link is in the current-link slot. */
    static bool isOpeningLink();
    /** Drops the opener without a notice (tests, after the run loop was reset). */
    static void resetLinkOpener();
};
