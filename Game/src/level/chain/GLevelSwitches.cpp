// Path switches: the "switch1" to "switch5" sections of a level file (a sixth and beyond are
// ignored with a log line), and where a switch's side path leaves and re-joins its main path.

#include "GLevel.h"

#include "GLevelIni.h"
#include "KSysDebug.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

namespace {

/** Distance along the main path of the sampled point nearest to P, within 2 pixels on both
 *  axes; -1 when none is that close. The main path is sampled at every whole length. */
double findOnPath(const GBezier &path, int32_t nMainPath, const GPoint &target) {
    // A point k lengths further along lies at most about k pixels away, so a sample far from P
    // lets the samples that cannot reach the 2-pixel box be passed by; half the margin is kept
    // for the tables' rounding, and the answer is the one of testing every sample.
    const double kReach = 2 * std::numbers::sqrt2;
    double fLength = path.getTotalLength(nMainPath);
    double fBest = 100000, fFound = -1;
    for (double d = 0; d < fLength;) {
        GPoint q;
        GVector tangent;
        int32_t nSegment = 0;
        path.computeFromLength(q, tangent, nSegment, nMainPath, d);
        double fDistance = std::hypot(q.x - target.x, q.y - target.y);
        if (std::fabs(q.x - target.x) <= 2 && std::fabs(q.y - target.y) <= 2 && fDistance < fBest) {
            fBest = fDistance;
            fFound = d;
        }
        double fSkip = std::floor((fDistance - kReach) / 2);
        d += fSkip > 1 ? fSkip : 1;
    }
    return fFound;
}

} // namespace

bool GLevel::addSwitch(int32_t nMainPath, int32_t nSidePath, bool bSideByDefault) {
    GState &s = state();
    bool bRoom = s._nSwitchCount >= 0 && s._nSwitchCount < GState::kMaxSwitches;
    KAssert(bRoom);
    if (!bRoom)
        return false;
    GSwitch &sw = s._switch[s._nSwitchCount++];
    sw.nMainPath = nMainPath;
    sw.nSidePath = nSidePath;
    const GBezier &path = s.ballPath;
    double fEnds[2] = {0, path.getTotalLength(nSidePath)};
    double fFound[2];
    for (int32_t k = 0; k < 2; k++) {
        GPoint p;
        GVector tangent;
        int32_t nSegment = 0;
        path.computeFromLength(p, tangent, nSegment, nSidePath, fEnds[k]);
        fFound[k] = findOnPath(path, nMainPath, p);
    }
    sw.fEntry = fFound[0];
    sw.fExit = fFound[1];
    sw.nKind = bSideByDefault ? 2 : 1;
    return true;
}

bool GLevel::readLevelSwitches(KIniReader *lpReader, const char *lpszFile) {
    for (int32_t i = 1; i <= GState::kMaxSwitches; i++) {
        char szSection[24]; // room for any int32_t
        snprintf(szSection, sizeof(szSection), "switch%d", i);
        GLevelIni::Text main(lpReader, szSection, "main");
        if (main.isEmpty())
            continue;
        GLevelIni::Text alt(lpReader, szSection, "alt");
        GLevelIni::Text start(lpReader, szSection, "default");
        bool bAlt = strcmp(start.sz, "alt") == 0;
        if (!bAlt && strcmp(start.sz, "main") != 0)
            return false;
        int32_t nMain = getPathFromColor(main.sz);
        int32_t nAlt = getPathFromColor(alt.sz);
        if (nMain < 0 || nAlt < 0 || !addSwitch(nMain, nAlt, bAlt))
            return false;
    }
    GLevelIni::logSectionsBeyond(lpReader, lpszFile, "switch%d", GState::kMaxSwitches + 1, "main");
    return true;
}
