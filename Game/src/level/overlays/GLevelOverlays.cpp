// Overlays: the "overlay1" to "overlay30" sections of a level file (masks, tunnels, bumpers and
// steam vents over the path), mirrored with the level, with a bumper's physics body. A section of
// a type the game does not know, or beyond the thirtieth, is skipped with a log line.

#include "GLevel.h"

#include "GBallPath.h"
#include "GLevelIni.h"
#include "GOverlayRules.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace {

constexpr double kMinSteamPeriod = 2000;
constexpr int32_t kBumperSound = 7;

/** The overlay kinds by their "type" text; 0 for none, -1 for an unknown text. */
int32_t typeOf(const char *lpszType) {
    static const char *const kTypes[] = {"mask", "tunnel", "bumper", "steam"};
    if (lpszType[0] == '\0')
        return 0;
    for (int32_t i = 0; i < 4; i++)
        if (strcmp(lpszType, kTypes[i]) == 0)
            return i + 1;
    return -1;
}

/** A rectangle given by its inclusive corners: right and bottom become one past the last pixel.
 *  False when it holds no pixel or starts left of or above the picture. */
bool readSourceRect(KIniReader *lpReader, const char *lpszSection, const char *const *lpszKeys, GPackedRect &rect) {
    rect.x1 = lpReader->getValue(lpszSection, lpszKeys[0], 0);
    rect.y1 = lpReader->getValue(lpszSection, lpszKeys[1], 0);
    rect.x2 = lpReader->getValue(lpszSection, lpszKeys[2], 0) + 1.0;
    rect.y2 = lpReader->getValue(lpszSection, lpszKeys[3], 0) + 1.0;
    return rect.x1 >= 0 && rect.y1 >= 0 && rect.x2 > rect.x1 && rect.y2 > rect.y1;
}

/** The switch arrow of an overlay that shows one of the level's switches; none: all -1 and
 *  angles 0. A switch number that names no switch of the level shows none, with a log line. */
bool readArrow(KIniReader *lpReader, const char *lpszFile, const char *lpszSection, GOverlay &o, double fWidth,
               bool bMirror, int32_t nSwitches) {
    o.fArrowAngle = -1;
    o.nSwitch = lpReader->getValue(lpszSection, "switch", 0);
    if (o.nSwitch != 0 && (o.nSwitch < 1 || o.nSwitch > nSwitches)) {
        GLevelIni::logSection(lpszFile, lpszSection, "switch %d is none of the level's %d; no arrow", o.nSwitch,
                              nSwitches);
        o.nSwitch = 0;
    }
    if (o.nSwitch == 0) {
        o.rcArrowSrc.x1 = o.rcArrowSrc.y1 = o.rcArrowSrc.x2 = o.rcArrowSrc.y2 = -1;
        o.ptArrowOffs.x = o.ptArrowOffs.y = -1;
        o.fArrowMainAngle = o.fArrowAltAngle = 0;
        return true;
    }
    static const char *const kArrowKeys[] = {"xarrowtopleft", "yarrowtopleft", "xarrowbottomright",
                                             "yarrowbottomright"};
    if (!readSourceRect(lpReader, lpszSection, kArrowKeys, o.rcArrowSrc))
        return false;
    o.ptArrowOffs.x = lpReader->getValue(lpszSection, "xarrowscreenoffs", 0);
    o.ptArrowOffs.y = lpReader->getValue(lpszSection, "yarrowscreenoffs", 0);
    o.fArrowMainAngle = lpReader->getValue(lpszSection, "arrowmainangle", 0);
    o.fArrowAltAngle = lpReader->getValue(lpszSection, "arrowaltangle", 0);
    if (bMirror)
        o.ptArrowOffs.x = fWidth - (o.rcArrowSrc.x2 - o.rcArrowSrc.x1) - o.ptArrowOffs.x;
    return true;
}

void readAnimation(KIniReader *lpReader, const char *lpszSection, GOverlay &o, bool bMirror) {
    GLevelIni::Text type(lpReader, lpszSection, "animtype");
    o.nAnimType = strcmp(type.sz, "horizontal") == 0 ? 1 : strcmp(type.sz, "vertical") == 0 ? 2 : 0;
    o.fAnimPhase = 0;
    o.fAnimSpeed = 1.0;
    if (o.nAnimType == 0)
        return;
    GLevelIni::Text speed(lpReader, lpszSection, "animspeed");
    if (!speed.isEmpty()) {
        float fSpeed = 0;
        if (sscanf(speed.sz, "%f", &fSpeed) == 1 && std::isfinite(fSpeed))
            o.fAnimSpeed = fSpeed;
    }
    o.fAnimMin = lpReader->getValue(lpszSection, "animmin", 0);
    o.fAnimMax = lpReader->getValue(lpszSection, "animmax", 0);
    if (bMirror && o.nAnimType == 1) {
        double fMin = o.fAnimMin;
        o.fAnimMin = 800 - o.fAnimMax;
        o.fAnimMax = 800 - fMin;
    }
}

