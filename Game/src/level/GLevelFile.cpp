// The level file ("level%ld.ini", "menu.ini"): pictures, path files and offsets, the entry and
// exit of the ball path, mirroring and reversed paths, then the overlay, switch and puzzle
// sections, and the path-head and exit markers.

#include "GLevel.h"

#include "GGame.h"
#include "GLevelIds.h"
#include "GLevelIni.h"
#include "GPictureSize.h"
#include "GStateOps.h"
#include "KDebug.h"
#include "KIniReader.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

/** Backgrounds 1 to 50 and masks 1 to 10 exist (a level's mask 0: none). */
constexpr int32_t kExitPicture = 140;
constexpr double kMirrorWidth = 800;

/** Copies a path file name, or the default when the level gives none; true when given. */
bool readPathName(KIniReader *lpReader, char *lpszName, const char *lpszDefault) {
    GLevelIni::Text name(lpReader, "assets", "launcher");
    snprintf(lpszName, GState::kPathNameSize, "%s", name.isEmpty() ? lpszDefault : name.sz);
    return !name.isEmpty();
}

/** Offsets, mirror width and reversed flags of a track just read. */
void placeTrack(GBezier &track, const double *lpOffset, bool bMirror) {
    track._fOffsetX = lpOffset[0];
    track._fOffsetY = lpOffset[1];
    track._fMirrorX = bMirror ? kMirrorWidth : 0;
}

void readEntryAndExit(KIniReader *lpReader, GArea &area, bool bMirror) {
    area.fEntryAngle = lpReader->getValue("path", "entryangle", 0);
    area.fExitAngle = lpReader->getValue("path", "exitangle", 0);
    area.fEntryX = lpReader->getValue("entry", "xscreen", 0);
    area.fEntryY = lpReader->getValue("entry", "yscreen", 0);
    if (bMirror) {
        area.fEntryX = kMirrorWidth - area.fEntryX;
        // The angle reflected about 270 degrees, not brought back into 0 to 360.
        area.fEntryAngle = 540 - area.fEntryAngle;
    }
    double fEntryW, fEntryH, fExitW, fExitH;
    GPictureSize::get(GLevelIds::kEntryPicture, fEntryW, fEntryH);
    GPictureSize::get(kExitPicture, fExitW, fExitH);

    GRectangle entry{area.fEntryX, area.fEntryY, area.fEntryX + fEntryW + 43, area.fEntryY + fEntryH};
    entry.rotate(GPoint{area.fEntryX, area.fEntryY + fEntryH / 2}, area.fEntryAngle);
    entry.x1 += lpReader->getValue("entry", "colleftmargin", 0);
    entry.y1 += lpReader->getValue("entry", "coltopmargin", 0);
    entry.x2 -= lpReader->getValue("entry", "colrightmargin", 0);
    entry.y2 -= lpReader->getValue("entry", "colbottommargin", 0);
    area.entryRect = entry;

    area.fExitX = lpReader->getValue("exit", "xscreen", 0);
    area.fExitY = lpReader->getValue("exit", "yscreen", 0);
    if (bMirror)
        area.fExitX = kMirrorWidth - area.fExitX - fExitW;
    area.exitRect.x1 = area.fExitX + lpReader->getValue("exit", "colleftmargin", 0);
    area.exitRect.y1 = area.fExitY + lpReader->getValue("exit", "coltopmargin", 0);
    area.exitRect.x2 = area.fExitX - lpReader->getValue("exit", "colrightmargin", 0) + fExitW;
    area.exitRect.y2 = area.fExitY - lpReader->getValue("exit", "colbottommargin", 0) + fExitH;
    area.bValid = 1;
}

/** A marker ball at the start of its sub-path (a path head) or at the end of the entry path (an
 *  exit marker): 18 in its second rolled distance, hidden until placed, full fade. */
void resetMarker(GBall &marker, int32_t nPath, double fDistance, double fRolled) {
    marker.initialize();
    marker.nPath = nPath;
    marker.fDistance = fDistance;
    marker.fLastDistance = fRolled;
    marker.fRollPhase = 18;
    marker.nLayer = 32767;
    marker.fAlpha = 1;
}

} // namespace

