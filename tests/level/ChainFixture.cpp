/*
 * Builds small level records in memory and records the effects that the chain's rules ask for. A
 * test starts from an empty record, lays sub-paths, then adds waves, whose balls are placed
 * against the record's current path, so the path has to come first. The recorder and the motion
 * rig work on one shared record: some effects are written back into it as well as logged, and
 * later steps can then read them.
 */
#include "ChainFixture.h"

#include "GBallPath.h"
#include "GExplosion.h"

#include <algorithm>
#include <cmath>

namespace chaintest {

std::unique_ptr<GState> makeState() {
    auto s = std::make_unique<GState>();
    s->nColors = 4;
    const int32_t tuning[5] = {50, 99, 5, 2, 35};
    std::copy(tuning, tuning + 5, s->nWaveParam);
    s->fSpeed = 1.0;
    s->_nMainPath = 0;
    s->_nOtherPath = 1;
    s->nLevel = 1;
    // The record starts zeroed, which would leave kind 0 in the slots, so -1 is written into each
    // one.
    for (GBonusSlot &slot : s->bonus) slot.nKind = -1;
    for (GBall &b : s->headMarker) b.initialize();
    for (GBall &b : s->exitMarker) {
        b.initialize();
        b.nState = 2;
    }
    return s;
}

namespace {

GSegment line(GPoint a, GPoint b, GPoint c, GPoint d, int32_t nLayer) {
    GSegment seg;
    seg._p[0] = a;
    seg._p[1] = b;
    seg._p[2] = c;
    seg._p[3] = d;
    seg._nSegLayer = nLayer;
    return seg;
}

void setSegments(GState &s, int32_t nPath, const std::vector<GSegment> &segs) {
    // Setting a sub-path forgets the ones after it: keep sub-path 1 when sub-path 0 changes.
    GBezier &path = s.ballPath;
    const int32_t nPaths = path.pathCount();
    path.setSegments(nPath, int32_t(segs.size()), segs.data(), false);
    // With two sub-paths, changing sub-path 0 gives max(2, 1) = 2 and brings sub-path 1 back.
    // Adding sub-path 1 to a single one gives max(1, 2) = 2.
    path._nPaths = std::max(nPaths, nPath + 1);
    path.createArcLengthTables();
}

}  // namespace

void setStraightPath(GState &s, int32_t nPath, double x, double y, double fLength, int32_t nLayer) {
    std::vector<GSegment> segs;
    // A length of 250 gives 3 segments of about 83.3, and 2000 gives 20 of 100. The lower bound of
    // 1 keeps a zero length from dividing by zero.
    const int32_t n = std::max(1, int32_t(std::ceil(fLength / 100)));
    const double fStep = fLength / n;
    for (int32_t i = 0; i < n; i++) {
        const double a = x + fStep * i;
        // Inner control points at one and two thirds make a cubic Bezier run evenly along its
        // straight line.
        segs.push_back(line({a, y}, {a + fStep / 3, y}, {a + 2 * fStep / 3, y}, {a + fStep, y}, nLayer));
    }
    setSegments(s, nPath, segs);
}

void setLine(GState &s, int32_t nPath, const GPoint &a, const GPoint &b, int32_t nLayer) {
    const GPoint p1{a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3};
    const GPoint p2{a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3};
    setSegments(s, nPath, {line(a, p1, p2, b, nLayer)});
}

int32_t addSideSwitch(GState &s, double fEntry, double fExit, int32_t nKind) {
    // A rectangle below the main line: down 60, along, and back up.
    const double y = 300, x0 = fEntry, x1 = fExit;
    // The detour is 120 longer than the stretch it bypasses. It is written to sub-path 1 on each
    // call, so a second switch replaces the first one's side path.
    std::vector<GSegment> segs;
    segs.push_back(line({x0, y}, {x0, y + 20}, {x0, y + 40}, {x0, y + 60}, 0));
    segs.push_back(line({x0, y + 60}, {x0 + (x1 - x0) / 3, y + 60}, {x0 + 2 * (x1 - x0) / 3, y + 60}, {x1, y + 60}, 0));
    segs.push_back(line({x1, y + 60}, {x1, y + 40}, {x1, y + 20}, {x1, y}, 0));
    setSegments(s, 1, segs);
    const int32_t i = s._nSwitchCount++;
    GSwitch &sw = s._switch[i];
    sw.nKind = nKind;
    sw.nMainPath = 0;
    sw.nSidePath = 1;
    sw.fEntry = fEntry;
    sw.fExit = fExit;
    return i;
}

GBall makeBall(const GState &s, int32_t nColor, double fDistance, int32_t nPath) {
    GBall b;
    b.initialize();
    // A pusher is told by kind 5 and stored with colour 0, which is why colorsOf tests the kind
    // before it reads the colour.
    b.nKind = nColor < 0 ? 5 : 0;
    b.nColor = nColor < 0 ? 0 : nColor;
    b.nPath = nPath;
    b.fDistance = fDistance;
    b.fPrevDistance = fDistance;
    b.fLastDistance = fDistance;
    GBallPath::place(s, b);
    return b;
}

int32_t addMovingWave(GState &s, const std::vector<int32_t> &colors, double fFront, int32_t nPath) {
    const int32_t w = s._nWaveCount++;
    GWave &wave = s._wave[w];
    // Clears whatever an earlier wave left in this slot.
    wave = GWave{};
    wave.nState = 3;
    wave.fAccel = 1;
    wave.fSpeed = 0.75;
    wave.fSpeedFactor = 1;
    wave.nPath = nPath;
    wave.bSettled = 1;
    wave.nOwner = -1;
    const int32_t n = int32_t(colors.size());
    wave.nBalls = n;
    // The last index is the front: three colours with the front at 500 land at 434, 467 and 500.
    for (int32_t i = 0; i < n; i++) wave.ball[i] = makeBall(s, colors[size_t(i)], fFront - 33.0 * (n - 1 - i), nPath);
    s.nInPlay += n;
    return w;
}

std::vector<int32_t> colorsOf(const GWave &wave) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < wave.nBalls; i++) out.push_back(wave.ball[i].nKind == 5 ? -1 : wave.ball[i].nColor);
    return out;
}