/** A bumper starts where its animation puts it and gets its circle body. */
void placeBumper(GOverlay &o, double fWidth, double fHeight) {
    double fCentre = (std::sin(o.fAnimPhase * std::numbers::pi / 180) + 1) / 2;
    if (o.nAnimType == 1)
        o.ptScreen.x = o.fAnimMin + fCentre * (o.fAnimMax - o.fAnimMin) - fWidth / 2;
    else if (o.nAnimType == 2)
        o.ptScreen.y = o.fAnimMin + fCentre * (o.fAnimMax - o.fAnimMin) - fHeight / 2;
    o.body.initialize();
    o.body.setShape(o.nAnimType != 0 ? 2.0 : 1.0, G_GEOM_CIRCLE, 0.4 * fWidth, 0, 0);
    o.body.setPosition(o.ptScreen.x + fWidth / 2, o.ptScreen.y + fHeight / 2);
    o.body._nCollisionSfx = kBumperSound;
    o.body.setLinearVelocity(0, 0);
}

} // namespace

bool GLevel::readLevelOverlays(KIniReader *lpReader, const char *lpszFile) {
    GState &s = state();
    // Bodies of overlays read before are let go first.
    for (GOverlay &overlay : s.overlay)
        overlay.body.cleanup();
    s.nOverlays = 0;
    bool bMirror = s.bMirror != 0;
    for (int32_t i = 1; i <= GState::kMaxOverlays; i++) {
        char szSection[24]; // room for any int32_t
        snprintf(szSection, sizeof(szSection), "overlay%d", i);
        GLevelIni::Text typeText(lpReader, szSection, "type");
        int32_t nType = typeOf(typeText.sz);
        if (nType < 0)
            GLevelIni::logSection(lpszFile, szSection, "type \"%s\" is none the game knows; skipped", typeText.sz);
        if (nType <= 0)
            continue;
        GOverlay &o = s.overlay[s.nOverlays];
        o.nType = nType;
        o.nMask = lpReader->getValue(szSection, "mask", 0);
        if (o.nMask == 0)
            o.nMask = s.nMask;
        // With no mask of its own nor of the level, the overlay is cut from picture 110.
        if (o.nMask == 0)
            GLevelIni::logSection(lpszFile, szSection, "mask 0 and the level names none; drawn from picture %d",
                                  GOverlayRules::maskPicture(0));
        o.nLayer = lpReader->getValue(szSection, "layer", 0);
        o.fAngle = lpReader->getValue(szSection, "angle", 0);
        static const char *const kSourceKeys[] = {"xsrctopleft", "ysrctopleft", "xsrcbottomright",
                                                  "ysrcbottomright"};
        // Masks 0 to 10 name pictures; layers are 1 (under the upper path), 0 and -1 (above everything).
        if (o.nMask < 0 || o.nMask > GOverlayRules::kMasks || o.nLayer < -1 || o.nLayer > 1 ||
            !readSourceRect(lpReader, szSection, kSourceKeys, o.rcSrc))
            return false;
        double fWidth = o.rcSrc.x2 - o.rcSrc.x1, fHeight = o.rcSrc.y2 - o.rcSrc.y1;
        double x = lpReader->getValue(szSection, "xscreen", 0);
        double y = lpReader->getValue(szSection, "yscreen", 0);
        if (bMirror) {
            x = 800 - x - fWidth;
            if (nType == 1 || nType == 4)
                o.fAngle += 180;
            // Level file 7's art was drawn for this correction.
            if (s.nLevelFile == 7 && o.fAngle < 0)
                o.fAngle += 180;
        }
        o.ptScreen.x = x;
        o.ptScreen.y = y;
        o.rcCollision.x1 = x + lpReader->getValue(szSection, "colleftmargin", 0);
        o.rcCollision.y1 = y + lpReader->getValue(szSection, "coltopmargin", 0);
        o.rcCollision.x2 = x - lpReader->getValue(szSection, "colrightmargin", 0) + fWidth;
        o.rcCollision.y2 = y - lpReader->getValue(szSection, "colbottommargin", 0) + fHeight;
        o.ptRotateOffs.x = lpReader->getValue(szSection, "xrotateoffs", 0);
        o.ptRotateOffs.y = lpReader->getValue(szSection, "yrotateoffs", 0);
        o.ptSteam.x = x + lpReader->getValue(szSection, "xsteamoffs", 0);
        o.ptSteam.y = y + lpReader->getValue(szSection, "ysteamoffs", 0);
        double fPeriod = lpReader->getValue(szSection, "steamperiod", 0);
        o.fSteamPeriod = fPeriod < kMinSteamPeriod ? kMinSteamPeriod : fPeriod;
        o.fSteamTimer = o.fSteamPeriod;
        o.fSteamPhase = 0;
        if (!readArrow(lpReader, lpszFile, szSection, o, fWidth, bMirror, GBallPath::switchCount(s)))
            return false;
        readAnimation(lpReader, szSection, o, bMirror);
        if (nType == 3)
            placeBumper(o, fWidth, fHeight);
        o.ptPos = o.ptScreen;
        s.nOverlays++;
    }
    GLevelIni::logSectionsBeyond(lpReader, lpszFile, "overlay%d", GState::kMaxOverlays + 1, "type");
    return true;
}