int32_t GLevel::getPathFromColor(const char *lpszColor) {
    // "#" and hexadecimal digits; an empty text names no sub-path.
    if (!lpszColor || lpszColor[0] != '#')
        return -1;
    char *lpszEnd = nullptr;
    errno = 0;
    unsigned long nColor = strtoul(lpszColor + 1, &lpszEnd, 16);
    if (lpszEnd == lpszColor + 1 || errno == ERANGE || nColor > 0xFFFFFFFFul)
        return -1;
    const GBezier &path = state().ballPath;
    for (int32_t i = 0; i < path.pathCount(); i++)
        if (path._nTag[i] == nColor)
            return i;
    return -1;
}

void GLevel::readLevel(const char *lpszName) {
    GState &s = state();
    KIniReader reader;
    if (!reader.setIni(GGame::getPath(lpszName, G_PATH_CONFIG)))
        KDebug::abort(1000, lpszName);

    s.nBackground = reader.getValue("assets", "background", 0);
    s.nMask = reader.getValue("assets", "mask", 0);
    if (readPathName(&reader, s.szLauncherPath, "launcherdef.fpt"))
        s.bStarted = 1;
    if (readPathName(&reader, s.szLauncherPath2, "launcherdefpvp2.fpt"))
        s.bStarted = 1;
    GLevelIni::Text ballPath(&reader, "assets", "path");
    snprintf(s.szBallPath, sizeof(s.szBallPath), "%s", ballPath.sz);
    if (s.nBackground < 1 || s.nBackground > GLevelIds::kBackgrounds || s.nMask < 0 || s.nMask > GLevelIds::kMasks)
        KDebug::abort(1001, lpszName);

    s.fLauncherPathOffset[0] = reader.getValue("launcherpath", "xoffset", 0);
    s.fLauncherPathOffset[1] = reader.getValue("launcherpath", "yoffset", 0);
    s.fBallPathOffset[0] = reader.getValue("path", "xoffset", 0);
    s.fBallPathOffset[1] = reader.getValue("path", "yoffset", 0);
    bool bMirror = s.bMirror != 0;
    readEntryAndExit(&reader, s.areas[0], bMirror);

    double fLauncherOffset[2] = {s.fLauncherPathOffset[0], s.fLauncherPathOffset[1]};
    double fBallOffset[2] = {s.fBallPathOffset[0], s.fBallPathOffset[1]};
    s.launcherPath[0].read(s.szLauncherPath);
    GStateOps::copyTrack(s.launcherPath[1], s.launcherPath[0]);
    placeTrack(s.launcherPath[0], fLauncherOffset, bMirror);
    placeTrack(s.launcherPath[1], fLauncherOffset, bMirror);
    s.ballPath.read(s.szBallPath);
    placeTrack(s.ballPath, fBallOffset, bMirror);
    s.launcherPath[0]._bReversed[0] = reader.getValue("assets", "reverselauncher", 0) != 0;
    s.launcherPath[1]._bReversed[0] = reader.getValue("assets", "reverselauncher2", 0) != 0;
    for (const char *lpszKey : {"reverse1", "reverse2"}) {
        GLevelIni::Text color(&reader, "path", lpszKey);
        int32_t nPath = color.isEmpty() ? -1 : getPathFromColor(color.sz);
        if (nPath >= 0)
            s.ballPath._bReversed[nPath] = 1;
    }

    // The switches first, so that an overlay's arrow is checked against the switches there are.
    if (!readLevelSwitches(&reader, lpszName) || !readLevelOverlays(&reader, lpszName) ||
        !readLevelPuzzles(&reader, lpszName))
        KDebug::abort(1001, lpszName);

    int32_t nPaths = s.ballPath.pathCount();
    int32_t nEntryPath = s._nMainPath >= 0 && s._nMainPath < nPaths ? s._nMainPath : 0;
    for (int32_t i = 0; i < 2; i++) {
        GBall &head = s.headMarker[i];
        resetMarker(head, i, 16, 16);
        // The resting position of a path head.
        head.fBlendSpeed = 16;
        if (i < nPaths)
            updateBallLocation(&head);
        else
            head.nState = 2;
    }
    s.bExitMarkerSwitched = 0;
    s.fExitMarkerTimer = 0;
    for (int32_t i = 0; i < 2; i++) {
        GBall &marker = s.exitMarker[i];
        resetMarker(marker, nEntryPath, s.ballPath.getTotalLength(nEntryPath), 0);
        // Only the first exit marker is live; the second takes over at a switch.
        if (i > 0 || nPaths == 0)
            marker.nState = 2;
        if (i < nPaths)
            updateBallLocation(&marker);
    }
}