void RecordingEffects::explodePusher(int32_t nWave, GBall &pusher) {
    pushers.push_back(nWave);
    GExplosion::markPusherExploded(_s, pusher);
}

void RecordingEffects::setWarning(int32_t nPlayer, bool bOn) {
    warnings.push_back(bOn);
    _s.bWarning[nPlayer] = bOn;
}

void RecordingEffects::addCatchable(int32_t nPlayer, const GPoint &point, int32_t nKind) {
    catchables.push_back({nPlayer, point, nKind});
}

void RecordingEffects::addToScore(int32_t nPlayer, int32_t nPoints) {
    // The recorder's tally starts at 0 and holds just the points awarded through it, while the
    // record's score may start elsewhere.
    nScore[nPlayer] += nPoints;
    _s.nScore[nPlayer] += nPoints;
}

void RecordingEffects::showReward(const GRectangle &rect, const GExplosionScore::Text &text, int32_t nPoints) {
    rewards.push_back({rect, text, nPoints});
}

MotionRig::MotionRig(double fLength) {
    setStraightPath(*s, 0, 0, 300, fLength);
    // The context points into this object's own array, so the rig must stay where it was built.
    ctx.lpHeadPull = fPull;
}

bool MotionRig::step() {
    GChainMotion::moveBalls(*s, ctx, fx);
    return s->bChainSettled;
}

void MotionRig::settle() {
    // Steps at least once, and the cap ends the loop if the chain never settles.
    for (int n = 0; n < 1000 && !step(); n++) {
    }
}

}  // namespace chaintest
